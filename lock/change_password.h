// Changing a locked folder's password: the old one checked against its
// mm.dat, the new one put in its place in one move.
#pragma once

#include <string>

namespace platform::system {
class Files;
}

namespace lock {

enum class [[nodiscard]] ChangeOutcome {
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
[[nodiscard]] ChangeOutcome ChangePassword(platform::system::Files& files, const std::string& locked,
                                           const std::string& old, const std::string& fresh);

// The file a change writes the new password to, in the locked folder, before
// it replaces mm.dat with it. A change cut off before that replace (a power
// cut, the program killed) leaves it there, holding the new password typed
// then in plain text; that change never took effect. It is as long as
// "mm.dat", so a folder whose mm.dat's path fits has room for it, and named
// as no user names a file, so that such a leftover can be told for what it
// is. It is never deleted unasked: the program cannot prove it wrote it.
inline constexpr char kChangeLeftover[] = "mm.tm~";

// Whether the folder reached as `folder` (P, or L + ".\") holds a file of
// that name. A look-up that fails says no: this only decides what is said.
bool HoldsChangeLeftover(platform::system::Files& files, const std::string& folder);

}  // namespace lock
