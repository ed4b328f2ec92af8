// Where a path handed over (the command line, a drop, a browse button) goes:
// the lock tab or, when it looks locked (a stored password, or a dot
// anywhere in it), the unlock tab; or nowhere.
#pragma once

#include <string>

namespace platform::system {
class Files;
}

namespace lock {

enum class Destination {
  NotAFolder,    // no folder, or a form of path the lock cannot rest on
  LinkedFolder,  // a symbolic link or a junction
  Lock,
  Unlock,         // a stored password
  LockAndUnlock,  // a dot in the path: both take it, the unlock last
};

struct [[nodiscard]] Routed {
  Destination to;
  std::string path;  // the folder as it is named on disk; empty when refused
  bool operator==(const Routed& o) const { return to == o.to && path == o.path; }
};

[[nodiscard]] Routed Route(platform::system::Files& files, const std::string& handedOver);

}  // namespace lock
