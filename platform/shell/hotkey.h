// The Enter hotkey. Its presses reach the window toolkit's hotkey event.
#pragma once

#include "platform/base/window_handle.h"

namespace platform {

constexpr int kFirstHotkeyId = 33001;

// RegisterHotKey(window, id, no modifiers, VK_RETURN).
bool RegisterEnterHotkey(WindowHandle window, int id);
void UnregisterHotkey(WindowHandle window, int id);

// GetActiveWindow() is `window`.
bool IsActiveWindow(WindowHandle window);

}  // namespace platform
