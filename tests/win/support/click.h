// A click on one of the main window's buttons as Windows
// reports it: BN_CLICKED from that control, through the window's own
// procedure, so the program's click table answers it as it answers the user.
#pragma once

#include <windows.h>

#include "app/main_window.h"

namespace support {

inline void Click(app::MainWindow& main, const char* control) {
  HWND window = main.window().WindowHandle(nullptr);
  HWND child = main.window().WindowHandle(control);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), BN_CLICKED), reinterpret_cast<LPARAM>(child));
}

}  // namespace support
