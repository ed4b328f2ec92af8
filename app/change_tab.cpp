/*
 * Runs the change-password tab. Show holds a locked path chosen by the browse button and asks for
 * both passwords. Run reads the two boxes and hands them, with the held path, to
 * lock::ChangePassword, then turns each outcome into a message or new prompt text. The change acts
 * on the held path, never on what the disabled path box shows.
 */
#include "app/change_tab.h"

#include "app/controls.h"
#include "app/texts.h"
#include "lock/change_password.h"
#include "lock/locked_path.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace app {
namespace {

constexpr Message kChooseAgain = {"请重新选择改密文件夹路径", kNoticeDots, Icon::Information};
constexpr Message kWrongOrSame = {"可能密码不正确,或新密码与旧密码相同", kNoticeDots, Icon::Information};
constexpr Message kWriteFailed = {"改密失败,无法写入密码文件", kNotice, Icon::Warning};
// The move may have been made: the new password may be the one that opens it.
constexpr Message kWriteUnconfirmed = {"无法确认新密码是否已写入,请先用新密码解密,不成功再用原密码", kNotice,
                                       Icon::Warning};

}  // namespace

void ChangeTab::Show(const std::string& locked) {
  Present(locked, platform::text::Join({"请输入 ", locked, " 的原始密码和新密码完成改密工作"}));
  // As the other tabs do once a folder is chosen: the first box to type into.
  ctx_.ui.SetFocus(control::kChangeOld);
}

void ChangeTab::Run() {
  using lock::ChangeOutcome;
  const std::string old = ctx_.ui.Text(control::kChangeOld);
  const std::string fresh = ctx_.ui.Text(control::kChangeNew);
  // No check for an empty held path comes first; the NotLocked case below tells that case apart.
  switch (lock::ChangePassword(ctx_.files, held(), old, fresh)) {
    case ChangeOutcome::Changed:
      ctx_.ui.SetText(control::kChangePrompt, platform::text::Join({"已经为 ", held(), " 文件夹更改密码成功"}));
      // Both password boxes are cleared only on success, so a failed attempt keeps what was typed
      // for another try.
      ctx_.ui.SetText(control::kChangeOld, "");
      ctx_.ui.SetText(control::kChangeNew, "");
      // Even after a successful change, a leftover of it may remain in the locked folder, and the
      // user is told of it.
      if (lock::HoldsChangeLeftover(ctx_.files, lock::LockedFolder(lock::LockedPath(held())))) {
        ShowMessage(ctx_.interaction, kChangeLeftoverStays);
      }
      return;
    case ChangeOutcome::Linked:
      ShowMessage(ctx_.interaction, kLinkedFolder);
      return;
    case ChangeOutcome::NotLocked:
      // With nothing held there was no folder to change, so the no-folder message is shown instead
      // of asking to choose again.
      if (held().empty()) return ShowNoFolderChosen();
      ShowMessage(ctx_.interaction, kChooseAgain);
      return;
    case ChangeOutcome::PasswordFileUnreadable:
      ShowMessage(ctx_.interaction, kUnreadablePasswordFile);
      return;
    case ChangeOutcome::WrongOldPassword:
    case ChangeOutcome::SamePassword:
      // Perhaps the password of a change that never took effect.
      ShowMessage(ctx_.interaction, kWrongOrSame,
                  lock::HoldsChangeLeftover(ctx_.files, lock::LockedFolder(lock::LockedPath(held())))
                      ? kChangeLeftoverLocked
                      : "");
      return;
    case ChangeOutcome::UnstorablePassword:
      ShowMessage(ctx_.interaction, kUnstorablePassword);
      return;
    case ChangeOutcome::WriteFailed:
      ShowMessage(ctx_.interaction, kWriteFailed);
      // The prompt names the held path with the failure; the path stays held, so the button can be
      // pressed again.
      ctx_.ui.SetText(control::kChangePrompt, platform::text::Join({"路径  ", held(), "  改密失败"}));
      return;
    case ChangeOutcome::Unconfirmed:
      ShowMessage(ctx_.interaction, kUnconfirmed);
      return;
    case ChangeOutcome::WriteUnconfirmed:
      ShowMessage(ctx_.interaction, kWriteUnconfirmed);
      return;
    case ChangeOutcome::InUse:
      ShowMessage(ctx_.interaction, kFolderInUse);
      return;
    case ChangeOutcome::NotClaimable:
      ShowMessage(ctx_.interaction, kFolderClaimUnknown);
      return;
  }
}

}  // namespace app
