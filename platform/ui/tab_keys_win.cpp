// Ctrl+Tab and Ctrl+PgDn select the next tab, Ctrl+Shift+Tab and Ctrl+PgUp
// the previous one, wrapping at the ends, as in every tabbed Windows window.
// A property sheet takes them in its IsDialogMessage; we take them in the
// message loop before anything else sees them, so that the control with the
// focus never does: an edit box would take Ctrl+Tab as a tab character,
// IsDialogMessage as Tab and move the focus, the movie's browser may swallow
// keys altogether.
#include <windows.h>
#include <commctrl.h>

#include "platform/ui/form_window_win.h"

namespace platform::ui {
namespace {

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// +1 for the next tab, -1 for the previous one, 0 for any other key.
int TabStep(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !Down(VK_CONTROL) || Down(VK_MENU)) return 0;
  switch (msg.wParam) {
    case VK_TAB:
      return Down(VK_SHIFT) ? -1 : 1;
    case VK_NEXT:
      return 1;
    case VK_PRIOR:
      return -1;
  }
  return 0;
}

// What the tab control sends its parent when the user clicks a tab.
LRESULT Notify(HWND window, HWND tab, UINT code) {
  NMHDR header{tab, static_cast<UINT_PTR>(GetDlgCtrlID(tab)), code};
  return SendMessageW(window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace

bool TranslateTabKey(HWND window, const MSG& msg) {
  const int step = TabStep(msg);
  if (step == 0 || !msg.hwnd || (msg.hwnd != window && !IsChild(window, msg.hwnd))) return false;
  HWND tab = FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr);
  const int count = tab ? static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
  if (count <= 0) return false;
  const int current = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  const int next = ((current + step) % count + count) % count;
  // The same notifications as a click, so the same handler shows the page
  // and places the focus.
  if (Notify(window, tab, TCN_SELCHANGING)) return true;
  SendMessageW(tab, TCM_SETCURSEL, next, 0);
  Notify(window, tab, TCN_SELCHANGE);
  return true;
}

}  // namespace platform::ui
