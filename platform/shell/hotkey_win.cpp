/*
 * Thin wrappers over the Win32 hotkey and active-window calls, answering their success as a bool.
 */
#include "platform/shell/hotkey.h"

#include <windows.h>

namespace platform::shell {

bool RegisterEnterHotkey(base::WindowHandle window, int id) {
  return RegisterHotKey(window, id, 0, VK_RETURN) != FALSE;
}

void UnregisterHotkey(base::WindowHandle window, int id) { UnregisterHotKey(window, id); }

// A null window answers false without asking Windows.
bool IsActiveWindow(base::WindowHandle window) { return window && GetActiveWindow() == window; }

}  // namespace platform::shell
