// The program's entry: OLE, the run directory, the main window with its
// start-up sequence (startup.cpp), the message loop and the exit callback.
#include <string>

#include "app/arguments.h"
#include "app/command_line.h"
#include "app/form.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/tab_list.h"
#include "app/texts.h"
#include "platform/base/entry.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/registry.h"
#include "platform/text/system_text.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"
#include "resources/skin.h"
#include "settings/ini_file.h"

namespace app {
namespace {

int Main() {
  const platform::system::OleSession ole;
  // A run directory the program's text cannot hold exactly would be some
  // other folder: stop before anything is written.
  platform::system::ModulePathProblem problem = platform::system::ModulePathProblem::None;
  const std::optional<std::string> modulePath = platform::system::ModuleFileName(&problem);
  if (!modulePath) {
    const char* reason = problem == platform::system::ModulePathProblem::Inexact ? "程序所在路径含有无法识别的字符\r\n"
                                                                                 : "无法取得程序所在的路径\r\n";
    platform::ui::ShowFatalError(std::string(kFatalPrefix) + reason, kFatalTitle);
    return -1;
  }
  const ModulePath module = SplitModulePath(*modulePath);
  // A relative path on the command line is the caller's: resolved before
  // the current directory moves.
  const Arguments arguments = ProgramArguments(platform::system::WideCommandLine(), platform::system::FullPathName);
  // Every path the program uses from here on is full. Where the run
  // directory cannot be entered, the start goes on: the caller's folder stays
  // current, which only a lock of that very folder may find in use.
  (void)platform::system::ChangeCurrentDirectory(module.runDirectory);

  if (!FormIsValid(MainForm()) || !TabsAreWhole(TabList())) {
    platform::ui::ShowFatalError(std::string(kFatalPrefix) + "载入窗口模板数据段出错!\r\n", kFatalTitle);
    return -1;
  }

  MainWindow window(
      Program{module.runDirectory, module.executableName},
      Services{platform::ui::RealInteraction({kInexactPath.text, kInexactPath.title}), platform::system::RealFiles(),
               settings::RealIniFile(), platform::system::RealRegistry()},
      RunStep);
  switch (window.Load(arguments, true)) {
    case Loaded::Shown:
      break;
    case Loaded::NoWindow:
      platform::ui::ShowFatalError(std::string(kFatalPrefix) + "载入启动窗口失败\r\n", kFatalTitle);
      return -1;
    case Loaded::Fatal:  // the step has shown its error
      return -1;
  }

  const int code = platform::ui::RunMessageLoop(window.window().WindowHandle(nullptr));
  // The exit callback, then the runtime's own clean-up.
  window.wiring().ReleaseLastChosenPath();
  resources::ReleaseSkinEngine();
  return code;
}

}  // namespace
}  // namespace app

int platform::base::ProgramMain() { return app::Main(); }
