#include "lock/locked_path.h"
#include "lock/operations.h"
#include "lock/password_file.h"
#include "lock/shared.h"
#include "platform/context.h"
#include "platform/text/text.h"

namespace lock {

void UnlockFolder(Context& ctx) {
  const std::string locked = ctx.ui.Text(control::kUnlockPath);
  if (!AcceptLockedPath(ctx, locked, "请重新选择解密文件夹路径")) return;
  const std::string stored = ReadStoredPassword(ctx.files, PasswordFileOfLocked(locked));
  // A password that cannot be stored cannot have been stored either.
  const std::optional<std::string> typed = StoredForm(ctx.ui.Text(control::kUnlockPassword));
  if (!typed || !text::Equal(*typed, stored)) {
    ctx.interaction.ShowMessage("请检查您输入的密码是否正确", kNoticeDots, ui::Icon::Information);
    return;
  }
  const std::string restored = RestoredPath(locked);
  if (!ctx.files.Move(LockedFolder(locked), restored)) {
    // Still locked, and whatever now stands at the restored path is not ours.
    ctx.interaction.ShowMessage("解密失败,文件夹可能正在使用", kNotice, ui::Icon::Warning);
    ctx.ui.SetText(control::kUnlockPrompt, text::Join({"路径  ", locked, "  解密失败"}));
    return;
  }
  const bool passwordGone = DeletePasswordFile(ctx.files, PasswordFileIn(restored));
  ctx.ui.SetText(control::kUnlockPrompt, text::Join({"已经为路径 ", locked, " 解密成功"}));
  if (!passwordGone) {
    // The folder is open again, but its password still lies in it in plain text.
    ctx.interaction.ShowMessage("解密成功,但未能删除密码文件 mm.dat,请手动删除", kNotice, ui::Icon::Warning);
  }
  if (ctx.ui.Checked(control::kOpenAfterUnlock)) ctx.interaction.OpenFolder(restored);
  ctx.ui.SetText(control::kUnlockPassword, "");
  ctx.ui.SetText(control::kUnlockPath, "");
  ctx.ui.SetText(control::kLockPath, "");
  ctx.ui.SetText(control::kLockPrompt, "");
  ExitIfAsked(ctx);
}

}  // namespace lock
