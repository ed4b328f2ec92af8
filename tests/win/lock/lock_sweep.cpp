// Cut off at any instant: a lock, an unlock and a change of password are
// stopped at every call they make into the file layer in turn, as a killed
// program leaves the disk and as a power cut does (what was written and not
// flushed comes back empty). A fresh program then must give the owner back
// every file with its bytes, and a folder that is open and can be locked
// again, or that is locked under a password the owner typed; the empty
// password only when the owner chose it.
//
// Two copies of the program on one folder are played the same way: the
// second runs whole between two calls of the first, at every call.
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "lock/change_password.h"
#include "lock/lock.h"
#include "lock/unlock.h"
#include "lock_fixture.h"
#include "support/stopping_files.h"

namespace locktest {
namespace {

using support::StoppingFiles;
using Files = platform::system::Files;

// The user's files, as Tree lists them.
const std::map<std::string, std::string>& Content() {
  static const std::map<std::string, std::string> content = {
      {"readme.txt", "hello\r\n"},
      {"笔记.txt", "第一行\r\n第二行"},
      {"sub\\", "<dir>"},
      {"sub\\data.bin", std::string("\x00\x01\xFF\x1A\r\n", 6)},
      {"sub\\空.txt", ""},
  };
  return content;
}

void Fill(const std::string& folder) {
  MakeDir(folder);
  for (const auto& [name, bytes] : Content()) {
    if (bytes == "<dir>") {
      MakeDir(folder + "\\" + name.substr(0, name.size() - 1));
    } else {
      WriteBytes(folder + "\\" + name, bytes);
    }
  }
}

struct Operation {
  const char* name;
  const char* storedBefore;  // locked with this at the start; nullptr: open
  // What the copy of the program does to the folder at its unlocked path P.
  // What it answers is not asked: the sweep judges the disk it leaves.
  std::function<void(Files&, const std::string& p)> run;
  std::vector<std::string> known;  // the passwords the owner typed
};

const Operation kLock{"lock", nullptr,
                      [](Files& f, const std::string& p) { (void)lock::Lock(f, p, "abc", "abc"); }, {"abc"}};
const Operation kUnlock{"unlock", "abc", [](Files& f, const std::string& p) { (void)lock::Unlock(f, p + ".", "abc"); },
                        {"abc"}};
const Operation kChange{"change password", "abc",
                        [](Files& f, const std::string& p) { (void)lock::ChangePassword(f, p + ".", "abc", "xyz"); },
                        {"abc", "xyz"}};
const Operation kChangeToEmpty{
    "change to the empty password", "abc",
    [](Files& f, const std::string& p) { (void)lock::ChangePassword(f, p + ".", "abc", ""); }, {"abc", ""}};

// The folder P as the operation finds it, under a fresh root.
std::string Arrange(const TempRoot& root, const Operation& op) {
  const std::string p = root.path() + "\\私密 data";
  if (!op.storedBefore) {
    Fill(p);
  } else {
    Fill(p + ".");
    WriteBytes(p + ".\\mm.dat", op.storedBefore);
  }
  return p;
}

bool OpensWithOneOf(const std::string& path, const std::vector<std::string>& passwords) {
  for (const std::string& password : passwords) {
    if (lock::Unlock(platform::system::RealFiles(), path, password).outcome == lock::UnlockOutcome::Unlocked) {
      return true;
    }
  }
  return false;
}

// What a fresh program makes of the folder P, as its owner would use it:
// a locked folder opened with a password they typed, an open one still
// holding the program's password file finished by the unlock, and then
// every file there with its bytes, and the folder locked again.
void ExpectTheOwnerGetsItBack(const std::string& p, const std::vector<std::string>& known) {
  const bool locked = IsDir(p + "."), open = IsDir(p);
  ASSERT_NE(locked, open) << "the folder is in exactly one place";
  if (locked) {
    ASSERT_TRUE(OpensWithOneOf(p + ".", known))
        << "locked under a password the owner never typed: " << Printable(ReadBytes(p + ".\\mm.dat").value_or("none"));
  } else if (!ReadBytes(p + "\\mm.dat").value_or("").empty()) {
    ASSERT_TRUE(OpensWithOneOf(p, known))
        << "open, holding a password file no unlock finishes: " << Printable(*ReadBytes(p + "\\mm.dat"));
  }
  std::map<std::string, std::string> tree = Tree(p);
  // An empty mm.dat of its own the lock replaces. A temporary file of a cut
  // password change stays: it may as well be the user's, and the program
  // never deletes what it cannot tell for its own.
  for (const char* left : {"mm.dat", lock::kChangeLeftover}) {
    const auto at = tree.find(left);
    if (at == tree.end()) continue;
    const bool leftByUs = at->second.empty() || (std::string(left) == lock::kChangeLeftover &&
                                                 std::find(known.begin(), known.end(), at->second) != known.end());
    EXPECT_TRUE(leftByUs) << left << " holds " << Printable(at->second);
    tree.erase(at);
  }
  EXPECT_EQ(tree, Content()) << "the user's files, byte for byte";
  EXPECT_EQ(lock::Lock(platform::system::RealFiles(), p, "again", "again"), lock::LockOutcome::Locked)
      << "the folder locks again";
}

// Runs the operation stopped at every call N in turn, from before its first
// call to after its last; returns the number of points.
int Sweep(const Operation& op, StoppingFiles::Mode mode) {
  int calls = 0;
  {
    TempRoot root;
    StoppingFiles probe;
    op.run(probe, Arrange(root, op));
    calls = probe.calls();
  }
  for (int n = 0; n <= calls; ++n) {
    SCOPED_TRACE(std::string(op.name) + (mode == StoppingFiles::Mode::Kill ? ", killed" : ", power cut") +
                 " at call " + std::to_string(n) + " of " + std::to_string(calls));
    TempRoot root;
    const std::string p = Arrange(root, op);
    StoppingFiles files(n, mode);
    op.run(files, p);
    files.StopNow();  // a power cut after the last call still takes what was not flushed
    ExpectTheOwnerGetsItBack(p, op.known);
    if (::testing::Test::HasFailure()) break;  // one point is enough to read
  }
  return calls + 1;
}

TEST(Interrupted, EveryStopPointLeavesAFolderTheOwnerGetsBack) {
  for (const Operation* op : {&kLock, &kUnlock, &kChange, &kChangeToEmpty}) {
    const int killed = Sweep(*op, StoppingFiles::Mode::Kill);
    const int cut = Sweep(*op, StoppingFiles::Mode::PowerCut);
    std::cout << "swept " << op->name << ": " << killed << " points killed, " << cut << " points of power cut\n";
  }
}

// ---- two copies at once ---------------------------------------------------

// Passes every call to the real layer, and runs another copy's operation
// whole just before call N of this one.
class Interleaved : public StoppingFiles {
 public:
  Interleaved(int at, std::function<void()> other) : at_(at), other_(std::move(other)) {}

