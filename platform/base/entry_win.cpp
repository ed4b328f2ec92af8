// The Windows entry point hands over to the program's own entry.
#include <windows.h>

#include "platform/base/entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return platform::base::ProgramMain(); }
