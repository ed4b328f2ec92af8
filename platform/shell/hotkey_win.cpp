#include "platform/shell/hotkey.h"

#include <windows.h>

namespace platform {

bool RegisterEnterHotkey(void* window, int id) {
  return RegisterHotKey(static_cast<HWND>(window), id, 0, VK_RETURN) != FALSE;
}

void UnregisterHotkey(void* window, int id) { UnregisterHotKey(static_cast<HWND>(window), id); }

bool IsActiveWindow(void* window) { return window && GetActiveWindow() == static_cast<HWND>(window); }

}  // namespace platform
