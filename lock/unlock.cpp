#include "lock/unlock.h"

#include <optional>

#include "lock/locked_path.h"
#include "lock/password_file.h"
#include "lock/shared.h"
#include "platform/system/files.h"
#include "platform/text/text.h"

namespace lock {

Unlocked Unlock(platform::system::Files& files, const std::string& locked, const std::string& password) {
  switch (CheckLockedPath(files, locked)) {
    case LockedPath::Linked:
      return {UnlockOutcome::Linked, {}};
    case LockedPath::NotLocked:
      return {UnlockOutcome::NotLocked, {}};
    case LockedPath::Accepted:
      break;
  }
  const std::string stored = ReadStoredPassword(files, PasswordFileOfLocked(locked));
  // A password that cannot be stored cannot have been stored either.
  const std::optional<std::string> typed = StoredForm(password);
  if (!typed || !platform::text::Equal(*typed, stored)) return {UnlockOutcome::WrongPassword, {}};
  const std::string restored = RestoredPath(locked);
  // Still locked, and whatever now stands at the restored path is not ours.
  if (!files.Move(LockedFolder(locked), restored)) return {UnlockOutcome::RenameFailed, {}};
  // The folder is open again, but its password may still lie in it in plain text.
  if (!DeletePasswordFile(files, PasswordFileIn(restored))) {
    return {UnlockOutcome::UnlockedPasswordFileLeft, restored};
  }
  return {UnlockOutcome::Unlocked, restored};
}

}  // namespace lock
