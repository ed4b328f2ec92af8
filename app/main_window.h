// The program's main window: the form built by the window toolkit, the
// context its handlers run in, the folder tabs (app/intake.h), and the
// handlers wired to the form's events.
#pragma once

#include <string>
#include <vector>

#include "app/context.h"
#include "app/intake.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "platform/ui/window.h"

namespace app {

struct Services {
  platform::ui::Interaction& interaction;
  platform::system::Files& files;
  settings::IniFile& profile;
  platform::system::Registry& registry;
};

// How loading the window ended.
enum class Loaded {
  Shown,     // the window stands, shown when asked
  NoWindow,  // the window could not be created
  Fatal,     // a start-up step ended start-up; its error has been shown
};

class MainWindow {
 public:
  // `runStep` carries out each start-up step (startup.h): RunStep for the
  // program, a recorder in a test; nullptr loads the window without them.
  MainWindow(Program program, Services services, StepRunner runStep = nullptr);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Builds the window and runs the start-up sequence with the command line's
  // arguments. When `show`, the window is shown and painted once the steps
  // before it have run, and the rest run after, before this returns; else
  // every step runs, in order, and the window stays hidden.
  [[nodiscard]] Loaded Load(const Arguments& arguments, bool show);

  // The start-up step that has put the movie in place: the about tab's box
  // shows it now if it exists, else once the tab is first shown.
  void MovieInPlace();

  platform::ui::FormWindow& window() { return window_; }
  Context& context() { return context_; }
  FolderTabs& tabs() { return tabs_; }
  Wiring& wiring() { return wiring_; }

 private:
  void OnClicked(const char* control);
  void OnFeedback(const char* control, intptr_t, intptr_t);
  void OnClosed();
  void OnPageMade(int tab);
  void OnPageFailed();

  platform::ui::FormWindow window_;
  Context context_;
  FolderTabs tabs_;
  Wiring wiring_;
  StepRunner runStep_;
  bool loaded_ = false;
  bool movieInPlace_ = false;
};

}  // namespace app
