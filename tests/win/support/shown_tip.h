// The balloon a box of this thread put up, as a screen reader finds it: a
// shown window of the tooltip class.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace support {

inline BOOL CALLBACK FindShownTip(HWND w, LPARAM out) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(w)) return TRUE;
  *reinterpret_cast<HWND*>(out) = w;
  return FALSE;
}

// The shown tooltip of this thread, or nullptr.
inline HWND ShownTip() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownTip, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace support
