// The program's window alone: the same form, built by the same window
// toolkit, with OLE initialised as the program does, and nothing else (no
// skin, no settings, no drop target, no start-up steps). Built twice: with
// BENCH_EVERY_PAGE every tab's controls (the tab control and 31 controls) are
// made before the window shows, as the program once did; without it only the
// first tab's, as the program starts now. Floors for the start-up of
// Talvenor.exe under the same Wine.
#include <windows.h>

#include "app/form.h"
#include "platform/system/process.h"
#include "platform/ui/window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const platform::system::OleSession ole;
  platform::ui::WindowEvents events;
  events.closed = [] { platform::ui::QuitMessageLoop(0); };
  platform::ui::FormWindow window(app::MainForm(), events);
  const auto created = [&window] {
#ifdef BENCH_EVERY_PAGE
    const platform::ui::form::Window& form = app::MainForm();
    for (size_t i = 0; i < form.controlCount; ++i) window.WindowHandle(form.controls[i].name);
#endif
    return true;
  };
  if (!window.Load(true, created)) return 1;
  return platform::ui::RunMessageLoop(window.WindowHandle(nullptr));
}
