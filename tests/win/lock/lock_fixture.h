// What the folder-locking tests share: a temporary folder per test, disk
// helpers that see the exact names on disk, a file layer that can be told to
// fail one call, and a fixture that wires the operations to a recorder.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/files.h"
#include "settings/ini_file.h"
#include "platform/system/registry.h"
#include "support/doubles.h"
#include "support/surface.h"
#include "support/temp_dir.h"

namespace locktest {

using testing_doubles::NullProfile;
using testing_doubles::NullRegistry;
using testing_doubles::RecordingInteraction;

// ---- exact disk access ----------------------------------------------------
// "\\?\" paths skip Windows path resolution, so these helpers see "name."
// as the on-disk name it is, whatever the operations under test do.

using support::Exact;
using support::Narrow;
using support::RemoveTree;
using support::Wide;

void MakeDir(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
std::optional<std::string> ReadBytes(const std::string& path);
bool IsDir(const std::string& path);
bool IsFile(const std::string& path);
std::vector<std::string> NamesIn(const std::string& dir);  // sorted on-disk names
// The path in its short (8.3) form as the system gives it; empty when none.
std::string ShortForm(const std::string& path);
// Every entry below dir: relative path to content, "<dir>" for a folder.
std::map<std::string, std::string> Tree(const std::string& dir);
void SetReadOnly(const std::string& path, bool on);

// A password the program's text holds that has no code page 936 form, so
// mm.dat cannot store it: Hangul where the program's text holds it, else a
// lead byte without its trail byte.
std::string UnstorablePassword();

// The Unix path of a Windows path under Wine, taken literally (a name may
// end in a dot); empty where there is none (not under Wine).
std::string UnixPath(const std::string& path);

// A Unix symbolic link at `link` (whose parent exists) to `target`. Wine's
// CreateSymbolicLinkW makes none, so ln does it; Wine starts Unix programs.
void UnixLink(const std::string& target, const std::string& link);

// Every kind of password mm.dat cannot give back: the one above, and those
// the first line would end early on (0x1A, NUL, a line feed) or drop the
// end of (a carriage return).
std::vector<std::string> UnstorablePasswords();

// Control bytes as \xNN, for traces.
std::string Printable(const std::string& bytes);

// A fresh folder under %TEMP%, removed with everything in it afterwards.
class TempRoot : public support::TempDir {
 public:
  TempRoot() : support::TempDir("lk") {
    [this] { ASSERT_TRUE(created()) << path() << " error " << error(); }();
  }
};

// Another process holds the file open without sharing, as an editor or a
// virus scanner might. (Within one process Wine lets a second open through.)
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool holding() const { return holding_; }

 private:
  PROCESS_INFORMATION process_{};
  HANDLE toChild_ = nullptr;
  bool holding_ = false;
};

// ---- the file layer with faults ---------------------------------------------

// Passes every call to the real functions, logs the ones that change the
// disk, and makes the chosen call fail for the faults Wine cannot provoke.
class FaultyFiles : public platform::system::Files {
 public:
  enum Call {
    kAttributes, kExists, kFileSize, kMove, kMoveReplace, kDelete, kReadBlocks, kWriteAll, kFlush, kCalls
  };
  // How an armed call goes wrong: it fails; or it is made, and then reported
  // as failed (Wine's server renames, then a lookup after it fails; a share
  // can do the same); or it reports success and does nothing (under Wine a
  // delete only marks the file, and a failure to remove it then is never
  // reported). The last two only for Move, MoveReplace and Delete. A look-up
  // (Attributes, FileSize) that fails answers Unknown, as an I/O error, a
  // refused or a shared entry make it; kNotThere has it answer Absent.
  enum class Fault { kFails, kDoneButFails, kNothingDone, kNotThere };

  explicit FaultyFiles(platform::system::Files& real) : real_(real) {}

  // The nth call of that kind (counted from 1) fails; 0 makes every one fail.
  // Faults armed for one kind add up: the first that matches a call counts.
  // A failing WriteAll writes the first half of its content, like a full disk.
  void Fail(Call call, int nth = 0, Fault fault = Fault::kFails) { armed_[call].push_back({nth, fault}); }

  // No faults armed, nothing logged, counts from zero.
  void Reset() {
    armed_ = {};
    count_ = {};
    log.clear();
    errors.clear();
    claimAnswer.reset();
  }

  // What Claim answers instead of taking the real claim.
  std::optional<platform::system::ClaimAnswer> claimAnswer;

  // "Move a -> b", "MoveReplace a -> b", "Delete p", "WriteAll p", "WriteNew p", "Flush p"
  std::vector<std::string> log;
  // The Windows error of every real call that failed, in order: proof that a
  // fault provoked for real is the one meant.
  std::vector<uint32_t> errors;

