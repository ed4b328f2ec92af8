// The lock tab: the folder routed to it, the password typed twice, and what
// the lock's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"
#include "app/folder_tab.h"

namespace app {

class LockTab : public FolderTab {
 public:
  explicit LockTab(Context& ctx) : FolderTab(ctx, control::kLockPath, control::kLockPrompt) {}

  // A path routed here: the tab comes to the front, holds and shows the
  // folder, asks for its password and puts the focus in the password box.
  void Show(const std::string& folder);
  // Once the folder is unlocked: neither it nor its prompt is shown.
  void Clear();
  // The button and Enter.
  void Run();

 private:
  void ReportFailure(const char* message);
};

}  // namespace app
