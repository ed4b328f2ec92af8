// The Enter hotkey. Its presses reach the window toolkit's hotkey event.
#pragma once

#include "platform/base/window_handle.h"

namespace platform::shell {

constexpr int kFirstHotkeyId = 33001;

// RegisterHotKey(window, id, no modifiers, VK_RETURN).
[[nodiscard]] bool RegisterEnterHotkey(base::WindowHandle window, int id);
void UnregisterHotkey(base::WindowHandle window, int id);

// GetActiveWindow() is `window`.
bool IsActiveWindow(base::WindowHandle window);

}  // namespace platform::shell
