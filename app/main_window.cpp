#include "app/main_window.h"

#include <cstring>
#include <utility>

#include "app/about_tab.h"
#include "app/controls.h"
#include "app/form.h"
#include "app/settings_tab.h"
#include "app/start_tab.h"
#include "app/tab_list.h"
#include "app/texts.h"

namespace app {

// What Enter does: while the main window is active it holds Enter as a
// hotkey (activated -> Wiring::OnActivated registers or drops it). A press
// raises the hotkey event (Wiring::OnHotkey), which sends the hidden label
// control::kHotkeyLabel its feedback message; the label's feedback event
// (OnFeedback -> Wiring::OnFeedback) runs the current tab's operation: lock,
// unlock or change password, nothing on the other tabs.
MainWindow::MainWindow(Program program, Services services, StepRunner runStep)
    : window_(MainForm(),
              platform::ui::WindowEvents{
                  nullptr,  // start-up runs from Load, which knows the arguments
                  [this](const char* control) { OnClicked(control); },
                  [this](const char* control, intptr_t a, intptr_t b) { OnFeedback(control, a, b); },
                  [this](bool active) { wiring_.OnActivated(active); },
                  [this](int id) { wiring_.OnHotkey(id); },
                  [this] { OnClosed(); },
                  [this](int tab) { OnPageMade(tab); },
                  [this](int) { OnPageFailed(); }}),
      context_{window_, services.interaction, services.files, services.profile, services.registry,
               std::move(program)},
      tabs_(context_),
      wiring_(context_, tabs_),
      runStep_(std::move(runStep)) {}

// The window goes first, while the members its handlers use still stand;
// its closed handler then ends no loop: the owner ended it, not the user.
MainWindow::~MainWindow() {
  loaded_ = false;
  window_.Destroy();
}

Loaded MainWindow::Load(const Arguments& arguments, bool show) {
  bool fatal = false;
  const auto run = [&](Steps which) { return !runStep_ || RunStartup(*this, arguments, runStep_, which); };
  bool ok = window_.Load(show, [&] {
    fatal = !run(show ? Steps::BeforeShown : Steps::All);
    return !fatal;
  });
  // The window has painted: the steps it did not need run before the message
  // loop takes the user's first key or click.
  if (ok && show && !run(Steps::AfterShown)) {
    fatal = true;
    ok = false;
    window_.Destroy();
  }
  loaded_ = ok;
  if (ok) return Loaded::Shown;
  return fatal ? Loaded::Fatal : Loaded::NoWindow;
}

void MainWindow::MovieInPlace() {
  movieInPlace_ = true;
  if (window_.PageMade(IndexOf(kAboutTab))) ShowMovie(context_);
}

// The about tab's box is made with its tab; the WebBrowser control it hosts
// and the movie it shows cost nothing until then.
void MainWindow::OnPageMade(int tab) {
  if (tab == IndexOf(kAboutTab) && movieInPlace_) ShowMovie(context_);
  // Made again after a showing that could not make it: the folder the tab
  // holds is shown, so that its button never acts on a folder out of sight.
  if (const auto made = TabList()[tab]->made) made(tabs_);
}

void MainWindow::OnPageFailed() {
  ShowMessage(context_.interaction, kTabUnusable);
}

// The program ends with its window; a window that never finished loading
// ends nothing, its caller reports the failure.
void MainWindow::OnClosed() {
  if (loaded_) platform::ui::QuitMessageLoop(0);
  loaded_ = false;
}

// A click on a tab's browse button or button runs what its definition says; a click
// on an option's box stores and applies it.
void MainWindow::OnClicked(const char* control) {
  const auto is = [control](const char* name) { return name && std::strcmp(name, control) == 0; };
  for (const TabDefinition* tab : TabList()) {
    if (is(tab->browse)) tab->browseKeepsLocked ? wiring_.BrowseForChange() : wiring_.Browse();
    if (is(tab->button)) wiring_.Run(*tab);
  }
  OnOptionBoxClicked(context_, control);
}

void MainWindow::OnFeedback(const char* control, intptr_t, intptr_t) {
  if (std::strcmp(control, control::kHotkeyLabel) == 0) wiring_.OnFeedback();
}

}  // namespace app
