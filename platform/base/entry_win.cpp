// The Windows entry point hands over to the program's own entry.
#include <windows.h>

namespace app {
int Main();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return app::Main(); }
