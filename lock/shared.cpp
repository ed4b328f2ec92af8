/*
 * Gives a password's stored bytes and decides whether a locked path may be acted on. The folder is
 * looked at by its literal name first, then the path's shape is checked, then L + ".\".
 */
#include "lock/shared.h"

#include "lock/first_line.h"
#include "lock/locked_path.h"
#include "lock/path_prefix.h"
#include "platform/text/system_text.h"

namespace lock {

std::optional<std::string> StoredForm(const std::string& password) {
  return platform::text::ToCodePage936(password);
}

std::optional<std::string> StorableForm(const std::string& password) {
  std::optional<std::string> stored = StoredForm(password);
  // A form that would not read back whole is refused, so what is written matches what a later read
  // returns.
  if (!stored || !ReadsBackWhole(*stored)) return std::nullopt;
  return stored;
}

platform::system::Entry LockedFolderItself(platform::system::Files& files, const std::string& locked) {
  const std::string literal = EndsInDot(locked) ? WithResolutionPrefix(locked) : std::string();
  if (literal.empty()) return {platform::system::Presence::Absent};
  return files.Attributes(literal);
}

LockedPath CheckLockedPath(platform::system::Files& files, const std::string& locked) {
  using platform::system::Presence;
  const platform::system::Entry itself = LockedFolderItself(files, locked);
  // Tested first, so a link is refused even when the path's shape would also fail.
  if (IsLinkedFolder(itself)) return LockedPath::Linked;
  if (itself.presence == Presence::Unknown) return LockedPath::Unknown;
  if (!EndsInDot(locked) || !HasPlainLastName(RestoredPath(locked)) ||
      !FitsMaxPath(PasswordFileOfLocked(locked))) {
    return LockedPath::NotLocked;
  }
  const platform::system::Entry folder = files.Attributes(LockedFolder(locked));
  if (folder.presence == Presence::Unknown) return LockedPath::Unknown;
  // An mm.dat that is a link would be read through to another file, so the path counts as not
  // locked.
  if (!IsDirectory(folder) || files.IsLink(PasswordFileOfLocked(locked))) return LockedPath::NotLocked;
  return LockedPath::Accepted;
}

}  // namespace lock
