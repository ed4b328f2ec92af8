// Every call here goes through GetProcAddress: the program starts on
// Windows 7, which has none of them.
#include "platform/base/dpi_win.h"

#include "platform/base/owners_win.h"
#include "platform/base/system_calls_win.h"

namespace platform::base {
namespace {

template <typename F>
F Find(const char* name) {
  return SystemFunction<F>(L"user32.dll", name);
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);

}  // namespace

int SystemDpi() {
  static const auto getDpiForSystem = Find<GetDpiForSystemFn>("GetDpiForSystem");
  if (getDpiForSystem) {
    const UINT d = getDpiForSystem();
    if (d) return static_cast<int>(d);
  }
  const WindowDc screen(nullptr);
  const int d = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return d > 0 ? d : dpi::kBase;
}

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = Find<GetDpiForWindowFn>("GetDpiForWindow");
  if (getDpiForWindow && window) {
    const UINT d = getDpiForWindow(window);
    if (d) return static_cast<int>(d);
  }
  return SystemDpi();
}

dpi::Frame FrameForDpi(DWORD style, DWORD exStyle, int dpi) {
  static const auto adjust = Find<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT r = {0, 0, 0, 0};
  if (adjust) {
    adjust(&r, style, FALSE, exStyle, static_cast<UINT>(dpi));
    return {r.right - r.left, r.bottom - r.top};
  }
  // One scale for the whole system: its frame, brought to `dpi`.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  const int system = SystemDpi();
  return {r.right - r.left == 0 ? 0 : MulDiv(r.right - r.left, dpi, system),
          r.bottom - r.top == 0 ? 0 : MulDiv(r.bottom - r.top, dpi, system)};
}

HFONT DefaultFontForDpi(int dpi) {
  LOGFONTW lf = {};
  if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf)) return nullptr;
  // The stock font is made for the system DPI; its height follows the scale.
  const int system = SystemDpi();
  if (dpi == system) return nullptr;
  lf.lfHeight = MulDiv(lf.lfHeight, dpi, system);
  lf.lfWidth = 0;
  return CreateFontIndirectW(&lf);
}

void ScaleNonClientArea(HWND window) {
  static const auto enable = Find<EnableNonClientDpiScalingFn>("EnableNonClientDpiScaling");
  if (enable) enable(window);
}

}  // namespace platform::base
