// The message loop's part a test plays itself: it has no loop of its own, so
// it runs the queued messages when a step must take effect, and asks Windows
// whether a window still exists.
#pragma once

#include <windows.h>

#include "platform/ui/window.h"

namespace support {

// Processes pending messages without blocking; a WM_QUIT is dropped, since
// no loop of the test's is there to end.
inline void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// True while the form window's native window exists: after Destroy its handle
// is gone, after a close carried out by the loop the handle no longer names a
// window.
inline bool Alive(platform::ui::FormWindow& window) {
  const HWND main = static_cast<HWND>(window.WindowHandle(nullptr));
  return main && IsWindow(main);
}

}  // namespace support
