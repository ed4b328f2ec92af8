#include "lock/unlock.h"

#include <optional>

#include "lock/claim.h"
#include "lock/folder_checks.h"
#include "lock/locked_path.h"
#include "lock/password_file.h"
#include "lock/stored_password.h"
#include "platform/system/files.h"
#include "platform/text/text.h"

namespace lock {

namespace {

using platform::system::Presence;

bool Typed(const std::string& password, const std::string& stored) {
  // A password that cannot be stored cannot have been stored either.
  const std::optional<std::string> typed = StoredForm(password);
  return typed && platform::text::Equal(*typed, stored);
}

// The folder is open at `restored`; its password file goes, and the disk
// is asked whether it went.
Unlocked Opened(platform::system::Files& files, const UnlockedPath& restored) {
  switch (DeletePasswordFile(files, PasswordFileIn(restored.Text()))) {
    case Presence::Absent:
      return {UnlockOutcome::Unlocked, restored.Text()};
    case Presence::There:
      return {UnlockOutcome::UnlockedPasswordFileLeft, restored.Text()};
    case Presence::Unknown:
      break;
  }
  return {UnlockOutcome::UnlockedPasswordFileUnconfirmed, restored.Text()};
}

enum class Back { Renamed, Locked, Unknown };

// A rename back can report failure though the name did change (Wine's
// server renames, then a lookup after it fails; an SMB share can do the
// same): what the disk shows decides, and a look-up that fails decides
// nothing (another folder may stand at the restored path).
Back RenamedBack(platform::system::Files& files, const LockedPath& locked, const UnlockedPath& restored) {
  if (files.Move(LockedFolder(locked), restored.Text())) return Back::Renamed;
  const platform::system::Entry still = files.Attributes(LockedFolder(locked));
  if (still.presence == Presence::Unknown) return Back::Unknown;
  if (IsDirectory(still)) return Back::Locked;
  const platform::system::Entry open = files.Attributes(restored.Text());
  if (open.presence == Presence::Unknown) return Back::Unknown;
  return IsDirectory(open) ? Back::Renamed : Back::Locked;
}

// A path that is no locked folder: an ordinary one (a dot in its path, an
// mm.dat of its own), or one whose lock or unlock was cut off between the
// rename and the password file. Only the password file the program writes,
// the password's bytes and nothing else, is taken for ours and deleted, and
// only when the password typed is the one in it.
Unlocked FinishOrRefuse(platform::system::Files& files, const std::string& path, const std::string& password) {
  if (path.empty()) return {UnlockOutcome::NotLocked, {}};
  const platform::system::Entry entry = files.Attributes(path);
  if (entry.presence == Presence::Unknown) return {UnlockOutcome::Unconfirmed, {}};
  if (!IsDirectory(entry)) return {UnlockOutcome::NotLocked, {}};
  if (IsLinkedFolder(entry)) return {UnlockOutcome::Linked, {}};
  // The folder as the path names it: a dot at the end is not in its name.
  std::string folder = path;
  while (EndsInDot(folder)) folder.pop_back();
  const std::string own = PasswordFileIn(path);
  // An mm.dat that is a link is never read nor deleted through, and keeps
  // the lock away as the folder's own file does.
  if (files.IsLink(own)) return {UnlockOutcome::NotLockedHoldsPasswordFile, {}};
  const platform::system::Sized size = files.FileSize(own);
  if (size.presence == Presence::Unknown) return {UnlockOutcome::Unconfirmed, {}};
  if (size.presence == Presence::Absent || size.bytes == 0) return {UnlockOutcome::NotLockedFolder, folder};
  const std::optional<std::string> stored = ReadPasswordFile(files, own);
  if (!stored) return {UnlockOutcome::PasswordFileUnreadable, {}};
  if (stored->empty() || size.bytes != stored->size() || !Typed(password, *stored)) {
    return {UnlockOutcome::NotLockedHoldsPasswordFile, {}};
  }
  return Opened(files, UnlockedPath(folder));
}

}  // namespace

Unlocked Unlock(platform::system::Files& files, const std::string& lockedText, const std::string& password) {
  const LockedPath locked(lockedText);
  // The locked folder, else one open at the path (an unlock or lock cut off,
  // or one in the middle of its lock, which must not be taken for cut off).
  const platform::system::FolderClaim claim =
      lockedText.empty() ? platform::system::FolderClaim() : ClaimFirst(files, {LockedFolder(locked), lockedText});
  if (const auto refused = Refusal(claim, UnlockOutcome::InUse, UnlockOutcome::NotClaimable, UnlockOutcome::NotLocked)) {
    return {*refused, {}};
  }
  switch (CheckLockedPath(files, locked)) {
    case LockedFolderCheck::Linked:
      return {UnlockOutcome::Linked, {}};
    case LockedFolderCheck::NotLocked:
      return FinishOrRefuse(files, lockedText, password);
    case LockedFolderCheck::Unknown:
      return {UnlockOutcome::Unconfirmed, {}};
    case LockedFolderCheck::Accepted:
      break;
  }
  const std::optional<std::string> stored = ReadPasswordFile(files, PasswordFileOfLocked(locked));
  if (!stored) return {UnlockOutcome::PasswordFileUnreadable, {}};
  // No password stored: a lock cut off between its rename and its password
  // file, as locks were once made, or one whose write failed. The empty
  // password opens it, and whoever types another is told so.
  if (stored->empty() && !platform::text::Equal(password, "")) return {UnlockOutcome::NoPasswordStored, {}};
  if (!Typed(password, *stored)) return {UnlockOutcome::WrongPassword, {}};
  const UnlockedPath restored = RestoredPath(locked);
  switch (RenamedBack(files, locked, restored)) {
    case Back::Locked:
      // Still locked, and whatever now stands at the restored path is not ours.
      return {UnlockOutcome::RenameFailed, {}};
    case Back::Unknown:
      return {UnlockOutcome::RenameUnconfirmed, {}};
    case Back::Renamed:
      break;
  }
  // The folder is open again, but its password may still lie in it in plain text.
  return Opened(files, restored);
}

}  // namespace lock
