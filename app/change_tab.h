// The change-password tab: the locked path its browse button chose, the old
// and the new password, and what the change's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"

namespace app {

class ChangeTab {
 public:
  explicit ChangeTab(Context& ctx) : ctx_(ctx) {}

  // A locked path chosen on this tab: held, shown, and both passwords asked for.
  void Show(const std::string& locked);
  // Holds the locked path and shows it in the path box; nothing else changes.
  void Hold(const std::string& locked);
  // The button and Enter.
  void Run();

  const std::string& locked() const { return locked_; }

 private:
  Context& ctx_;
  // The locked path (P + ".") the change acts on; the path box only shows it.
  std::string locked_;
};

}  // namespace app
