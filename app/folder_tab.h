// What the lock, unlock and change-password tabs share: the path each acts
// on, held here and shown in the tab's disabled path box, which only shows it
// (the operation acts on what is held, never on what the box holds).
#pragma once

#include <string>

#include "app/context.h"
#include "app/controls.h"

namespace app {

class FolderTab {
 public:
  // Holds the path and shows it in the path box; nothing else changes.
  void Hold(const std::string& path);
  // Shows the held path and its prompt again, in boxes made anew.
  void ShowHeld();

 protected:
  FolderTab(Context& ctx, control::Name pathBox, control::Name promptBox)
      : ctx_(ctx), pathBox_(pathBox), promptBox_(promptBox) {}

  // Holds and shows the path, and says in the prompt box what to do with it.
  void Present(const std::string& path, const std::string& prompt);

  const std::string& held() const { return held_; }

  // The button or Enter with no folder held: said, and nothing changes.
  void ShowNoFolderChosen();

  Context& ctx_;

 private:
  control::Name pathBox_;
  control::Name promptBox_;
  std::string held_;
  std::string prompt_;  // what Present said of the held path
};

}  // namespace app
