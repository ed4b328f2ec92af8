/*
 * Looks at the locked folder by its literal name first, catching links and failed look-ups, before
 * the path's form, its folder and its mm.dat are checked.
 */
#include "lock/folder_checks.h"

#include "lock/path_prefix.h"

namespace lock {

platform::system::Entry LockedFolderItself(platform::system::Files& files, const LockedPath& locked) {
  // A path with no trailing dot, or with no literal form, reads as Absent, so the name checks
  // below refuse it.
  const std::string literal = EndsInDot(locked.Text()) ? WithResolutionPrefix(locked.Text()) : std::string();
  if (literal.empty()) return {platform::system::Presence::Absent};
  return files.Attributes(literal);
}

LockedFolderCheck CheckLockedPath(platform::system::Files& files, const LockedPath& locked) {
  using platform::system::Presence;
  const platform::system::Entry itself = LockedFolderItself(files, locked);
  if (IsLinkedFolder(itself)) return LockedFolderCheck::Linked;
  if (itself.presence == Presence::Unknown) return LockedFolderCheck::Unknown;
  if (!EndsInDot(locked.Text()) || !HasPlainLastName(RestoredPath(locked).Text()) ||
      !FitsMaxPath(PasswordFileOfLocked(locked))) {
    return LockedFolderCheck::NotLocked;
  }
  const platform::system::Entry folder = files.Attributes(LockedFolder(locked));
  if (folder.presence == Presence::Unknown) return LockedFolderCheck::Unknown;
  // An absent folder or a plain file also means NotLocked.
  if (!IsDirectory(folder) || files.IsLink(PasswordFileOfLocked(locked))) return LockedFolderCheck::NotLocked;
  return LockedFolderCheck::Accepted;
}

}  // namespace lock
