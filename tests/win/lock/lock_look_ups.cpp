// A look-up that fails is no answer. Each row fails one look-up of an
// operation (or a look-up and the call before it) as an I/O error, a
// refused or a shared entry make it fail, or has it answer "not there", and
// checks what the operation says and what it left on the disk: an unknown
// answer never ends in a success, a delete, a rename or the empty password.
#include "lock/change_password.h"
#include "lock/lock.h"
#include "lock/unlock.h"
#include "lock_fixture.h"

namespace locktest {
namespace {

using lock::ChangeOutcome;
using lock::LockOutcome;
using lock::UnlockOutcome;
using Call = FaultyFiles::Call;
using Fault = FaultyFiles::Fault;

// One call failed: its kind, which one of that kind (from 1; 0 every one),
// and how.
struct Failed {
  Call call;
  int nth;
  Fault fault = Fault::kFails;
};

class LookUpTest : public FolderTest {
 protected:
  void Arm(const std::vector<Failed>& faults) {
    files.Reset();
    for (const Failed& f : faults) files.Fail(f.call, f.nth, f.fault);
  }
  // The disk below the root: name to bytes, "<dir>" for a folder.
  std::map<std::string, std::string> Disk() const { return Tree(root.path()); }
};

// The lock looks its folder up (Attributes 1), writes mm.dat, renames, and
// on a failed rename looks the folder up again (Attributes 2) and then the
// locked name (3); it reads its password back from the locked folder.
TEST_F(LookUpTest, LockStopsWhereTheDiskCannotSay) {
  const struct {
    const char* label;
    bool twin;  // "data." locked under the same password stands beside "data"
    bool ownEmptyFile;
    std::vector<Failed> faults;
    LockOutcome outcome;
    const char* leftInOpen;  // what data\mm.dat holds afterwards; nullptr: none
    bool locked;             // data. holds our "abc" afterwards
  } rows[] = {
      {"the folder's look-up fails", false, false, {{Call::kAttributes, 1}}, LockOutcome::Unconfirmed, nullptr,
       false},
      {"the folder's look-up says it is not there", false, false, {{Call::kAttributes, 1, Fault::kNotThere}},
       LockOutcome::NotLockable, nullptr, false},
      // A locked twin took the rename's name: the folder's own answer alone
      // tells whether it moved, and the twin's password is the same.
      {"the rename meets a twin, the look-up after it fails", true, false, {{Call::kAttributes, 2}},
       LockOutcome::RenameUnconfirmed, "abc", true},
      {"the rename meets a twin", true, false, {}, LockOutcome::NotLockable, nullptr, true},
      {"the rename fails, the locked name's look-up fails", false, false,
       {{Call::kMove, 1}, {Call::kAttributes, 2, Fault::kNotThere}, {Call::kAttributes, 3}},
       LockOutcome::RenameUnconfirmed, "abc", false},
      {"its own empty mm.dat cannot be sized", false, true, {{Call::kFileSize, 1}}, LockOutcome::Unconfirmed, "",
       false},
      // Renamed, but the password cannot be read back: the folder is locked.
      {"the read-back fails", false, false, {{Call::kReadBlocks, 1}, {Call::kFileSize, 1}},
       LockOutcome::LockedUnconfirmed, nullptr, true},
      {"the undo's delete fails and its look-up fails", false, false,
       {{Call::kMove, 1}, {Call::kDelete, 1}, {Call::kAttributes, 3}}, LockOutcome::PasswordFileUnconfirmed, "abc",
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    const std::string p = scratch.path() + "\\data";
    MakeDir(p);
    WriteBytes(p + "\\file.txt", "data");
    if (row.twin) MakeLockedIn(scratch.path(), "data", "abc");
    if (row.ownEmptyFile) WriteBytes(p + "\\mm.dat", "");
    Arm(row.faults);
    EXPECT_EQ(lock::Lock(files, p, "abc", "abc"), row.outcome);
    const bool open = IsDir(p);
    EXPECT_EQ(ReadBytes(p + "\\mm.dat"), row.leftInOpen ? std::optional<std::string>(row.leftInOpen) : std::nullopt);
    EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), row.locked ? std::optional<std::string>("abc") : std::nullopt);
    EXPECT_TRUE(open || row.locked) << "the folder is open or locked, never gone";
    EXPECT_EQ(ReadBytes((open ? p : p + ".") + "\\file.txt"), "data");
  }
}

// The unlock looks the locked folder up by its own name (Attributes 1) and
// by its locked path (2), reads mm.dat, renames back, and on a failed rename
// looks the locked folder up again (3) and then the restored path (4); after
// the rename, it deletes mm.dat and asks whether it went (3).
TEST_F(LookUpTest, UnlockStopsWhereTheDiskCannotSay) {
  const struct {
    const char* label;
    const char* typed;
    const char* twin;  // an open "data" beside "data." holding this mm.dat; nullptr: none
    std::vector<Failed> faults;
    UnlockOutcome outcome;
    bool opened;             // "data" is now the locked folder, open again
    const char* leftLocked;  // mm.dat of data. afterwards; nullptr: no locked folder
  } rows[] = {
      {"its literal look-up fails", "abc", nullptr, {{Call::kAttributes, 1}}, UnlockOutcome::Unconfirmed, false,
       "abc"},
      // An open twin holding the same password would be "finished" as a cut lock.
      {"its locked path's look-up fails, an open twin", "abc", "abc", {{Call::kAttributes, 2}},
       UnlockOutcome::Unconfirmed, false, "abc"},
      {"its locked path's look-up says it is not there", "abc", nullptr, {{Call::kAttributes, 2, Fault::kNotThere}},
       UnlockOutcome::NotLocked, false, "abc"},
      // The twin's own mm.dat must survive, and no success is shown.
      {"the rename back meets a twin, the look-up after it fails", "abc", "theirs", {{Call::kAttributes, 3}},
       UnlockOutcome::RenameUnconfirmed, false, "abc"},
      {"the rename back fails, the restored path's look-up fails", "abc", nullptr,
       {{Call::kMove, 1}, {Call::kAttributes, 3, Fault::kNotThere}, {Call::kAttributes, 4}},
       UnlockOutcome::RenameUnconfirmed, false, "abc"},
      // A read error and a listing error are no empty password.
      {"mm.dat unread and unlisted, nothing typed", "", nullptr, {{Call::kReadBlocks, 1}, {Call::kFileSize, 1}},
       UnlockOutcome::PasswordFileUnreadable, false, "abc"},
      {"mm.dat unread and unlisted, the password typed", "abc", nullptr,
       {{Call::kReadBlocks, 1}, {Call::kFileSize, 1}}, UnlockOutcome::PasswordFileUnreadable, false, "abc"},
      {"the delete refused, whether it went unknown", "abc", nullptr,
       {{Call::kDelete, 1}, {Call::kExists, 0}, {Call::kAttributes, 3}},
       UnlockOutcome::UnlockedPasswordFileUnconfirmed, true, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    const std::string p = scratch.path() + "\\data";
    const std::string l = MakeLockedIn(scratch.path(), "data", "abc");
    if (row.twin) {
      MakeDir(p);
      WriteBytes(p + "\\mm.dat", row.twin);
    }
    Arm(row.faults);
    const lock::Unlocked result = lock::Unlock(files, l, row.typed);
    EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(row.outcome));
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"),
              row.leftLocked ? std::optional<std::string>(row.leftLocked) : std::nullopt);
    if (row.twin) {
      EXPECT_EQ(ReadBytes(p + "\\mm.dat"), row.twin) << "another folder's file";
    }
    if (row.opened) {
      EXPECT_EQ(result.restored, p);
      EXPECT_EQ(ReadBytes(p + "\\mm.dat"), "abc") << "still there, as the user is told it may be";
    }
  }
}

