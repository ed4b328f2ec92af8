// Locking a folder: its password checked, its password file written inside
// it and put on the disk, and only then the folder renamed so that only its
// locked path reaches it. Cut at any point, it leaves the folder unlocked
// (perhaps holding the password file, which the unlock then removes) or
// locked with the password typed: never locked without it.
#pragma once

#include <string>

namespace platform::system {
class Files;
}

namespace lock {

enum class [[nodiscard]] LockOutcome {
  Locked,
  PasswordsDiffer,          // the password and its confirmation are not the same
  NoPassword,               // both are empty
  UnstorablePassword,       // mm.dat cannot hold it (StorableForm)
  NotLockable,              // not a plain folder, too long a path, or the rename failed
  Linked,                   // the folder is a symbolic link or a junction
  HoldsPasswordFile,        // an mm.dat of the folder's own would be overwritten
  WriteFailed,              // the password file could not be written or flushed
  PasswordFileLeft,         // failed, and the password file written could not be removed
  Unconfirmed,              // a look-up failed before anything changed: nothing was done
  RenameUnconfirmed,        // the password file is written, but whether the rename was made cannot be told:
                            // the folder is open holding it, or locked; nothing was undone
  LockedUnconfirmed,        // renamed, but its password file could not be read back to be checked
  PasswordFileUnconfirmed,  // failed, and whether the password file written was removed cannot be told
  InUse,                    // another operation on the folder did not end within the claim's patience
  NotClaimable,             // the folder's claim could not be taken: whether it is in use is unknown
};

// Locks `folder` under `password`, typed twice. Nothing on disk changes
// unless the passwords pass; on any later failure the folder stays at its
// path and what was written is removed (PasswordFileLeft: it could not be).
// A look-up that fails is never taken for an answer: the lock stops there
// (the Unconfirmed outcomes), having changed nothing more.
[[nodiscard]] LockOutcome Lock(platform::system::Files& files, const std::string& folder, const std::string& password,
                 const std::string& confirmation);

}  // namespace lock
