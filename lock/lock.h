// Locking a folder: its password checked, then the folder renamed so that
// only its locked path reaches it, and its password file written.
#pragma once

#include <string>

namespace platform::system {
class Files;
}

namespace lock {

enum class LockOutcome {
  Locked,
  PasswordsDiffer,          // the password and its confirmation are not the same
  NoPassword,               // both are empty
  UnstorablePassword,       // mm.dat cannot hold it (StorableForm)
  NotLockable,              // not a plain folder, too long a path, or the rename failed
  Linked,                   // the folder is a symbolic link or a junction
  HoldsPasswordFile,        // an mm.dat of the folder's own would be overwritten
  HoldsPasswordFileLocked,  // ... and the rename back failed
  WriteFailed,              // the password file failed; the folder is back at its path
  WriteFailedLocked,        // ... and the rename back failed too
};

// Locks `folder` under `password`, typed twice. Nothing on disk changes
// unless the passwords pass; on any later failure the folder is back at its
// path where the file system allows (the ...Locked outcomes: it does not).
LockOutcome Lock(platform::system::Files& files, const std::string& folder, const std::string& password,
                 const std::string& confirmation);

}  // namespace lock
