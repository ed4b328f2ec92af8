// The display-scale functions newer than Windows 7, found at run time; where
// a system lacks one, the system DPI (one scale for every monitor) stands in.
#pragma once

#include <windows.h>

#include "platform/base/dpi.h"

namespace platform::base {

// The DPI every window shares on a system without per-monitor scaling.
int SystemDpi();

// The DPI of the monitor a window is on, as the window sees it.
int WindowDpi(HWND window);

// How much a frame of this style adds around a client area at `dpi`.
dpi::Frame FrameForDpi(DWORD style, DWORD exStyle, int dpi);

// The default user-interface font as it is at `dpi`: a new font the caller
// deletes, or nullptr when the stock font already has that size.
HFONT DefaultFontForDpi(int dpi);

// Asks a per-monitor (version 1) window to scale its own caption and menus;
// call from WM_NCCREATE. Nothing where the system does it by itself.
void ScaleNonClientArea(HWND window);

}  // namespace platform::base
