// An edit box whose text is limited in code page 936 bytes, as an ANSI box on
// a Chinese system limits it. Only for platform/ui.
#pragma once

#include <windows.h>

namespace platform::ui {

// What a refused input is told at the box: a balloon tip's title and text,
// the program's text (UTF-8). Either may be nullptr: no tip is shown.
struct LimitTip {
  const char* title;
  const char* text;
};

// From now on, typing, pasting (the context menu's Paste, Ctrl+V or
// Shift+Insert) or replacing text that would take the box's code page 936
// form past `bytes` bytes is undone (a character that form lacks counts as
// the '?' it would become), and each such refusal shows `tip` at the box
// (EM_SHOWBALLOONTIP, as the box itself does for a character it refuses).
// Setting the whole text from the program is not limited.
void LimitStoredBytes(HWND edit, int bytes, LimitTip tip = {nullptr, nullptr});

}  // namespace platform::ui
