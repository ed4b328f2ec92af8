// The Windows entry point hands over to the program's own entry.
#include <windows.h>

#include "platform/base/entry.h"
#include "platform/base/system_calls_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything can load a library: from here on none comes from beside
  // the executable or from the current directory.
  platform::base::RestrictLibrarySearch();
  return platform::base::ProgramMain();
}
