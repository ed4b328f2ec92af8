#include "app/change_tab.h"

#include "app/controls.h"
#include "app/texts.h"
#include "lock/change_password.h"
#include "lock/locked_path.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace app {

void ChangeTab::Show(const std::string& locked) {
  Present(locked, platform::text::Join({"请输入 ", locked, " 的原始密码和新密码完成改密工作"}));
  // As the other tabs do once a folder is chosen: the first box to type into.
  ctx_.ui.SetFocus(control::kChangeOld);
}

void ChangeTab::Run() {
  using lock::ChangeOutcome;
  const std::string old = ctx_.ui.Text(control::kChangeOld);
  const std::string fresh = ctx_.ui.Text(control::kChangeNew);
  switch (lock::ChangePassword(ctx_.files, held(), old, fresh)) {
    case ChangeOutcome::Changed:
      ctx_.ui.SetText(control::kChangePrompt, platform::text::Join({"已经为 ", held(), " 文件夹更改密码成功"}));
      ctx_.ui.SetText(control::kChangeOld, "");
      ctx_.ui.SetText(control::kChangeNew, "");
      if (lock::HoldsChangeLeftover(ctx_.files, lock::LockedFolder(lock::LockedPath(held())))) {
        ctx_.interaction.ShowMessage(kChangeLeftoverStays, kNotice, platform::ui::Icon::Information);
      }
      return;
    case ChangeOutcome::Linked:
      ctx_.interaction.ShowMessage(kLinkedFolder, kNotice, platform::ui::Icon::Information);
      return;
    case ChangeOutcome::NotLocked:
      if (held().empty()) return ShowNoFolderChosen();
      ctx_.interaction.ShowMessage("请重新选择改密文件夹路径", kNoticeDots, platform::ui::Icon::Information);
      return;
    case ChangeOutcome::PasswordFileUnreadable:
      ctx_.interaction.ShowMessage(kUnreadablePasswordFile, kNotice, platform::ui::Icon::Warning);
      return;
    case ChangeOutcome::WrongOldPassword:
    case ChangeOutcome::SamePassword:
      ctx_.interaction.ShowMessage(
          lock::HoldsChangeLeftover(ctx_.files, lock::LockedFolder(lock::LockedPath(held())))
              ? platform::text::Join({"可能密码不正确,或新密码与旧密码相同\r\n\r\n", kChangeLeftoverLocked})
              : std::string("可能密码不正确,或新密码与旧密码相同"),
          kNoticeDots, platform::ui::Icon::Information);
      return;
    case ChangeOutcome::UnstorablePassword:
      ctx_.interaction.ShowMessage(kUnstorablePassword, kNoticeDots, platform::ui::Icon::Information);
      return;
    case ChangeOutcome::WriteFailed:
      ctx_.interaction.ShowMessage("改密失败,无法写入密码文件", kNotice, platform::ui::Icon::Warning);
      ctx_.ui.SetText(control::kChangePrompt, platform::text::Join({"路径  ", held(), "  改密失败"}));
      return;
    case ChangeOutcome::Unconfirmed:
      ctx_.interaction.ShowMessage(kUnconfirmed, kNotice, platform::ui::Icon::Warning);
      return;
    case ChangeOutcome::WriteUnconfirmed:
      // The move may have been made: the new password may be the one that opens it.
      ctx_.interaction.ShowMessage("无法确认新密码是否已写入,请先用新密码解密,不成功再用原密码", kNotice,
                                   platform::ui::Icon::Warning);
      return;
    case ChangeOutcome::InUse:
      ctx_.interaction.ShowMessage(kFolderInUse, kNotice, platform::ui::Icon::Warning);
      return;
    case ChangeOutcome::NotClaimable:
      ctx_.interaction.ShowMessage(kFolderClaimUnknown, kNotice, platform::ui::Icon::Warning);
      return;
  }
}

}  // namespace app
