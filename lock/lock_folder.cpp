#include <optional>

#include "lock/locked_path.h"
#include "lock/operations.h"
#include "lock/password_file.h"
#include "lock/shared.h"
#include "platform/context.h"
#include "platform/text/text.h"

namespace lock {

namespace {

enum class LockOutcome {
  Locked,
  NotLockable,        // not a plain folder, too long a path, or the rename failed
  Linked,             // the folder is a symbolic link or a junction
  HoldsPasswordFile,  // an mm.dat of the folder's own would be overwritten
  HoldsPasswordFileLocked,  // ... and the rename back failed
  WriteFailed,        // the password file failed; the folder is back at its path
  WriteFailedLocked,  // ... and the rename back failed too
};

LockOutcome LockOnDisk(platform::Files& files, const std::string& folder,
                       const std::string& password) {
  // Every path formed below must fit, or the rename could succeed where the
  // password file cannot be written.
  if (!HasPlainLastName(folder) || !FitsMaxPath(LockedPasswordFile(folder))) return LockOutcome::NotLockable;
  const uint32_t attributes = files.Attributes(folder);
  if (!IsDirectory(attributes)) return LockOutcome::NotLockable;
  if (IsLinkedFolder(attributes)) return LockOutcome::Linked;
  const std::string target = LockTarget(folder);
  if (!files.Move(folder, target)) return LockOutcome::NotLockable;
  const std::string passwordFile = LockedPasswordFile(folder);

  // Creating mm.dat only where none exists asks the folder once whether it
  // holds one: a lookup of a missing name costs a read of the whole folder on
  // a file system with case-insensitive names.
  bool ownFile = false;
  bool created = false;
  switch (files.WriteNew(passwordFile, password)) {
    case platform::NewFile::Written:
      return LockOutcome::Locked;
    case platform::NewFile::Exists: {
      const std::optional<uint64_t> size = files.FileSize(passwordFile);
      // A link, even to an empty file, is never written through.
      if ((size && *size > 0) || files.IsLink(passwordFile)) {
        // A file of the folder's own: never overwritten, the folder goes back.
        return files.Move(target, folder) ? LockOutcome::HoldsPasswordFile
                                          : LockOutcome::HoldsPasswordFileLocked;
      }
      // An empty one of its own may be replaced, and is put back on failure.
      ownFile = size.has_value();
      if (ownFile && WritePasswordFile(files, passwordFile, password)) return LockOutcome::Locked;
      break;
    }
    case platform::NewFile::WriteFailed:
      created = true;
      break;
    case platform::NewFile::NotCreated:
      break;
  }

  // Never leave a folder locked under a password nobody typed: put back the
  // empty mm.dat it had, or remove what was written, and rename it back.
  if (ownFile) {
    files.WriteAll(passwordFile, "");
  } else if (created) {
    files.Delete(passwordFile);
  }
  return files.Move(target, folder) ? LockOutcome::WriteFailed : LockOutcome::WriteFailedLocked;
}

void ReportFailure(Context& ctx, const std::string& folder, const char* message) {
  ctx.interaction.ShowMessage(message, kNotice, ui::Icon::Warning);
  ctx.ui.SetText(control::kLockPrompt, text::Join({"路径  ", folder, "  加密失败"}));
  ctx.ui.SetText(control::kLockPassword, "");
  ctx.ui.SetText(control::kLockConfirm, "");
}

}  // namespace

void LockFolder(Context& ctx) {
  const std::string password = ctx.ui.Text(control::kLockPassword);
  const std::string confirmation = ctx.ui.Text(control::kLockConfirm);
  if (!text::Equal(password, confirmation) || text::Equal(password, "")) {
    ctx.interaction.ShowMessage("请检查您输入的密码是否有误", kNoticeDots, ui::Icon::Information);
    return;
  }
  const std::optional<std::string> stored = StorableForm(password);
  if (!stored) {
    ctx.interaction.ShowMessage(kUnstorablePassword, kNoticeDots, ui::Icon::Information);
    return;
  }
  const std::string folder = ctx.ui.Text(control::kLockPath);
  switch (LockOnDisk(ctx.files, folder, *stored)) {
    case LockOutcome::Locked:
      ctx.ui.SetText(control::kLockPrompt, text::Join({"已经为路径  ", folder, "  加密成功"}));
      ctx.ui.SetText(control::kLockPassword, "");
      ctx.ui.SetText(control::kLockConfirm, "");
      ctx.ui.SetFocus(nullptr);
      ExitIfAsked(ctx);
      return;
    case LockOutcome::NotLockable:
      ReportFailure(ctx, folder, "加密失败,原路径可能不存在");
      return;
    case LockOutcome::Linked:
      ctx.interaction.ShowMessage(kLinkedFolder, kNotice, ui::Icon::Information);
      return;
    case LockOutcome::HoldsPasswordFile:
      ctx.interaction.ShowMessage("文件夹内已有文件 mm.dat,为免覆盖它,未进行加密", kNotice,
                                  ui::Icon::Warning);
      return;
    case LockOutcome::HoldsPasswordFileLocked:
      ReportFailure(ctx, folder, "加密失败,文件夹内已有文件 mm.dat,且文件夹未能恢复原名");
      return;
    case LockOutcome::WriteFailed:
      ReportFailure(ctx, folder, "加密失败,无法写入密码文件");
      return;
    case LockOutcome::WriteFailedLocked:
      ReportFailure(ctx, folder, "加密失败,无法写入密码文件,且文件夹未能恢复原名,可用空密码解密");
      return;
  }
}

}  // namespace lock
