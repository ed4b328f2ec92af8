// The lock tab: the folder routed to it, the password typed twice, and what
// the lock's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"

namespace app {

class LockTab {
 public:
  explicit LockTab(Context& ctx) : ctx_(ctx) {}

  // A path routed here: the tab comes to the front, holds and shows the
  // folder, asks for its password and puts the focus in the password box.
  void Show(const std::string& folder);
  // Holds the folder and shows it in the path box; nothing else changes.
  void Hold(const std::string& folder);
  // Once the folder is unlocked: neither it nor its prompt is shown.
  void Clear();
  // The button and Enter.
  void Run();

  const std::string& folder() const { return folder_; }

 private:
  void ReportFailure(const char* message);

  Context& ctx_;
  // The folder the lock acts on; the disabled path box only shows it.
  std::string folder_;
};

}  // namespace app
