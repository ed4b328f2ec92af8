// The unlock tab: the locked path routed to it, the password typed, and what
// the unlock's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"
#include "app/lock_tab.h"

namespace app {

class UnlockTab {
 public:
  // An unlocked folder is no longer the lock tab's to show either.
  UnlockTab(Context& ctx, LockTab& lockTab) : ctx_(ctx), lockTab_(lockTab) {}

  // A path routed here: the tab comes to the front, holds and shows the
  // locked path, asks for its password and puts the focus in the password box.
  void Show(const std::string& locked);
  // Holds the locked path and shows it in the path box; nothing else changes.
  void Hold(const std::string& locked);
  // The button and Enter.
  void Run();

  const std::string& locked() const { return locked_; }

 private:
  void ShowUnlocked(const std::string& restored, bool passwordFileLeft);

  Context& ctx_;
  LockTab& lockTab_;
  // The locked path (P + ".") the unlock acts on; the path box only shows it.
  std::string locked_;
};

}  // namespace app
