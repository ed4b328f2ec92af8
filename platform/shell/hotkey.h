// The Enter hotkey. Its presses reach the window toolkit's hotkey event.
#pragma once

namespace platform {

constexpr int kFirstHotkeyId = 33001;

// RegisterHotKey(window, id, no modifiers, VK_RETURN).
bool RegisterEnterHotkey(void* window, int id);
void UnregisterHotkey(void* window, int id);

// GetActiveWindow() is `window`.
bool IsActiveWindow(void* window);

}  // namespace platform
