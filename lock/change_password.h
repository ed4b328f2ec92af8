// Changing a locked folder's password: the old one checked against its
// mm.dat, the new one put in its place in one move.
#pragma once

#include <string>

namespace platform::system {
class Files;
}

namespace lock {

enum class ChangeOutcome {
  Changed,
  Linked,     // the locked path's folder is a link
  NotLocked,  // nothing locked at the path (CheckLockedPath)
  PasswordFileUnreadable,  // its mm.dat is there but cannot be read: nothing changed
  WrongOldPassword,
  SamePassword,        // the new password is the old one
  UnstorablePassword,  // mm.dat cannot hold the new one (StorableForm)
  WriteFailed,         // the old password stays
  Unconfirmed,         // a look-up failed before anything changed: nothing was done
  WriteUnconfirmed,    // the write failed, and which password mm.dat now holds cannot be read
  InUse,               // another operation on the folder did not end within the claim's patience
  NotClaimable,        // the folder's claim could not be taken: whether it is in use is unknown
};

// Replaces the password of the folder locked at `locked` (P + ".").
ChangeOutcome ChangePassword(platform::system::Files& files, const std::string& locked, const std::string& old,
                             const std::string& fresh);

}  // namespace lock
