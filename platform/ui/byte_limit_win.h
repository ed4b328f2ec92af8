// An edit box whose text is limited in code page 936 bytes, as an ANSI box on
// a Chinese system limits it. Only for platform/ui.
#pragma once

#include <windows.h>

namespace platform::ui {

// From now on, typing, pasting (the context menu's Paste, Ctrl+V or
// Shift+Insert) or replacing text that would take the box's code page 936
// form past `bytes` bytes is undone (a character that form lacks counts as
// the '?' it would become). Setting the whole text from the program is not
// limited.
void LimitStoredBytes(HWND edit, int bytes);

}  // namespace platform::ui
