// The operations' outcomes without a window: the values the tabs turn into
// words. Outcomes that share one message in the window (two passwords that
// differ or are both empty; a wrong old password or an unchanged one) are
// told apart here, and so is which check comes first.
#include "lock/change_password.h"
#include "lock/lock.h"
#include "lock/route.h"
#include "lock/unlock.h"
#include "lock_fixture.h"

namespace locktest {
namespace {

using lock::ChangeOutcome;
using lock::Destination;
using lock::LockOutcome;
using lock::UnlockOutcome;

class OutcomeTest : public FolderTest {
 protected:
  void SetUp() override {
    // A dot anywhere in the path routes to the unlock tab as well.
    ASSERT_EQ(root.path().find('.'), std::string::npos) << root.path();
  }

  // The disk-changing calls an operation made.
  std::vector<std::string> Changes() const { return files.log; }
};

TEST_F(OutcomeTest, LockChecksThePasswordsBeforeTheFolder) {
  const std::string p = MakeFolder("private");
  MakeFolder("own");
  WriteBytes(At("own\\mm.dat"), "mine");
  const std::string unstorable = UnstorablePassword();
  const struct {
    const char* label;
    std::string folder, password, confirmation;
    LockOutcome outcome;
  } rows[] = {
      {"the two differ", p, "abc", "abd", LockOutcome::PasswordsDiffer},
      {"only the first is empty", p, "", "abc", LockOutcome::PasswordsDiffer},
      {"both empty", p, "", "", LockOutcome::NoPassword},
      {"no stored form", p, unstorable, unstorable, LockOutcome::UnstorablePassword},
      {"differing passwords for a missing folder", At("missing"), "abc", "abd", LockOutcome::PasswordsDiffer},
      {"empty passwords for no folder at all", "", "", "", LockOutcome::NoPassword},
      {"a missing folder", At("missing"), "abc", "abc", LockOutcome::NotLockable},
      {"an mm.dat of its own", At("own"), "abc", "abc", LockOutcome::HoldsPasswordFile},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const auto disk = Tree(root.path());
    files.Reset();
    EXPECT_EQ(lock::Lock(files, row.folder, row.password, row.confirmation), row.outcome);
    EXPECT_EQ(Tree(root.path()), disk);
    if (row.outcome != LockOutcome::HoldsPasswordFile) {
      EXPECT_TRUE(Changes().empty()) << Changes().front();
    }
  }
  EXPECT_EQ(lock::Lock(files, p, "abc", "abc"), LockOutcome::Locked);
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");
}

// Two copies locking one folder at once: the second took the first's new
// mm.dat for the folder's own empty one, wrote its password over it and
// locked the folder before the first copy's rename, which Wine then reports
// as done. The first copy must not report a lock under its password, nor
// touch the other's mm.dat.
TEST_F(OutcomeTest, ALockTheOtherCopyMadeFirstIsNotOurs) {
  class OtherCopyFirst : public FaultyFiles {
   public:
    using FaultyFiles::FaultyFiles;
    bool Move(const std::string& from, const std::string& to) override {
      WriteBytes(from + "\\mm.dat", "two");
      EXPECT_TRUE(platform::system::RealFiles().Move(from, to)) << "the other copy's lock";
      return FaultyFiles::Move(from, to);
    }
  } racing{platform::system::RealFiles()};
  for (const bool reportsDone : {false, true}) {
    SCOPED_TRACE(reportsDone ? "the rename reported as done" : "the rename reported as failed");
    TempRoot scratch;
    const std::string p = scratch.path() + "\\private";
    MakeDir(p);
    WriteBytes(p + "\\file.txt", "data");
    racing.Reset();
    if (reportsDone) racing.Fail(FaultyFiles::kMove, 0, FaultyFiles::Fault::kNothingDone);
    EXPECT_EQ(lock::Lock(racing, p, "one", "one"), LockOutcome::NotLockable);
    EXPECT_FALSE(IsDir(p));
    EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "two") << "the other copy's password stays";
    EXPECT_EQ(ReadBytes(p + ".\\file.txt"), "data");
  }
}

TEST_F(OutcomeTest, UnlockNamesWhereTheFolderIsOpenAgain) {
  MakeFolder("plain");
  MakeFolder("blank");
  WriteBytes(At("blank\\mm.dat"), "");
  const struct {
    const char* label;
    std::string name;  // locked under "abc" when not empty
    std::string locked, typed;
    lock::Unlocked result;
  } rows[] = {
      {"the right password", "a", At("a."), "abc", {UnlockOutcome::Unlocked, At("a")}},
      {"a wrong password", "b", At("b."), "abd", {UnlockOutcome::WrongPassword, ""}},
      // An ordinary folder named with the dot a locked one has: the lock tab's.
      {"no locked folder, the right password", "", At("plain."), "abc", {UnlockOutcome::NotLockedFolder, At("plain")}},
      // An empty mm.dat is no password file of ours: nothing to finish.
      {"an open folder holding an empty mm.dat", "", At("blank."), "abc",
       {UnlockOutcome::NotLockedFolder, At("blank")}},
      {"no path, no password", "", "", "", {UnlockOutcome::NotLocked, ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    if (!row.name.empty()) MakeLocked(row.name, "abc");
    const lock::Unlocked result = lock::Unlock(files, row.locked, row.typed);
    EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(row.result.outcome));
    EXPECT_EQ(result.restored, row.result.restored);
    EXPECT_EQ(IsDir(row.locked), result.outcome != UnlockOutcome::Unlocked && !row.name.empty());
  }
  EXPECT_EQ(ReadBytes(At("blank\\mm.dat")), "");
}

TEST_F(OutcomeTest, ChangeChecksTheOldPasswordFirst) {
  const std::string unstorable = UnstorablePassword();
  const struct {
    const char* label;
    std::string old, fresh;
    ChangeOutcome outcome;
  } rows[] = {
      {"a wrong old password", "abd", "xyz", ChangeOutcome::WrongOldPassword},
      {"a wrong old password, typed again as the new", "abd", "abd", ChangeOutcome::WrongOldPassword},
      {"the same password", "abc", "abc", ChangeOutcome::SamePassword},
      {"a wrong old password, the new unstorable", "abd", unstorable, ChangeOutcome::WrongOldPassword},
      {"a new password with no stored form", "abc", unstorable, ChangeOutcome::UnstorablePassword},
      {"a new password", "abc", "xyz", ChangeOutcome::Changed},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const std::string l = MakeLocked("f" + std::to_string(n++), "abc");
    EXPECT_EQ(lock::ChangePassword(files, l, row.old, row.fresh), row.outcome);
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"), row.outcome == ChangeOutcome::Changed ? "xyz" : "abc");
  }
  EXPECT_EQ(lock::ChangePassword(files, At("f0"), "abc", "xyz"), ChangeOutcome::NotLocked) << "the unlocked path";
}

TEST_F(OutcomeTest, RouteGivesThePathAsNamedOnDiskOrNone) {
  const std::string p = MakeFolder("Private");
  const std::string l = MakeLocked("secret", "abc");
  const std::string dotted = MakeFolder("my.docs");
  const std::string own = MakeFolder("own");
  WriteBytes(own + "\\mm.dat", "mine");
  WriteBytes(At("notes"), "a file");
  const struct {
    const char* label;
    std::string handed;
    lock::Routed routed;
  } rows[] = {
      {"another letter case, a trailing backslash", At("PRIVATE\\"), {Destination::Lock, p}},
      // L\mm.dat resolves into the vanished P: only the dot sends it on.
      {"a locked path", l, {Destination::LockAndUnlock, l}},
      {"a first line in its mm.dat", own, {Destination::Unlock, own}},
      {"a dot, nothing stored", dotted, {Destination::LockAndUnlock, dotted}},
      {"a file", At("notes"), {Destination::NotAFolder, ""}},
      {"a device", "\\\\.\\C:", {Destination::NotAFolder, ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const lock::Routed routed = lock::Route(files, row.handed);
    EXPECT_EQ(static_cast<int>(routed.to), static_cast<int>(row.routed.to));
    EXPECT_EQ(routed.path, row.routed.path);
  }
  // An mm.dat that cannot be read holds a password all the same: the unlock
  // tab's, which says it cannot be read, not the lock tab's.
  const std::string held = MakeFolder("held");
  WriteBytes(held + "\\mm.dat", "abc");
  HeldOpen holder(held + "\\mm.dat");
  ASSERT_TRUE(holder.holding());
  EXPECT_TRUE(lock::Route(files, held) == (lock::Routed{Destination::Unlock, held}));
}

}  // namespace
}  // namespace locktest
