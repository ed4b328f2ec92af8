// Sizes and places at the window's current DPI; the form is in 96-dpi units.
#include <utility>

#include "platform/base/dpi_win.h"
#include "platform/ui/control_kinds_win.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {

int FormWindow::Impl::Scaled(int v) const { return base::dpi::Scale(v, fonts.Dpi()); }

// The main window's outer size: its client area is the form's, scaled.
base::dpi::Size FormWindow::Impl::OuterSize() const {
  const base::dpi::Size outer96{form.outerWidth, form.outerHeight};
  const int current = fonts.Dpi();
  if (current == base::dpi::kBase) return outer96;
  return base::dpi::OuterSize(outer96, base::FrameForDpi(kMainStyle, 0, base::dpi::kBase),
                              base::FrameForDpi(kMainStyle, 0, current), current);
}

POINT FormWindow::Impl::CentredOrigin(base::dpi::Size outer) {
  return {(GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2, (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2};
}

void FormWindow::Impl::CentreOnScreen() {
  const base::dpi::Size outer = OuterSize();
  const POINT origin = CentredOrigin(outer);
  SetWindowPos(hwnd, nullptr, origin.x, origin.y, outer.width, outer.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Impl::PlaceControls() {
  SetWindowPos(tab, nullptr, Scaled(form.tabX), Scaled(form.tabY), Scaled(form.tabWidth), Scaled(form.tabHeight),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(form.tabFont)), TRUE);
  for (size_t i = 0; i < form.controlCount; ++i) {
    const form::Control& c = form.controls[i];
    if (!controls[i]) continue;
    SetWindowPos(controls[i], nullptr, Scaled(c.x), Scaled(c.y), Scaled(c.width), Scaled(c.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (KindOf(c.kind).hasFont)
      SendMessageW(controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(c.font)), TRUE);
  }
}

// The window moved to a monitor of another scale: the system suggests the
// rectangle; fonts and controls follow the new DPI.
void FormWindow::Impl::Rescale(int newDpi, const RECT& suggested) {
  if (newDpi <= 0) return;
  // The old fonts go only once no control uses them any more.
  const FormFonts oldFonts = std::exchange(fonts, FormFonts(newDpi));
  SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (tab) PlaceControls();
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace platform::ui
