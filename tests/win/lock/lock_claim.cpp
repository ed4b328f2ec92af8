// One operation at a time on a folder: an operation whose folder another copy
// holds (a thread stands for the copy: a named mutex is its own thread's
// again) changes nothing and says so, under any spelling of the folder; one
// that comes while another is between its check and its change waits, and
// decides from the disk the other left.
#include <chrono>
#include <thread>

#include "lock/change_password.h"
#include "lock/lock.h"
#include "lock/unlock.h"
#include "lock_fixture.h"

namespace locktest {
namespace {

using lock::ChangeOutcome;
using lock::LockOutcome;
using lock::UnlockOutcome;
using platform::system::ClaimAnswer;
using platform::system::FolderClaim;

std::string Upper(std::string s) {
  for (char& c : s) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return s;
}

// The real file layer, with a pause before each rename or replace: another
// copy caught between deciding and changing the disk.
class PausingFiles : public FaultyFiles {
 public:
  PausingFiles() : FaultyFiles(platform::system::RealFiles()) {}
  bool Move(const std::string& from, const std::string& to) override {
    Pause();
    return FaultyFiles::Move(from, to);
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    Pause();
    return FaultyFiles::MoveReplace(from, to);
  }

 private:
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }
};

class ClaimTest : public FolderTest {
 protected:
  // Runs `operation` on another thread, gives it time to take its claim and
  // come to its pause, and returns the thread.
  static std::thread Meanwhile(const std::function<void()>& operation) {
    std::thread other(operation);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return other;
  }
};

TEST_F(ClaimTest, AFolderAnotherCopyHoldsIsInUseUnderEverySpelling) {
  const std::string p = MakeFolder("private");
  const std::string l = MakeLocked("locked", "abc");
  const std::string cut = MakeFolder("cut");
  WriteBytes(cut + "\\mm.dat", "abc");  // a lock cut off (or paused) before its rename
  const struct {
    const char* label;
    std::string held;  // the folder as the other copy named it
    std::function<int()> run;
    int inUse;
  } rows[] = {
      {"lock", Upper(p) + "\\", [&] { return int(lock::Lock(files, p, "abc", "abc")); }, int(LockOutcome::InUse)},
      {"unlock", "\\\\?\\" + l, [&] { return int(lock::Unlock(files, l, "abc").outcome); },
       int(UnlockOutcome::InUse)},
      {"change", Upper(l) + ".\\", [&] { return int(lock::ChangePassword(files, l, "abc", "xyz")); },
       int(ChangeOutcome::InUse)},
      {"unlock of an open folder holding mm.dat", Upper(cut),
       [&] { return int(lock::Unlock(files, cut, "abc").outcome); }, int(UnlockOutcome::InUse)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ASSERT_FALSE(row.held.empty());
    files.Reset();
    const auto disk = Tree(root.path());
    HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ClaimAnswer held = ClaimAnswer::Unknown;
    std::thread holder([&] {
      const FolderClaim claim = platform::system::ClaimFolder(row.held);
      held = claim.answer();
      SetEvent(taken);
      WaitForSingleObject(done, 10000);
    });
    WaitForSingleObject(taken, 5000);
    const int outcome = row.run();
    SetEvent(done);
    holder.join();
    CloseHandle(taken);
    CloseHandle(done);
    ASSERT_EQ(held, ClaimAnswer::Held);
    EXPECT_EQ(outcome, row.inUse);
    EXPECT_EQ(Tree(root.path()), disk);
    EXPECT_TRUE(files.log.empty()) << files.log.front();
  }
}

TEST_F(ClaimTest, AClaimThatCannotBeTakenStopsEveryOperation) {
  const std::string p = MakeFolder("private");
  const std::string l = MakeLocked("locked", "abc");
  const auto disk = Tree(root.path());
  files.claimAnswer = ClaimAnswer::Unknown;
  EXPECT_EQ(lock::Lock(files, p, "abc", "abc"), LockOutcome::NotClaimable);
  EXPECT_EQ(lock::Unlock(files, l, "abc").outcome, UnlockOutcome::NotClaimable);
  EXPECT_EQ(lock::ChangePassword(files, l, "abc", "xyz"), ChangeOutcome::NotClaimable);
  EXPECT_EQ(Tree(root.path()), disk);
  EXPECT_TRUE(files.log.empty()) << files.log.front();
}

// Two windows, the same old password, two new ones: the second checks the
// old password against the first one's new password.
TEST_F(ClaimTest, TwoChangesAtOnceEndWithThePasswordTheWinnerWasTold) {
  const std::string l = MakeLocked("locked", "old");
  PausingFiles first;
  ChangeOutcome firstOutcome = ChangeOutcome::WriteFailed;
  std::thread other = Meanwhile([&] { firstOutcome = lock::ChangePassword(first, l, "old", "first"); });
  const ChangeOutcome second = lock::ChangePassword(files, l, "old", "second");
  other.join();
  EXPECT_EQ(firstOutcome, ChangeOutcome::Changed);
  EXPECT_EQ(second, ChangeOutcome::WrongOldPassword);
  EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "first");
}

// A lock between its password file and its rename looks like one cut off
// there: the unlock must not finish it.
TEST_F(ClaimTest, AnUnlockWaitsForALockAboutToRename) {
  const std::string p = MakeFolder("private");
  const auto content = Tree(p);
  PausingFiles first;
  LockOutcome locked = LockOutcome::WriteFailed;
  std::thread other = Meanwhile([&] { locked = lock::Lock(first, p, "abc", "abc"); });
  const UnlockOutcome unlocked = lock::Unlock(files, p, "abc").outcome;
  other.join();
  EXPECT_EQ(locked, LockOutcome::Locked);
  EXPECT_EQ(unlocked, UnlockOutcome::NotLocked);
  EXPECT_FALSE(IsDir(p));
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");
  auto tree = Tree(p + ".");
  tree.erase("mm.dat");
  EXPECT_EQ(tree, content);
}

}  // namespace
}  // namespace locktest
