// The intake: a path handed over by the command line, a drop or a browse
// button goes to the tab that acts on it, which holds and shows it; or it is
// refused with a message.
#pragma once

#include <string>

#include "app/change_tab.h"
#include "app/context.h"
#include "app/lock_tab.h"
#include "app/unlock_tab.h"

namespace app {

// The tabs that act on a folder, each holding the folder it was given.
struct FolderTabs {
  explicit FolderTabs(Context& context) : ctx(context), lock(context), unlock(context, lock), change(context) {}
  FolderTabs(const FolderTabs&) = delete;
  FolderTabs& operator=(const FolderTabs&) = delete;

  Context& ctx;
  LockTab lock;
  UnlockTab unlock;
  ChangeTab change;
};

// Asks where the path goes (lock::Route) and shows it there: the lock tab,
// the unlock tab, or both, the unlock tab last and so in front.
void RoutePath(FolderTabs& tabs, const std::string& handedOver);

}  // namespace app
