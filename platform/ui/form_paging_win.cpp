// Paging and focus: one tab's controls shown at a time, and the focused
// control kept across deactivation as a dialog keeps it.
#include "platform/ui/control_kinds_win.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {

// The dialog manager's Tab key walks the tab control's children in z-order,
// which is the order they were created in: the rows' order, kept for where
// showing a tab puts the focus. The tab stops are moved to the top of the
// z-order in the order Tab should visit them, a page at a time as it is made:
// the pages hidden meanwhile are skipped by the Tab key.
void FormWindow::Impl::OrderTabStops(int page) {
  HWND previous = HWND_TOP;
  for (size_t i = 0; i < form.tabOrderCount; ++i) {
    const int row = IndexOf(form.tabOrder[i]);
    if (row < 0 || form.controls[row].tab != page) continue;
    HWND w = Handle(form.tabOrder[i]);
    if (!w) continue;
    SetWindowPos(w, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    previous = w;
  }
}

void FormWindow::Impl::ShowPage(int index) {
  shownPage = index;
  if (!MakePage(index) && events.pageFailed) events.pageFailed(index);
  for (size_t i = 0; i < form.controlCount; ++i)
    if (controls[i] && form.controls[i].tab != index) ShowWindow(controls[i], SW_HIDE);
  for (size_t i = 0; i < form.controlCount; ++i)
    if (controls[i] && form.controls[i].tab == index && !(form.controls[i].flags & form::kInvisible))
      ShowWindow(controls[i], SW_SHOWNA);
  InvalidateRect(tab, nullptr, TRUE);
  for (size_t i = 0; i < form.controlCount; ++i) {
    const form::Control& c = form.controls[i];
    if (c.tab != index || !controls[i] || !KindOf(c.kind).takesFocus) continue;
    if (!IsWindowEnabled(controls[i])) continue;
    savedFocus = controls[i];
    ::SetFocus(controls[i]);
    break;
  }
}

// The window goes inactive: remember which of our controls had the focus.
void FormWindow::Impl::KeepFocus() {
  HWND focus = GetFocus();
  if (focus && IsChild(hwnd, focus)) savedFocus = focus;
}

// The window comes back: the remembered control gets the focus again. False
// when there is none to give it to.
bool FormWindow::Impl::RestoreFocus() {
  if (!savedFocus || !IsWindow(savedFocus) || !IsWindowVisible(savedFocus)) return false;
  ::SetFocus(savedFocus);
  return true;
}

}  // namespace platform::ui
