// The tabs' fixture: the folder tests' disk and file layer (lock/lock_fixture.h)
// with the window's side the tabs write to, a surface that takes only the
// form's control names and a recorder of their messages.
#pragma once

#include <string>

#include "app/context.h"
#include "app/form.h"
#include "app/intake.h"
#include "lock/lock_fixture.h"
#include "platform/ui/ui.h"

namespace locktest {

using app::RoutePath;

// The surface the operations' tabs write to: only the main window's real
// control names, as its form gives them.
class FakeSurface : public support::FakeSurface {
 public:
  FakeSurface() : support::FakeSurface(Options{Accepts::FormNames, &app::MainForm()}) {}
};

class LockTest : public FolderTest {
 protected:
  FakeSurface ui;
  RecordingInteraction seam;
  NullProfile profile;
  NullRegistry registry;
  app::Context ctx{ui, seam, files, profile, registry, app::Program{}};
  app::FolderTabs tabs{ctx};

  // As a user does it: route the path, type the password twice, press the button.
  void LockAsUser(const std::string& folder, const std::string& password);
  // Route the locked path, type the password, press the button.
  void UnlockAsUser(const std::string& locked, const std::string& password);

  void ExpectMessage(const std::string& text, const std::string& title, platform::ui::Icon icon);
  void ExpectNoMessage();

  // A row of a table starts with no message recorded and no fault armed.
  void NextRow() {
    seam = RecordingInteraction();
    files.Reset();
  }
};

}  // namespace locktest
