#include "app/unlock_tab.h"

#include "app/controls.h"
#include "app/settings_tab.h"
#include "app/texts.h"
#include "lock/change_password.h"
#include "lock/locked_path.h"
#include "lock/unlock.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace app {

void UnlockTab::Show(const std::string& locked) {
  ctx_.ui.SetCurrentTab(control::Index(control::Tab::Unlock));
  Present(locked, platform::text::Join({"请为路径 ", locked, "  文件夹输入解密密码"}));
  ctx_.ui.SetFocus(control::kUnlockPassword);
}

void UnlockTab::Run() {
  using lock::UnlockOutcome;
  const lock::Unlocked result = lock::Unlock(ctx_.files, held(), ctx_.ui.Text(control::kUnlockPassword));
  switch (result.outcome) {
    case UnlockOutcome::Unlocked:
      ShowUnlocked(result.restored, nullptr);
      return;
    case UnlockOutcome::UnlockedPasswordFileLeft:
      // The folder is open again, but its password still lies in it in plain text.
      ShowUnlocked(result.restored, "解密成功,但未能删除密码文件 mm.dat,请手动删除");
      return;
    case UnlockOutcome::UnlockedPasswordFileUnconfirmed:
      ShowUnlocked(result.restored, "解密成功,但无法确认密码文件 mm.dat 是否已删除,请查看,如仍在请手动删除");
      return;
    case UnlockOutcome::Linked:
      ctx_.interaction.ShowMessage(kLinkedFolder, kNotice, platform::ui::Icon::Information);
      return;
    case UnlockOutcome::NotLocked:
      if (held().empty()) return ShowNoFolderChosen();
      ctx_.interaction.ShowMessage("请重新选择解密文件夹路径", kNoticeDots, platform::ui::Icon::Information);
      return;
    case UnlockOutcome::NotLockedFolder:
      // A dot in its path brought it here; the lock tab is where it belongs.
      ctx_.interaction.ShowMessage("该文件夹没有加密,可在加密页为它加密", kNoticeDots, platform::ui::Icon::Information);
      lockTab_.Show(result.restored);
      return;
    case UnlockOutcome::NotLockedHoldsPasswordFile:
      ctx_.interaction.ShowMessage(
          "该文件夹没有加密,其中已有文件 mm.dat,有此文件时不能加密,"
          "若本程序上次对它的加密或解密被中断,输入原密码解密即可恢复",
          kNoticeDots, platform::ui::Icon::Information);
      return;
    case UnlockOutcome::NoPasswordStored:
      ctx_.interaction.ShowMessage("该文件夹没有保存密码,上次加密未完成,请清空密码框后直接解密", kNoticeDots,
                                   platform::ui::Icon::Information);
      return;
    case UnlockOutcome::PasswordFileUnreadable:
      ctx_.interaction.ShowMessage(kUnreadablePasswordFile, kNotice, platform::ui::Icon::Warning);
      return;
    case UnlockOutcome::WrongPassword:
      // Perhaps the password of a change that never took effect.
      ctx_.interaction.ShowMessage(
          lock::HoldsChangeLeftover(ctx_.files, lock::LockedFolder(lock::LockedPath(held())))
              ? platform::text::Join({"请检查您输入的密码是否正确\r\n\r\n", kChangeLeftoverLocked})
              : std::string("请检查您输入的密码是否正确"),
          kNoticeDots, platform::ui::Icon::Information);
      return;
    case UnlockOutcome::RenameFailed:
      ctx_.interaction.ShowMessage("解密失败,文件夹可能正在使用", kNotice, platform::ui::Icon::Warning);
      ctx_.ui.SetText(control::kUnlockPrompt, platform::text::Join({"路径  ", held(), "  解密失败"}));
      return;
    case UnlockOutcome::Unconfirmed:
      ctx_.interaction.ShowMessage(kUnconfirmed, kNotice, platform::ui::Icon::Warning);
      return;
    case UnlockOutcome::RenameUnconfirmed:
      // Still locked, or open with its password in it: nothing was deleted.
      ctx_.interaction.ShowMessage(
          "无法确认文件夹是否已解密,未做其他改动,若它已在原路径打开,请手动删除其中的密码文件 mm.dat", kNotice,
          platform::ui::Icon::Warning);
      return;
    case UnlockOutcome::InUse:
      ctx_.interaction.ShowMessage(kFolderInUse, kNotice, platform::ui::Icon::Warning);
      return;
    case UnlockOutcome::NotClaimable:
      ctx_.interaction.ShowMessage(kFolderClaimUnknown, kNotice, platform::ui::Icon::Warning);
      return;
  }
}

void UnlockTab::ShowUnlocked(const std::string& restored, const char* warning) {
  ctx_.ui.SetText(control::kUnlockPrompt, platform::text::Join({"已经为路径 ", held(), " 解密成功"}));
  if (warning) ctx_.interaction.ShowMessage(warning, kNotice, platform::ui::Icon::Warning);
  // A password in plain text, now in the open folder.
  if (lock::HoldsChangeLeftover(ctx_.files, restored)) {
    ctx_.interaction.ShowMessage(kChangeLeftoverOpened, kNotice, platform::ui::Icon::Warning);
  }
  if (ctx_.ui.Checked(control::kOpenAfterUnlock)) ctx_.interaction.OpenFolder(restored);
  ctx_.ui.SetText(control::kUnlockPassword, "");
  Hold("");
  lockTab_.Clear();
  ExitIfAsked(ctx_);
}

}  // namespace app
