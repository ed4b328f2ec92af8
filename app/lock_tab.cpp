/*
 * Runs the lock tab. Show makes the tab current, holds the routed folder with its prompt and moves
 * the focus to the password box. Run reads both password boxes and hands them, with the held
 * folder, to lock::Lock. It then turns each LockOutcome into a message box, and for some outcomes
 * into new prompt text. The folder is kept by FolderTab, so Run acts on whatever was last held.
 */
#include "app/lock_tab.h"

#include "app/controls.h"
#include "app/settings_tab.h"
#include "app/tab_list.h"
#include "app/texts.h"
#include "lock/lock.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace app {
namespace {

// Shown for both PasswordsDiffer and NoPassword, so an empty password and a mismatch read alike,
// and the typed text stays in the boxes.
constexpr Message kPasswordsDiffer = {"请检查您输入的密码是否有误", kNoticeDots, Icon::Information};
// Shown alone rather than through ReportFailure, so the prompt keeps the folder and the passwords
// stay typed.
constexpr Message kHoldsPasswordFile = {"文件夹内已有文件 mm.dat,为免覆盖它,未进行加密", kNotice, Icon::Warning};
// The failures below also leave "failed" in the prompt box.
constexpr Message kNotLockable = {"加密失败,原路径可能不存在", kNotice, Icon::Warning};
constexpr Message kWriteFailed = {"加密失败,无法写入密码文件", kNotice, Icon::Warning};
// The folder is open, with the password in it in plain text.
constexpr Message kPasswordFileLeft = {"加密失败,且未能删除文件夹内的密码文件 mm.dat,请手动删除", kNotice,
                                       Icon::Warning};
// Goes through ReportFailure, as kPasswordFileLeft does, so the prompt marks the path as failed
// and both boxes are emptied.
constexpr Message kPasswordFileUnconfirmed = {
    "加密失败,且无法确认文件夹内的密码文件 mm.dat 是否已删除,请查看,如仍在请手动删除", kNotice, Icon::Warning};
// Open with the password in plain text, or locked: only the user can look.
constexpr Message kRenameUnconfirmed = {
    "无法确认文件夹是否已加密,若它仍在原路径,则未加密,请删除其中的密码文件 mm.dat,"
    "若已不在,则已用所输密码加密",
    kNotice, Icon::Warning};
// Locked, though not confirmed to be under the password typed.
constexpr Message kLockedUnconfirmed = {
    "文件夹已加密,但未能读回密码文件核对密码,如需确认,可在解密页用所输密码解密后重新加密", kNotice, Icon::Warning};

}  // namespace

void LockTab::Show(const std::string& folder) {
  ctx_.ui.SetCurrentTab(IndexOf(kLockTab));
  Present(folder, platform::text::Join({"请为路径 ", folder, "  文件夹输入加密密码"}));
  ctx_.ui.SetFocus(control::kLockPassword);
}

// With the held folder empty, a later Run whose lock reports NotLockable shows the no-folder
// notice instead of a failure for an empty path.
void LockTab::Clear() {
  Hold("");
  ctx_.ui.SetText(control::kLockPrompt, "");
}

// Used by the outcomes where an attempt left the folder unlocked. The message comes first, then
// the prompt names the held path as failed and both boxes are emptied for a fresh try.
void LockTab::ReportFailure(const Message& message) {
  ShowMessage(ctx_.interaction, message);
  ctx_.ui.SetText(control::kLockPrompt, platform::text::Join({"路径  ", held(), "  加密失败"}));
  ctx_.ui.SetText(control::kLockPassword, "");
  ctx_.ui.SetText(control::kLockConfirm, "");
}

void LockTab::Run() {
  using lock::LockOutcome;
  const std::string password = ctx_.ui.Text(control::kLockPassword);
  const std::string confirmation = ctx_.ui.Text(control::kLockConfirm);
  switch (lock::Lock(ctx_.files, held(), password, confirmation)) {
    case LockOutcome::Locked:
      ctx_.ui.SetText(control::kLockPrompt, platform::text::Join({"已经为路径  ", held(), "  加密成功"}));
      // On success the boxes are emptied and the focus leaves them before ExitIfAsked, which may
      // pause and close the window.
      ctx_.ui.SetText(control::kLockPassword, "");
      ctx_.ui.SetText(control::kLockConfirm, "");
      ctx_.ui.SetFocus(nullptr);
      ExitIfAsked(ctx_);
      return;
    case LockOutcome::PasswordsDiffer:
    case LockOutcome::NoPassword:
      ShowMessage(ctx_.interaction, kPasswordsDiffer);
      return;
    case LockOutcome::UnstorablePassword:
      ShowMessage(ctx_.interaction, kUnstorablePassword);
      return;
    case LockOutcome::NotLockable:
      if (held().empty()) return ShowNoFolderChosen();
      ReportFailure(kNotLockable);
      return;
    case LockOutcome::Linked:
      ShowMessage(ctx_.interaction, kLinkedFolder);
      return;
    case LockOutcome::HoldsPasswordFile:
      ShowMessage(ctx_.interaction, kHoldsPasswordFile);
      return;
    case LockOutcome::WriteFailed:
      ReportFailure(kWriteFailed);
      return;
    case LockOutcome::PasswordFileLeft:
      ReportFailure(kPasswordFileLeft);
      return;
    case LockOutcome::Unconfirmed:
      ShowMessage(ctx_.interaction, kUnconfirmed);
      return;
    case LockOutcome::RenameUnconfirmed:
      ShowMessage(ctx_.interaction, kRenameUnconfirmed);
      return;
    // Locked but unchecked: the boxes are emptied as on success, but the prompt says the check
    // failed and ExitIfAsked does not run.
    case LockOutcome::LockedUnconfirmed:
      ShowMessage(ctx_.interaction, kLockedUnconfirmed);
      ctx_.ui.SetText(control::kLockPrompt, platform::text::Join({"路径  ", held(), "  已加密,未能核对密码"}));
      ctx_.ui.SetText(control::kLockPassword, "");
      ctx_.ui.SetText(control::kLockConfirm, "");
      return;
    case LockOutcome::PasswordFileUnconfirmed:
      ReportFailure(kPasswordFileUnconfirmed);
      return;
    case LockOutcome::InUse:
      ShowMessage(ctx_.interaction, kFolderInUse);
      return;
    case LockOutcome::NotClaimable:
      ShowMessage(ctx_.interaction, kFolderClaimUnknown);
      return;
  }
}

}  // namespace app
