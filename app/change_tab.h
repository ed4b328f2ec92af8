// The change-password tab: the locked path its browse button chose, the old
// and the new password, and what the change's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"
#include "app/folder_tab.h"

namespace app {

class ChangeTab : public FolderTab {
 public:
  explicit ChangeTab(Context& ctx) : FolderTab(ctx, control::kChangePath, control::kChangePrompt) {}

  // A locked path chosen on this tab: held, shown, both passwords asked for,
  // and the focus in the old password's box.
  void Show(const std::string& locked);
  // The button and Enter.
  void Run();
};

}  // namespace app
