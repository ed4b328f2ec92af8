#include "lock/shared.h"

#include "lock/first_line.h"
#include "lock/locked_path.h"
#include "lock/path_prefix.h"
#include "platform/context.h"
#include "platform/text/system_text.h"

namespace lock {

std::optional<std::string> StoredForm(const std::string& password) {
  return platform::ToCodePage936(password);
}

std::optional<std::string> StorableForm(const std::string& password) {
  std::optional<std::string> stored = StoredForm(password);
  if (!stored || !ReadsBackWhole(*stored)) return std::nullopt;
  return stored;
}

bool IsLockedFolder(platform::Files& files, const std::string& locked) {
  if (!EndsInDot(locked) || !HasPlainLastName(RestoredPath(locked)) ||
      !FitsMaxPath(PasswordFileOfLocked(locked))) {
    return false;
  }
  return IsDirectory(files.Attributes(LockedFolder(locked))) && !IsLockedLink(files, locked) &&
         !files.IsLink(PasswordFileOfLocked(locked));
}

bool AcceptLockedPath(Context& ctx, const std::string& locked, const char* notLocked) {
  if (IsLockedLink(ctx.files, locked)) {
    ctx.interaction.ShowMessage(kLinkedFolder, kNotice, ui::Icon::Information);
    return false;
  }
  if (!IsLockedFolder(ctx.files, locked)) {
    ctx.interaction.ShowMessage(notLocked, kNoticeDots, ui::Icon::Information);
    return false;
  }
  return true;
}

bool IsLockedLink(platform::Files& files, const std::string& locked) {
  // L + ".\" reaches a link's target, so the folder is looked at by its own
  // name, literally.
  if (!EndsInDot(locked)) return false;
  const std::string literal = WithResolutionPrefix(locked);
  return !literal.empty() && IsLinkedFolder(files.Attributes(literal));
}

void ExitIfAsked(Context& ctx) {
  if (!ctx.ui.Checked(control::kExitAfterSuccess)) return;
  ctx.interaction.Pause(2500);
  ctx.ui.Close();
}

}  // namespace lock