 private:
  void BeforeCall(int call) override {
    if (call == at_) other_();
  }
  int at_;
  std::function<void()> other_;
};

struct Race {
  const char* name;
  const char* storedBefore;
  // Each copy's operation; true when it reported success.
  std::function<bool(Files&, const std::string& p)> first, second;
  std::vector<std::string> known;
  // What the disk must show, given what each copy reported.
  std::function<void(const std::string& p, bool first, bool second)> honest;
};

void LockedUnder(const std::string& p, const std::string& password) {
  EXPECT_TRUE(IsDir(p + ".")) << "reported locked";
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), password);
}

void OpenWithoutPasswordFile(const std::string& p) {
  EXPECT_TRUE(IsDir(p)) << "reported unlocked";
  EXPECT_FALSE(IsFile(p + "\\mm.dat"));
}

const Race kRaces[] = {
    {"two locks", nullptr,
     [](Files& f, const std::string& p) { return lock::Lock(f, p, "abc", "abc") == lock::LockOutcome::Locked; },
     [](Files& f, const std::string& p) { return lock::Lock(f, p, "xyz", "xyz") == lock::LockOutcome::Locked; },
     {"abc", "xyz"},
     [](const std::string& p, bool first, bool second) {
       EXPECT_FALSE(first && second) << "both reported the lock";
       if (first) LockedUnder(p, "abc");
       if (second) LockedUnder(p, "xyz");
     }},
    {"two unlocks", "abc",
     [](Files& f, const std::string& p) {
       return lock::Unlock(f, p + ".", "abc").outcome == lock::UnlockOutcome::Unlocked;
     },
     [](Files& f, const std::string& p) {
       return lock::Unlock(f, p + ".", "abc").outcome == lock::UnlockOutcome::Unlocked;
     },
     {"abc"},
     [](const std::string& p, bool first, bool second) {
       if (first || second) OpenWithoutPasswordFile(p);
     }},
    {"a change and an unlock", "abc",
     [](Files& f, const std::string& p) {
       return lock::ChangePassword(f, p + ".", "abc", "xyz") == lock::ChangeOutcome::Changed;
     },
     [](Files& f, const std::string& p) {
       return lock::Unlock(f, p + ".", "abc").outcome == lock::UnlockOutcome::Unlocked;
     },
     {"abc", "xyz"},
     [](const std::string& p, bool first, bool second) {
       EXPECT_FALSE(first && second) << "the password changed in a folder the other copy opened";
       if (first) LockedUnder(p, "xyz");
       if (second) OpenWithoutPasswordFile(p);
     }},
};

TEST(TwoCopiesAtOnce, TheLoserFailsHonestlyAndNothingIsLost) {
  for (const Race& race : kRaces) {
    int calls = 0;
    {
      TempRoot root;
      const std::string p = Arrange(root, Operation{race.name, race.storedBefore, nullptr, {}});
      StoppingFiles probe;
      race.first(probe, p);
      calls = probe.calls();
    }
    for (int at = 0; at <= calls; ++at) {
      SCOPED_TRACE(std::string(race.name) + ", the second copy before call " + std::to_string(at));
      TempRoot root;
      const std::string p = Arrange(root, Operation{race.name, race.storedBefore, nullptr, {}});
      bool second = false;
      Interleaved files(at, [&] { second = race.second(platform::system::RealFiles(), p); });
      const bool first = race.first(files, p);
      if (at == calls) second = race.second(platform::system::RealFiles(), p);
      race.honest(p, first, second);
      ExpectTheOwnerGetsItBack(p, race.known);
      if (::testing::Test::HasFailure()) break;
    }
    std::cout << "raced " << race.name << ": the second copy at each of " << calls + 1 << " points\n";
  }
}

}  // namespace
}  // namespace locktest
