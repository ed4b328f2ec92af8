#include "lock/change_password.h"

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

// The new password goes to a file of its own in the locked folder first and
// then replaces mm.dat in one move, so a failure at any step leaves the old
// password in place (WriteWhole). Where a cut-off change left its file, the
// next name ("mm1.tm~") is longer and may not fit: it is not created, and the
// change fails as a refused write does.
bool ReplacePasswordFile(platform::system::Files& files, const LockedPath& locked, const std::string& password) {
  const std::string_view name(kChangeLeftover);
  const size_t dot = name.find('.');
  return platform::system::WriteWhole(files, PasswordFileOfLocked(locked), password,
                                      platform::text::Join({LockedFolder(locked), name.substr(0, dot)}),
                                      name.substr(dot));
}

}  // namespace

bool HoldsChangeLeftover(platform::system::Files& files, const std::string& folder) {
  if (folder.empty()) return false;
  const bool separated = folder.back() == '\\';
  return files.FileSize(platform::text::Join({folder, separated ? "" : "\\", kChangeLeftover})).presence ==
         platform::system::Presence::There;
}

ChangeOutcome ChangePassword(platform::system::Files& files, const std::string& lockedText, const std::string& old,
                             const std::string& fresh) {
  const LockedPath locked(lockedText);
  // Two changes at once would each check the old password and each replace
  // mm.dat: under the claim the second checks the first one's new password.
  const platform::system::FolderClaim claim =
      lockedText.empty() ? platform::system::FolderClaim() : ClaimFirst(files, {LockedFolder(locked)});
  if (const auto refused = Refusal(claim, ChangeOutcome::InUse, ChangeOutcome::NotClaimable, ChangeOutcome::NotLocked)) {
    return *refused;
  }
  switch (CheckLockedPath(files, locked)) {
    case LockedFolderCheck::Linked:
      return ChangeOutcome::Linked;
    case LockedFolderCheck::NotLocked:
      return ChangeOutcome::NotLocked;
    case LockedFolderCheck::Unknown:
      return ChangeOutcome::Unconfirmed;
    case LockedFolderCheck::Accepted:
      break;
  }
  const std::optional<std::string> stored = ReadPasswordFile(files, PasswordFileOfLocked(locked));
  if (!stored) return ChangeOutcome::PasswordFileUnreadable;
  const std::optional<std::string> oldStored = StoredForm(old);
  if (!oldStored || !platform::text::Equal(*oldStored, *stored)) return ChangeOutcome::WrongOldPassword;
  if (platform::text::Equal(fresh, old)) return ChangeOutcome::SamePassword;
  const std::optional<std::string> newStored = StorableForm(fresh);
  if (!newStored) return ChangeOutcome::UnstorablePassword;
  if (ReplacePasswordFile(files, locked, *newStored)) return ChangeOutcome::Changed;
  // A move can report failure though it was made (Wine's server moves, then
  // a lookup after it fails): the file on disk says which password holds.
  const std::optional<std::string> now = ReadPasswordFile(files, PasswordFileOfLocked(locked));
  if (!now) return ChangeOutcome::WriteUnconfirmed;
  return *now == *newStored ? ChangeOutcome::Changed : ChangeOutcome::WriteFailed;
}

}  // namespace lock