  platform::system::Entry Attributes(const std::string& path) override {
    if (const Fault* fault = Failing(kAttributes)) return {LookUpAnswer(*fault)};
    return real_.Attributes(path);
  }
  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    log.push_back("SetAttributes " + path);
    return Real(real_.SetAttributes(path, attributes));
  }
  std::string LongForm(const std::string& path) override { return real_.LongForm(path); }
  bool IsLink(const std::string& path) override { return real_.IsLink(path); }
  bool Exists(const std::string& path) override {
    return !Failing(kExists) && real_.Exists(path);
  }
  platform::system::Sized FileSize(const std::string& path) override {
    if (const Fault* fault = Failing(kFileSize)) return {LookUpAnswer(*fault)};
    return real_.FileSize(path);
  }
  bool Move(const std::string& from, const std::string& to) override {
    log.push_back("Move " + from + " -> " + to);
    return Change(kMove, [&] { return real_.Move(from, to); });
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    log.push_back("MoveReplace " + from + " -> " + to);
    return Change(kMoveReplace, [&] { return real_.MoveReplace(from, to); });
  }
  bool Delete(const std::string& path) override {
    log.push_back("Delete " + path);
    return Change(kDelete, [&] { return real_.Delete(path); });
  }
  bool Flush(const std::string& path) override {
    log.push_back("Flush " + path);
    return !Failing(kFlush) && Real(real_.Flush(path));
  }
  bool ReadBlocks(const std::string& path,
                  const std::function<bool(std::string_view)>& consume) override {
    return !Failing(kReadBlocks) && Real(real_.ReadBlocks(path, consume));
  }
  bool WriteAll(const std::string& path, std::string_view content) override {
    log.push_back("WriteAll " + path);
    if (Failing(kWriteAll)) {
      real_.WriteAll(path, content.substr(0, content.size() / 2));
      return false;
    }
    return Real(real_.WriteAll(path, content));
  }
  // Fails like WriteAll when kWriteAll is armed: a half-written new file.
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    log.push_back("WriteNew " + path);
    if (Failing(kWriteAll)) {
      const platform::system::NewFile r = real_.WriteNew(path, content.substr(0, content.size() / 2));
      return r == platform::system::NewFile::Written ? platform::system::NewFile::WriteFailed : r;
    }
    const platform::system::NewFile r = real_.WriteNew(path, content);
    if (r == platform::system::NewFile::NotCreated || r == platform::system::NewFile::WriteFailed) Real(false);
    return r;
  }
  platform::system::FolderClaim Claim(const std::string& folder) override {
    return claimAnswer ? platform::system::FolderClaim(*claimAnswer) : real_.Claim(folder);
  }

 private:
  // The real call's Windows error, read before anything else can set another.
  bool Real(bool ok) {
    if (!ok) errors.push_back(GetLastError());
    return ok;
  }
  // Counts the call; the fault armed for it, or nullptr.
  const Fault* Failing(Call call) {
    const int n = ++count_[call];
    for (const Armed& armed : armed_[call]) {
      if (armed.nth == 0 || armed.nth == n) return &armed.fault;
    }
    return nullptr;
  }
  static platform::system::Presence LookUpAnswer(Fault fault) {
    return fault == Fault::kNotThere ? platform::system::Presence::Absent : platform::system::Presence::Unknown;
  }
  bool Change(Call call, const std::function<bool()>& real) {
    const Fault* fault = Failing(call);
    if (!fault) return Real(real());
    switch (*fault) {
      case Fault::kFails:
      case Fault::kNotThere:  // no look-up: it simply fails
        return false;
      case Fault::kDoneButFails:
        real();
        return false;
      case Fault::kNothingDone:
        break;
    }
    return true;
  }

  struct Armed {
    int nth;
    Fault fault;
  };
  platform::system::Files& real_;
  std::array<std::vector<Armed>, kCalls> armed_{};
  std::array<int, kCalls> count_{};
};

// A folder as the lock leaves it on disk, holding nothing but its mm.dat:
// DIR\NAME. made without the code under test. Returns that path.
std::string MakeLockedIn(const std::string& dir, const std::string& name, std::string_view storedBytes);

// ---- the fixture --------------------------------------------------------------

// Folders on disk and the file layer with its faults: all the operations
// themselves need (the tabs' fixture, tests/win/app/tab_fixture.h, adds the
// window's side).
class FolderTest : public ::testing::Test {
 protected:
  TempRoot root;
  FaultyFiles files{platform::system::RealFiles()};

  std::string At(const std::string& relative) const { return root.path() + "\\" + relative; }

  // A folder with a little content of every kind, to check it comes back whole.
  std::string MakeFolder(const std::string& relative);

  // A folder as the lock leaves it on disk: named "name." with its mm.dat,
  // made without the code under test. Returns the locked path (P + ".").
  std::string MakeLocked(const std::string& relative, std::string_view storedBytes);
};

}  // namespace locktest
