// Unlocking a folder: the typed password against its mm.dat, the folder
// renamed back to its unlocked path, the password file deleted. An unlock
// cut off after the rename back (or a lock cut off before its rename) leaves
// an open folder that still holds its mm.dat: the unlock finishes that too,
// given the password in it.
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
  NotLocked,                 // no folder at the path at all (or no path)
  NotLockedFolder,           // an ordinary folder: the lock tab's
  NotLockedHoldsPasswordFile,  // ... holding an mm.dat the typed password is not in
  NoPasswordStored,          // locked with no password (its lock was cut off), and one was typed
  PasswordFileUnreadable,    // its mm.dat is there but cannot be read: nothing changed
  WrongPassword,
  RenameFailed,  // still locked: the folder may be in use
  Unconfirmed,   // a look-up failed before anything changed: nothing was done
  RenameUnconfirmed,  // whether the rename back was made cannot be told: nothing was deleted
  UnlockedPasswordFileUnconfirmed,  // open again, but whether its mm.dat went cannot be told
  InUse,         // another operation on the folder did not end within the claim's patience
  NotClaimable,  // the folder's claim could not be taken: whether it is in use is unknown
};

struct [[nodiscard]] Unlocked {
  UnlockOutcome outcome;
  std::string restored;  // where the folder is open: unlocked, or found not locked (NotLockedFolder)
  bool operator==(const Unlocked& o) const { return outcome == o.outcome && restored == o.restored; }
};

// Unlocks the folder at its locked path `locked` (P + ".") with `password`.
[[nodiscard]] Unlocked Unlock(platform::system::Files& files, const std::string& locked, const std::string& password);

}  // namespace lock
