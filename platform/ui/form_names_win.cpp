// The names a screen reader reads the edit boxes by. Windows names an edit
// box after the static control before it in z-order (its search stops at a
// control with WS_GROUP | WS_TABSTOP, so the label stands right before the
// box), visible or not, and so does Wine; Wine's oleacc has no
// IAccPropServices (SetHwndPropStr answers E_NOTIMPL), so the z-order is the
// one way that holds on both. Labels and hidden labels
// take no focus, so the tab order between boxes and buttons stays as the
// form's tab order gives it.
#include <windows.h>

#include "platform/text/system_text.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {
namespace {

void PutJustBefore(HWND label, HWND box) {
  HWND previous = GetWindow(box, GW_HWNDPREV);
  if (previous == label) return;
  SetWindowPos(label, previous ? previous : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

}  // namespace

// A box without a caption gets a label that is never shown: screen readers
// read a hidden label's text as they read a visible one's.
bool FormWindow::Impl::NameBoxes(int page) {
  for (size_t i = 0; i < form.spokenNameCount; ++i) {
    const form::SpokenName& n = form.spokenNames[i];
    const int row = IndexOf(n.box);
    if (row < 0 || form.controls[row].tab != page) continue;
    HWND box = Handle(n.box);
    HWND label = n.label ? Handle(n.label)
                         : CreateWindowExW(0, L"STATIC", text::ToWide(n.text ? n.text : "").c_str(), WS_CHILD | SS_LEFT,
                                           0, 0, 0, 0, tab, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!box || !label) return false;
    PutJustBefore(label, box);
  }
  return true;
}

}  // namespace platform::ui
