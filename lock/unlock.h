// Unlocking a folder: the typed password against its mm.dat, the folder
// renamed back to its unlocked path, the password file deleted.
#pragma once

#include <string>

namespace platform::system {
class Files;
}

namespace lock {

enum class UnlockOutcome {
  Unlocked,
  UnlockedPasswordFileLeft,  // open again, but its mm.dat could not be deleted
  Linked,                    // the locked path's folder is a link
  NotLocked,                 // nothing locked at the path (CheckLockedPath)
  WrongPassword,
  RenameFailed,  // still locked: the folder may be in use
};

struct Unlocked {
  UnlockOutcome outcome;
  std::string restored;  // where the folder is open again; empty unless unlocked
  bool operator==(const Unlocked& o) const { return outcome == o.outcome && restored == o.restored; }
};

// Unlocks the folder at its locked path `locked` (P + ".") with `password`.
Unlocked Unlock(platform::system::Files& files, const std::string& locked, const std::string& password);

}  // namespace lock
