#include "lock/change_password.h"

#include <optional>

#include "lock/locked_path.h"
#include "lock/password_file.h"
#include "lock/shared.h"
#include "platform/system/files.h"
#include "platform/text/text.h"

namespace lock {

namespace {

// The new password goes to a file of its own in the locked folder first and
// then replaces mm.dat in one move, so a failure at any step leaves the old
// password in place. The temporary name avoids any file the folder holds.
bool ReplacePasswordFile(platform::system::Files& files, const std::string& locked,
                         const std::string& password) {
  const std::string folder = LockedFolder(locked);
  std::string temporary;
  for (int n = 0;; ++n) {
    if (n == 100) return false;
    temporary = platform::text::Join({folder, n == 0 ? "mm" : "mm" + std::to_string(n), ".tmp"});
    if (!files.Exists(temporary)) break;
  }
  if (FitsMaxPath(temporary) && WritePasswordFile(files, temporary, password) &&
      files.MoveReplace(temporary, PasswordFileOfLocked(locked))) {
    return true;
  }
  files.Delete(temporary);
  return false;
}

}  // namespace

ChangeOutcome ChangePassword(platform::system::Files& files, const std::string& locked, const std::string& old,
                             const std::string& fresh) {
  switch (CheckLockedPath(files, locked)) {
    case LockedPath::Linked:
      return ChangeOutcome::Linked;
    case LockedPath::NotLocked:
      return ChangeOutcome::NotLocked;
    case LockedPath::Accepted:
      break;
  }
  const std::string stored = ReadStoredPassword(files, PasswordFileOfLocked(locked));
  const std::optional<std::string> oldStored = StoredForm(old);
  if (!oldStored || !platform::text::Equal(*oldStored, stored)) return ChangeOutcome::WrongOldPassword;
  if (platform::text::Equal(fresh, old)) return ChangeOutcome::SamePassword;
  const std::optional<std::string> newStored = StorableForm(fresh);
  if (!newStored) return ChangeOutcome::UnstorablePassword;
  return ReplacePasswordFile(files, locked, *newStored) ? ChangeOutcome::Changed : ChangeOutcome::WriteFailed;
}

}  // namespace lock
