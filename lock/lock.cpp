#include "lock/lock.h"

#include <optional>

#include "lock/locked_path.h"
#include "lock/password_file.h"
#include "lock/shared.h"
#include "platform/system/files.h"
#include "platform/text/text.h"

namespace lock {

namespace {

LockOutcome LockOnDisk(platform::system::Files& files, const std::string& folder,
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
    case platform::system::NewFile::Written:
      return LockOutcome::Locked;
    case platform::system::NewFile::Exists: {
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
    case platform::system::NewFile::WriteFailed:
      created = true;
      break;
    case platform::system::NewFile::NotCreated:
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

}  // namespace

LockOutcome Lock(platform::system::Files& files, const std::string& folder, const std::string& password,
                 const std::string& confirmation) {
  if (!platform::text::Equal(password, confirmation)) return LockOutcome::PasswordsDiffer;
  if (platform::text::Equal(password, "")) return LockOutcome::NoPassword;
  const std::optional<std::string> stored = StorableForm(password);
  if (!stored) return LockOutcome::UnstorablePassword;
  return LockOnDisk(files, folder, *stored);
}

}  // namespace lock
