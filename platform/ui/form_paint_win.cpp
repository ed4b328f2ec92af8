// Painting: transparent labels' captions on the tab control, grey boxes.
#include "platform/text/system_text.h"
#include "platform/ui/control_kinds_win.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {
namespace {

// Keeps the tab control's painting off every visible control that is drawn
// by a window of its own.
void ExcludeOpaqueControls(HDC dc, HWND tab, const form::Window& form, const std::vector<HWND>& controls) {
  for (size_t i = 0; i < form.controlCount; ++i) {
    HWND w = controls[i];
    if (!w || !IsWindowVisible(w) || KindOf(form.controls[i].kind).transparent) continue;
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, tab, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

}  // namespace

// A transparent label's caption is drawn by the tab control over its own
// background, so it shows in full, like text printed on the page, even where
// it runs past the label's rectangle; the label window itself draws nothing.
void FormWindow::Impl::PaintTransparentLabels(HRGN update) {
  const base::WindowDc tabDc(tab);
  if (!tabDc) return;
  HDC dc = tabDc.Get();
  SelectClipRgn(dc, update);
  ExcludeOpaqueControls(dc, tab, form, controls);
  for (size_t i = 0; i < form.controlCount; ++i) {
    const form::Control& c = form.controls[i];
    HWND w = controls[i];
    if (!KindOf(c.kind).transparent || !w || !IsWindowVisible(w) || !c.text) continue;
    const base::SavedDc saved(dc);
    // Ask for the colours as a label would, so that a skin's answer counts.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SendMessageW(tab, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w));
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, fonts.For(c.font));
    RECT r{Scaled(c.x), Scaled(c.y), Scaled(form.tabWidth), Scaled(c.y + c.height)};
    DrawTextW(dc, text::ToWide(c.text).c_str(), -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  }
}

// The brush a control of ours is painted with, or nullptr for the default.
HBRUSH FormWindow::Impl::ControlColours(HDC dc, HWND child) {
  const int i = IndexOf(child);
  if (i < 0) return nullptr;
  const form::Control& c = form.controls[i];
  if (c.flags & form::kGreyBackground) {
    SetBkColor(dc, kGrey);
    return greyBrush.Get();
  }
  if (KindOf(c.kind).transparent) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return nullptr;
}

}  // namespace platform::ui
