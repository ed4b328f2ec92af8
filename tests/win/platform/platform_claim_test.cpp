// The folder claim: one key per folder whatever spells its path and across
// the lock's rename, and one holder at a time across threads (a named mutex
// is its own thread's again, so a second holder in the program is another
// copy; a thread stands for it here).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/system/folder_claim.h"
#include "support/temp_dir.h"

namespace {

using platform::system::ClaimAnswer;
using platform::system::ClaimFolder;
using platform::system::FolderClaim;

// Returns the claim name for a path, discarding the reason; an empty name means no folder was
// found.
std::string Key(const std::string& path) {
  ClaimAnswer why = ClaimAnswer::Held;
  return platform::system::ClaimName(path, why);
}

// A non-empty name is reported as Held purely as a marker; only the reason set alongside an empty
// name is meaningful.
ClaimAnswer Why(const std::string& path) {
  ClaimAnswer why = ClaimAnswer::Held;
  return platform::system::ClaimName(path, why).empty() ? why : ClaimAnswer::Held;
}

// Uppercases ASCII letters only, so the spelling differs from the original in letter case and
// nothing else.
std::string Upper(std::string s) {
  for (char& c : s) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return s;
}

// Returns the 8.3 form, or empty when the call fails or needs 1024 or more characters, since n
// then reports the size required.
std::string ShortForm(const std::string& path) {
  wchar_t out[1024];
  const DWORD n = GetShortPathNameW(support::Wide(path).c_str(), out, 1024);
  return n > 0 && n < 1024 ? support::Narrow(std::wstring(out, n)) : std::string();
}

// The long name containing spaces makes the short form a different spelling of the same folder.
class FolderClaimTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.created());
    p = root.path() + "\\A long folder name";
    other = root.path() + "\\another";
    ASSERT_TRUE(CreateDirectoryW(support::Wide(p).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(support::Wide(other).c_str(), nullptr));
  }
  // The claim of `path` held by another thread for `holdMs`, or for good
  // when the thread ends without giving it back (a copy killed).
  std::thread HeldElsewhere(const std::string& path, int holdMs, bool abandon = false) {
    // The event lets HeldElsewhere return only once the other thread holds the claim, or after the
    // 5000 ms wait gives up.
    HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([=] {
      // Allocated on the heap so that, when abandoning, the claim is never destroyed and the
      // thread exits still holding it.
      FolderClaim* claim = new FolderClaim(ClaimFolder(path));
      SetEvent(taken);
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      if (!abandon) delete claim;
    });
    WaitForSingleObject(taken, 5000);
    CloseHandle(taken);
    return holder;
  }
  support::TempDir root{"claim"};
  std::string p, other;
};

TEST_F(FolderClaimTest, OneKeyForEverySpellingOfAFolderAndAcrossItsLock) {
  const std::string key = Key(p);
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(key.rfind("Global\\", 0), 0u) << key;
  const std::string shortForm = ShortForm(p);
  EXPECT_FALSE(shortForm.empty());
  const struct {
    const char* label;
    std::string path;
  } same[] = {{"letter case", Upper(p)},       {"short name", shortForm},
              {"\\\\?\\", "\\\\?\\" + p},      {"trailing separator", p + "\\"},
              {"a dot component", p + "\\."},  {"by its parent", p + "\\..\\" + "A long folder name"}};
  for (const auto& row : same) EXPECT_EQ(Key(row.path), key) << row.label << ": " << row.path;
  EXPECT_NE(Key(other), key);

  // Locked (P -> P + "..\"), reached only as L + ".\", and back.
  ASSERT_TRUE(MoveFileW(support::Wide(p).c_str(), support::Wide(p + "..\\").c_str()));
  // After the rename the plain path no longer names a folder, yet the spellings below still give
  // the key it had before.
  EXPECT_EQ(Why(p), ClaimAnswer::NotThere);
  EXPECT_EQ(Key(p + "..\\"), key);
  EXPECT_EQ(Key(Upper(p) + "..\\"), key);
  EXPECT_EQ(Key("\\\\?\\" + p + "."), key);
  ASSERT_TRUE(MoveFileW(support::Wide(p + "..\\").c_str(), support::Wide(p).c_str()));
  EXPECT_EQ(Key(p), key);
}

TEST_F(FolderClaimTest, NothingToClaimWhereNoFolderIs) {
  const std::string file = root.path() + "\\file.txt";
  HANDLE h = CreateFileW(support::Wide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // A missing folder, a path beneath one, and a plain file all give NotThere, both by name and by
  // claim.
  for (const std::string& path : {root.path() + "\\missing", root.path() + "\\missing\\below", file}) {
    EXPECT_EQ(Why(path), ClaimAnswer::NotThere) << path;
    EXPECT_EQ(ClaimFolder(path).answer(), ClaimAnswer::NotThere) << path;
  }
}

TEST_F(FolderClaimTest, AHeldFolderIsInUseUnderEverySpellingAndNoOtherIs) {
  // The holder keeps the claim for 1500 ms, well past each 100 ms attempt below, so every spelling
  // finds it in use.
  std::thread holder = HeldElsewhere(p, 1500);
  for (const std::string& path : {p, Upper(p) + "\\", "\\\\?\\" + ShortForm(p)}) {
    EXPECT_EQ(ClaimFolder(path, 100).answer(), ClaimAnswer::InUse) << path;
  }
  EXPECT_EQ(ClaimFolder(other, 100).answer(), ClaimAnswer::Held);
  holder.join();
}

TEST_F(FolderClaimTest, TheSecondWaitsForAShortHolder) {
  std::thread holder = HeldElsewhere(p, 300);
  // The default claim outlasts the 300 ms hold; 200 ms leaves margin, because the holder's sleep
  // began before HeldElsewhere returned.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ClaimFolder(p).answer(), ClaimAnswer::Held);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  holder.join();
}

TEST_F(FolderClaimTest, AHolderThatEndsWithoutGivingItBackLeavesItFree) {
  // A hold of 0 ms with abandon set ends the thread still owning the claim, which must then be
  // free to the next claimant.
  std::thread holder = HeldElsewhere(p, 0, true);
  holder.join();
  EXPECT_EQ(ClaimFolder(p, 100).answer(), ClaimAnswer::Held);
}

TEST_F(FolderClaimTest, GoneWithItsObject) {
  // gtest's assertions are for the main thread only.
  ClaimAnswer meanwhile = ClaimAnswer::Unknown, afterwards = ClaimAnswer::Unknown;
  {
    FolderClaim moved = ClaimFolder(p);
    const FolderClaim kept = std::move(moved);
    ASSERT_EQ(kept.answer(), ClaimAnswer::Held);
    // Checked from another thread, since a named mutex is its own thread's again; the moved-to
    // object still holds the claim.
    std::thread([&] { meanwhile = ClaimFolder(p, 100).answer(); }).join();
  }
  // Once kept leaves scope, its destruction releases the claim.
  std::thread([&] { afterwards = ClaimFolder(p, 100).answer(); }).join();
  EXPECT_EQ(meanwhile, ClaimAnswer::InUse);
  EXPECT_EQ(afterwards, ClaimAnswer::Held);
}

}  // namespace
