#include "lock/lock.h"

#include <optional>

#include "lock/claim.h"
#include "lock/folder_checks.h"
#include "lock/locked_path.h"
#include "lock/password_file.h"
#include "lock/stored_password.h"
#include "platform/system/files.h"
#include "platform/text/text.h"

namespace lock {

namespace {

using platform::system::Entry;
using platform::system::NewFile;
using platform::system::Presence;

// Where writing the password file inside the folder got to, and what undoing
// it takes.
struct Written {
  LockOutcome outcome;         // Locked: written whole and on the disk
  bool created = false;        // a file of ours, to be deleted
  bool replacedEmpty = false;  // the folder's own empty mm.dat, to be emptied again
};

// Creating mm.dat only where none exists asks the folder once whether it
// holds one: a lookup of a missing name costs a read of the whole folder on
// a file system with case-insensitive names.
Written WritePasswordInside(platform::system::Files& files, const std::string& passwordFile,
                            const std::string& password) {
  switch (files.WriteNew(passwordFile, password)) {
    case NewFile::Written:
      return {LockOutcome::Locked, true};
    case NewFile::WriteFailed:
      return {LockOutcome::WriteFailed, true};
    case NewFile::NotCreated:
      return {LockOutcome::WriteFailed};
    case NewFile::Exists:
      break;
  }
  const platform::system::Sized size = files.FileSize(passwordFile);
  if (size.presence == Presence::Unknown) return {LockOutcome::Unconfirmed};
  // A file of the folder's own is never overwritten, nor a link, even to an
  // empty file; a folder of that name cannot be written.
  if ((size.presence == Presence::There && size.bytes > 0) || files.IsLink(passwordFile)) {
    return {LockOutcome::HoldsPasswordFile};
  }
  if (size.presence != Presence::There) return {LockOutcome::WriteFailed};
  // An empty one of its own may be replaced, and is emptied again on failure.
  const bool written = WritePasswordFile(files, passwordFile, password);
  return {written ? LockOutcome::Locked : LockOutcome::WriteFailed, false, true};
}

// Takes back what WritePasswordInside wrote. Whether anything of it is left,
// as the disk shows it: Absent when nothing is.
Presence Undo(platform::system::Files& files, const std::string& passwordFile, const Written& written) {
  if (written.created) return DeletePasswordFile(files, passwordFile);
  if (!written.replacedEmpty) return Presence::Absent;
  platform::system::Sized size = files.FileSize(passwordFile);
  if (size.presence == Presence::There && size.bytes == 0) return Presence::Absent;
  if (!files.WriteAll(passwordFile, "")) return Presence::There;
  size = files.FileSize(passwordFile);
  if (size.presence == Presence::Unknown) return Presence::Unknown;
  return size.presence == Presence::There && size.bytes > 0 ? Presence::There : Presence::Absent;
}

// What the rename came to.
enum class Renamed { Ours, No, Unknown, Unchecked };

// Renames the folder to its locked name. What the disk shows decides, not
// what the rename answered: a rename can report failure though the name did
// change (Wine's server renames, then a lookup after it fails; an SMB share
// can do the same), and it can report success for a folder that another copy
// of the program locked meanwhile under its own password (having taken our
// new mm.dat for the folder's own empty one), which Wine then "renames" onto
// itself. The lock is ours only when the locked folder holds our password.
// A failed look-up decides nothing: a locked twin "name." may stand beside
// a folder that is still open.
Renamed Rename(platform::system::Files& files, const UnlockedPath& folder, const std::string& password) {
  if (!files.Move(folder.Text(), LockTarget(folder))) {
    const Presence open = files.Attributes(folder.Text()).presence;
    if (open != Presence::Absent) return open == Presence::There ? Renamed::No : Renamed::Unknown;
    const Entry locked = files.Attributes(LockTarget(folder));
    if (locked.presence == Presence::Unknown) return Renamed::Unknown;
    if (!IsDirectory(locked)) return Renamed::No;
  }
  const std::optional<std::string> stored = ReadPasswordFile(files, LockedPasswordFile(folder));
  if (!stored) return Renamed::Unchecked;
  return platform::text::Equal(*stored, password) ? Renamed::Ours : Renamed::No;
}

// Takes back what was written, and says what the user is to be told.
LockOutcome Undone(platform::system::Files& files, const std::string& passwordFile, const Written& written) {
  switch (Undo(files, passwordFile, written)) {
    case Presence::Absent:
      return written.outcome;
    case Presence::There:
      return LockOutcome::PasswordFileLeft;
    case Presence::Unknown:
      break;
  }
  return LockOutcome::PasswordFileUnconfirmed;
}

LockOutcome LockOnDisk(platform::system::Files& files, const UnlockedPath& folder,
                       const std::string& password) {
  // Every path formed below must fit, or the rename could succeed where the
  // password file cannot be reached.
  if (!HasPlainLastName(folder.Text()) || !FitsMaxPath(LockedPasswordFile(folder))) return LockOutcome::NotLockable;
  const Entry entry = files.Attributes(folder.Text());
  if (entry.presence == Presence::Unknown) return LockOutcome::Unconfirmed;
  if (!IsDirectory(entry)) return LockOutcome::NotLockable;
  if (IsLinkedFolder(entry)) return LockOutcome::Linked;

  // The password goes to the disk before the rename: a folder cut off
  // between the two is still open, and never locked without its password.
  const std::string passwordFile = PasswordFileIn(folder.Text());
  Written written = WritePasswordInside(files, passwordFile, password);
  if (written.outcome == LockOutcome::HoldsPasswordFile || written.outcome == LockOutcome::Unconfirmed) {
    return written.outcome;
  }
  if (written.outcome == LockOutcome::Locked && !files.Flush(passwordFile)) written.outcome = LockOutcome::WriteFailed;
  if (written.outcome == LockOutcome::Locked) {
    switch (Rename(files, folder, password)) {
      case Renamed::Ours:
        return LockOutcome::Locked;
      case Renamed::Unknown:
        return LockOutcome::RenameUnconfirmed;
      case Renamed::Unchecked:
        return LockOutcome::LockedUnconfirmed;
      case Renamed::No:
        written.outcome = LockOutcome::NotLockable;
        break;
    }
  }
  return Undone(files, passwordFile, written);
}

}  // namespace

LockOutcome Lock(platform::system::Files& files, const std::string& folder, const std::string& password,
                 const std::string& confirmation) {
  if (!platform::text::Equal(password, confirmation)) return LockOutcome::PasswordsDiffer;
  if (platform::text::Equal(password, "")) return LockOutcome::NoPassword;
  const std::optional<std::string> stored = StorableForm(password);
  if (!stored) return LockOutcome::UnstorablePassword;
  // Under the claim no other copy's unlock finishes the password file
  // written before the rename, and no other lock writes its own.
  const platform::system::FolderClaim claim = ClaimFirst(files, {folder});
  if (const auto refused = Refusal(claim, LockOutcome::InUse, LockOutcome::NotClaimable, LockOutcome::NotLockable)) {
    return *refused;
  }
  return LockOnDisk(files, UnlockedPath(folder), *stored);
}

}  // namespace lock
