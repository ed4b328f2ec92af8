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
  if (!stored || !ReadsBackWhole(*stored)) return std::nullopt;
  return stored;
}

bool IsLockedFolder(platform::system::Files& files, const std::string& locked) {
  if (!EndsInDot(locked) || !HasPlainLastName(RestoredPath(locked)) ||
      !FitsMaxPath(PasswordFileOfLocked(locked))) {
    return false;
  }
  return IsDirectory(files.Attributes(LockedFolder(locked))) && !IsLockedLink(files, locked) &&
         !files.IsLink(PasswordFileOfLocked(locked));
}

LockedPath CheckLockedPath(platform::system::Files& files, const std::string& locked) {
  if (IsLockedLink(files, locked)) return LockedPath::Linked;
  if (!IsLockedFolder(files, locked)) return LockedPath::NotLocked;
  return LockedPath::Accepted;
}

bool IsLockedLink(platform::system::Files& files, const std::string& locked) {
  // L + ".\" reaches a link's target, so the folder is looked at by its own
  // name, literally.
  if (!EndsInDot(locked)) return false;
  const std::string literal = WithResolutionPrefix(locked);
  return !literal.empty() && IsLinkedFolder(files.Attributes(literal));
}

}  // namespace lock
