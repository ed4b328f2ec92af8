#include "lock/shared.h"

#include "lock/locked_path.h"
#include "platform/context.h"
#include "platform/text/system_text.h"

namespace lock {

std::optional<std::string> StoredForm(const std::string& password) {
  return platform::ToCodePage936(password);
}

bool IsLockedFolder(platform::Files& files, const std::string& locked) {
  return EndsInDot(locked) && HasPlainLastName(RestoredPath(locked)) &&
         FitsMaxPath(PasswordFileOfLocked(locked)) &&
         IsDirectory(files.Attributes(LockedFolder(locked)));
}

void ExitIfAsked(Context& ctx) {
  if (!ctx.ui.Checked(control::kExitAfterSuccess)) return;
  ctx.interaction.Pause(2500);
  ctx.ui.Close();
}

}  // namespace lock
