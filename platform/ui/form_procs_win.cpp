// The window procedures: each message goes to a named handler.
#include <windows.h>
#include <commctrl.h>

#include "platform/base/dpi_win.h"
#include "platform/ui/control_kinds_win.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {

// Messages listed here go to their handlers, some of which pass them on; every other message goes
// to DefWindowProcW.
LRESULT FormWindow::Impl::Proc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnCtlColor(message, wParam, lParam);
    case WM_ACTIVATE:
      return OnActivate(message, wParam, lParam);
    case WM_HOTKEY:
      return OnHotkey(message, wParam, lParam);
    case WM_DPICHANGED:
      return OnDpiChanged(wParam, lParam);
    case WM_DESTROY:
      return OnDestroy();
    case WM_NCDESTROY:
      return OnNcDestroy(message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnCommand(HWND child, int code) {
  const int i = IndexOf(child);
  // Only kinds marked raisesClick raise clicked: the Button and CheckBox rows.
  if (i >= 0 && code == BN_CLICKED && events.clicked && KindOf(form.controls[i].kind).raisesClick)
    events.clicked(form.controls[i].name);
  return 0;  // IDOK and IDCANCEL from the dialog manager do nothing: Esc keeps the window open
}

LRESULT FormWindow::Impl::OnNotify(const NMHDR& header) {
  // TCN_SELCHANGE comes after the selection has moved, so TCM_GETCURSEL reads the newly chosen
  // tab.
  if (header.hwndFrom == tab && header.code == TCN_SELCHANGE)
    ShowPage(static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0)));
  return 0;
}

LRESULT FormWindow::Impl::OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam) {
  // A null brush from ControlColours leaves the control to the default colours.
  if (HBRUSH brush = ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
    return reinterpret_cast<LRESULT>(brush);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnActivate(UINT message, WPARAM wParam, LPARAM lParam) {
  // WA_ACTIVE and WA_CLICKACTIVE both count as active.
  const bool active = LOWORD(wParam) != WA_INACTIVE;
  if (events.activated) events.activated(active);
  if (!active) KeepFocus();
  else if (RestoreFocus()) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnHotkey(UINT message, WPARAM wParam, LPARAM lParam) {
  if (events.hotkey) events.hotkey(static_cast<int>(wParam));
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
  // LOWORD(wParam) is the new DPI, and lParam points to the rectangle the system suggests.
  Rescale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
  return 0;
}

LRESULT FormWindow::Impl::OnDestroy() {
  // WM_DESTROY comes while the child windows still exist, before WM_NCDESTROY clears the handles.
  if (events.closed) events.closed();
  return 0;
}

LRESULT FormWindow::Impl::OnNcDestroy(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND self = hwnd;
  // With hwnd null, MainProc and OnTabForward stop handing messages to this object.
  hwnd = nullptr;
  tab = nullptr;
  // The size is kept, so row indexes into controls stay in range.
  controls.assign(controls.size(), nullptr);
  return DefWindowProcW(self, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::Impl::MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The class's extra bytes hold the window's object: GWLP_USERDATA is open
  // to anyone who subclasses the window, the skin engine included.
  Impl* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, 0));
  if (message == WM_NCCREATE) {
    self = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    self->hwnd = hwnd;
    base::ScaleNonClientArea(hwnd);
  }
  // Also catches every message after OnNcDestroy has cleared hwnd.
  if (!self || !self->hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Proc(message, wParam, lParam);
}

// The tab control passes its children's notifications up to the main window
// and draws the transparent labels' captions after its own painting.
LRESULT CALLBACK FormWindow::Impl::TabProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
  Impl* self = reinterpret_cast<Impl*>(data);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The controls' notifications reach the tab control, their parent; they are sent on to the
      // main window, whose Proc handles them.
      return self->OnTabForward(w, message, wParam, lParam);
    case WM_PAINT:
      return self->OnTabPaint(w, message, wParam, lParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(w, TabProc, kTabSubclassId);
      break;
  }
  return DefSubclassProc(w, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnTabForward(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd) return SendMessageW(hwnd, message, wParam, lParam);
  return DefSubclassProc(w, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnTabPaint(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  const base::GdiObject<HRGN> update(CreateRectRgn(0, 0, 0, 0));
  // Read before the default painting validates the region; FALSE asks for no erase.
  GetUpdateRgn(w, update.Get(), FALSE);
  const LRESULT r = DefSubclassProc(w, message, wParam, lParam);
  // Drawn after the tab control's own painting, so the captions sit over its background.
  PaintTransparentLabels(update.Get());
  return r;
}

// Labels raise the feedback event; a transparent one draws nothing itself.
LRESULT CALLBACK FormWindow::Impl::LabelProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
  Impl* self = reinterpret_cast<Impl*>(data);
  // A label no longer in controls gets -1, is treated as opaque, and raises no feedback.
  const int i = self->IndexOf(w);
  const bool transparent = i >= 0 && KindOf(self->form.controls[i].kind).transparent;
  switch (message) {
    case base::kLabelFeedbackMessage:
      return self->OnLabelFeedback(i, wParam, lParam);
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so the tab control's painting under the
      // label stays.
      return transparent ? 1 : DefSubclassProc(w, message, wParam, lParam);
    case WM_PAINT:
      return transparent ? OnTransparentLabelPaint(w) : DefSubclassProc(w, message, wParam, lParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(w, LabelProc, kLabelSubclassId);
      break;
  }
  return DefSubclassProc(w, message, wParam, lParam);
}

LRESULT FormWindow::Impl::OnLabelFeedback(int index, WPARAM wParam, LPARAM lParam) {
  if (index >= 0 && events.feedback)
    events.feedback(form.controls[index].name, static_cast<intptr_t>(wParam), static_cast<intptr_t>(lParam));
  return 0;
}

LRESULT FormWindow::Impl::OnTransparentLabelPaint(HWND label) {
  // Validating the whole label stops further WM_PAINT messages for it.
  ValidateRect(label, nullptr);  // the tab control draws the caption
  return 0;
}

}  // namespace platform::ui