// The change looks the locked folder up (Attributes 1 and 2), reads mm.dat
// (ReadBlocks 1, FileSize 1 when that fails), writes the new password beside
// it and moves it into place; on a failed move it reads mm.dat again.
TEST_F(LookUpTest, ChangeStopsWhereTheDiskCannotSay) {
  const struct {
    const char* label;
    const char* old;
    std::vector<Failed> faults;
    ChangeOutcome outcome;
    const char* stored;  // mm.dat afterwards
  } rows[] = {
      {"its locked path's look-up fails", "abc", {{Call::kAttributes, 2}}, ChangeOutcome::Unconfirmed, "abc"},
      {"mm.dat unread and unlisted, no old password typed", "", {{Call::kReadBlocks, 1}, {Call::kFileSize, 1}},
       ChangeOutcome::PasswordFileUnreadable, "abc"},
      {"mm.dat unread, listed as gone", "", {{Call::kReadBlocks, 1}, {Call::kFileSize, 1, Fault::kNotThere}},
       ChangeOutcome::Changed, "xyz"},
      // The move was made; which password holds is not known, so no failure is told.
      {"the move reported failed, the read-back unread and unlisted", "abc",
       {{Call::kMoveReplace, 1, Fault::kDoneButFails}, {Call::kReadBlocks, 2}, {Call::kFileSize, 1}},
       ChangeOutcome::WriteUnconfirmed, "xyz"},
      {"the move failed, the read-back unread and unlisted", "abc",
       {{Call::kMoveReplace, 1}, {Call::kReadBlocks, 2}, {Call::kFileSize, 1}}, ChangeOutcome::WriteUnconfirmed,
       "abc"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    const std::string l = MakeLockedIn(scratch.path(), "data", "abc");
    Arm(row.faults);
    EXPECT_EQ(lock::ChangePassword(files, l, row.old, "xyz"), row.outcome);
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"), row.stored);
    EXPECT_EQ(NamesIn(l), std::vector<std::string>{"mm.dat"}) << "no new password left beside it";
  }
}

}  // namespace
}  // namespace locktest
