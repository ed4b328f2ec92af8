#include "platform/shell/hotkey.h"

#include <windows.h>

namespace platform {

bool RegisterEnterHotkey(WindowHandle window, int id) {
  return RegisterHotKey(window, id, 0, VK_RETURN) != FALSE;
}

void UnregisterHotkey(WindowHandle window, int id) { UnregisterHotKey(window, id); }

bool IsActiveWindow(WindowHandle window) { return window && GetActiveWindow() == window; }

}  // namespace platform
