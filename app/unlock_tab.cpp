/*
 * Drives the unlock tab on top of FolderTab's held path. Show brings the tab forward with a routed
 * locked path. Run passes the held path and the typed password to lock::Unlock and turns each
 * outcome into a message, a prompt text or a hand-off to the lock tab. ShowUnlocked runs for the
 * three outcomes that reopened the folder; it alone drops the held path, so every other outcome
 * leaves the path in place for another try.
 */
#include "app/unlock_tab.h"

#include "app/controls.h"
#include "app/settings_tab.h"
#include "app/tab_list.h"
#include "app/texts.h"
#include "lock/change_password.h"
#include "lock/locked_path.h"
#include "lock/unlock.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace app {
namespace {

// Shown for NotLocked when a path is held; with none held, Run says no folder was chosen instead.
constexpr Message kChooseAgain = {"请重新选择解密文件夹路径", kNoticeDots, Icon::Information};
// A dot in its path brought it here; the lock tab is where it belongs.
constexpr Message kNotLockedFolder = {"该文件夹没有加密,可在加密页为它加密", kNoticeDots, Icon::Information};
constexpr Message kHoldsPasswordFile = {
    "该文件夹没有加密,其中已有文件 mm.dat,有此文件时不能加密,"
    "若本程序上次对它的加密或解密被中断,输入原密码解密即可恢复",
    kNoticeDots, Icon::Information};
constexpr Message kNoPasswordStored = {"该文件夹没有保存密码,上次加密未完成,请清空密码框后直接解密", kNoticeDots,
                                       Icon::Information};
constexpr Message kWrongPassword = {"请检查您输入的密码是否正确", kNoticeDots, Icon::Information};
constexpr Message kRenameFailed = {"解密失败,文件夹可能正在使用", kNotice, Icon::Warning};
// The folder is open again, but its password still lies in it in plain text.
constexpr Message kPasswordFileLeft = {"解密成功,但未能删除密码文件 mm.dat,请手动删除", kNotice, Icon::Warning};
constexpr Message kPasswordFileUnconfirmed = {
    "解密成功,但无法确认密码文件 mm.dat 是否已删除,请查看,如仍在请手动删除", kNotice, Icon::Warning};
// Still locked, or open with its password in it: nothing was deleted.
constexpr Message kRenameUnconfirmed = {
    "无法确认文件夹是否已解密,未做其他改动,若它已在原路径打开,请手动删除其中的密码文件 mm.dat", kNotice,
    Icon::Warning};

}  // namespace

void UnlockTab::Show(const std::string& locked) {
  // The index comes from the tab list, so it follows the tab's line in APP_TABS.
  ctx_.ui.SetCurrentTab(IndexOf(kUnlockTab));
  Present(locked, platform::text::Join({"请为路径 ", locked, "  文件夹输入解密密码"}));
  ctx_.ui.SetFocus(control::kUnlockPassword);
}

void UnlockTab::Run() {
  using lock::UnlockOutcome;
  // The password box's text goes in as typed; an empty held path is also passed and comes back
  // NotLocked.
  const lock::Unlocked result = lock::Unlock(ctx_.files, held(), ctx_.ui.Text(control::kUnlockPassword));
  switch (result.outcome) {
    case UnlockOutcome::Unlocked:
      ShowUnlocked(result.restored, nullptr);
      return;
    case UnlockOutcome::UnlockedPasswordFileLeft:
      ShowUnlocked(result.restored, &kPasswordFileLeft);
      return;
    case UnlockOutcome::UnlockedPasswordFileUnconfirmed:
      ShowUnlocked(result.restored, &kPasswordFileUnconfirmed);
      return;
    case UnlockOutcome::Linked:
      ShowMessage(ctx_.interaction, kLinkedFolder);
      return;
    case UnlockOutcome::NotLocked:
      // ShowNoFolderChosen returns void, so returning its call ends the case.
      if (held().empty()) return ShowNoFolderChosen();
      ShowMessage(ctx_.interaction, kChooseAgain);
      return;
    case UnlockOutcome::NotLockedFolder:
      ShowMessage(ctx_.interaction, kNotLockedFolder);
      // The folder is handed to the lock tab at result.restored; this tab keeps its own held path.
      lockTab_.Show(result.restored);
      return;
    case UnlockOutcome::NotLockedHoldsPasswordFile:
      ShowMessage(ctx_.interaction, kHoldsPasswordFile);
      return;
    case UnlockOutcome::NoPasswordStored:
      ShowMessage(ctx_.interaction, kNoPasswordStored);
      return;
    case UnlockOutcome::PasswordFileUnreadable:
      ShowMessage(ctx_.interaction, kUnreadablePasswordFile);
      return;
    case UnlockOutcome::WrongPassword:
      // Perhaps the password of a change that never took effect.
      ShowMessage(ctx_.interaction, kWrongPassword,
                  lock::HoldsChangeLeftover(ctx_.files, lock::LockedFolder(lock::LockedPath(held())))
                      ? kChangeLeftoverLocked
                      : "");
      return;
    case UnlockOutcome::RenameFailed:
      ShowMessage(ctx_.interaction, kRenameFailed);
      // The held path stays, so pressing the button again retries without a new choice.
      ctx_.ui.SetText(control::kUnlockPrompt, platform::text::Join({"路径  ", held(), "  解密失败"}));
      return;
    case UnlockOutcome::Unconfirmed:
      ShowMessage(ctx_.interaction, kUnconfirmed);
      return;
    case UnlockOutcome::RenameUnconfirmed:
      ShowMessage(ctx_.interaction, kRenameUnconfirmed);
      return;
    case UnlockOutcome::InUse:
      ShowMessage(ctx_.interaction, kFolderInUse);
      return;
    case UnlockOutcome::NotClaimable:
      ShowMessage(ctx_.interaction, kFolderClaimUnknown);
      return;
  }
}

void UnlockTab::ShowUnlocked(const std::string& restored, const Message* warning) {
  // The prompt names held() before Hold("") below empties it.
  ctx_.ui.SetText(control::kUnlockPrompt, platform::text::Join({"已经为路径 ", held(), " 解密成功"}));
  if (warning) ShowMessage(ctx_.interaction, *warning);
  // A password in plain text, now in the open folder.
  if (lock::HoldsChangeLeftover(ctx_.files, restored)) ShowMessage(ctx_.interaction, kChangeLeftoverOpened);
  // The folder opens only when the check box is ticked.
  if (ctx_.ui.Checked(control::kOpenAfterUnlock)) ctx_.interaction.OpenFolder(restored);
  ctx_.ui.SetText(control::kUnlockPassword, "");
  Hold("");
  lockTab_.Clear();
  // Comes after the password box, the held path and the lock tab are cleared, so they are reset
  // whatever it does.
  ExitIfAsked(ctx_);
}

}  // namespace app
