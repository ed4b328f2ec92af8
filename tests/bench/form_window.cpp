// The program's window alone: the same form, built by the same window
// toolkit, with OLE initialised as the program does, and nothing else (no
// skin, no settings, no drop target, no start-up steps). It shows what the
// window's tab control and 31 controls cost over a bare window under the
// same Wine: a floor for the start-up of Talvenor.exe.
#include <windows.h>

#include "app/form.h"
#include "platform/system/process.h"
#include "platform/ui/window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const platform::system::OleSession ole;
  platform::ui::WindowEvents events;
  events.closed = [] { platform::ui::QuitMessageLoop(0); };
  platform::ui::FormWindow window(app::MainForm(), events);
  if (!window.Load()) return 1;
  return platform::ui::RunMessageLoop(window.WindowHandle(nullptr));
}
