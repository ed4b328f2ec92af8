// UnlockFolder end to end, and the round trip from lock to unlock.
#include <functional>
#include <iterator>
#include <memory>

#include "tab_fixture.h"
#include "support/expected_texts.h"
#include "app/lock_tab.h"
#include "app/settings_tab.h"
#include "app/unlock_tab.h"
#include "app/tab_list.h"
#include "app/change_tab.h"

namespace control = app::control;

namespace locktest {
namespace {

class UnlockFolderTest : public LockTest {
 protected:
  void Ready(const std::string& path, const std::string& password) {
    RoutePath(tabs, path);
    ui.texts[control::kUnlockPassword] = password;
  }
};

TEST_F(UnlockFolderTest, LockThenUnlockBringsEverythingBack) {
  for (const char* name : {"private", "私人资料", "한국어 자료", "照片\xF0\x9F\x99\x82"}) {
    SCOPED_TRACE(name);
    seam = RecordingInteraction();
    const std::string p = MakeFolder(name);
    const auto disk = Tree(root.path());

    LockAsUser(p, "abc");
    ExpectNoMessage();
    EXPECT_TRUE(IsDir(p + ".")) << "on disk as the name with a dot";
    EXPECT_FALSE(IsDir(p));

    files.log.clear();
    Ready(p + ".", "abc");
    ASSERT_EQ(ui.tab, app::IndexOf(app::kUnlockTab));
    ui.texts[control::kLockPrompt] = "something";
    tabs.unlock.Run();
    ExpectNoMessage();
    EXPECT_EQ(files.log, (std::vector<std::string>{"Move " + p + "..\\ -> " + p,
                                                   "Delete " + p + "\\mm.dat"}));
    EXPECT_EQ(Tree(root.path()), disk) << "names and contents byte for byte";
    EXPECT_EQ(ui.texts[control::kUnlockPrompt], "已经为路径 " + p + ". 解密成功");
    for (const char* box : {control::kUnlockPassword, control::kUnlockPath, control::kLockPath, control::kLockPrompt}) {
      EXPECT_EQ(ui.texts[box], "") << box;
    }
    EXPECT_TRUE(seam.opened.empty());
    EXPECT_EQ(ui.closeRequests, 0);
    RemoveTree(p);
  }
}

TEST_F(UnlockFolderTest, OptionsOpenTheFolderAndExit) {
  ui.checked[control::kOpenAfterUnlock] = true;
  ui.checked[control::kExitBox] = true;
  const std::string l = MakeLocked("private", "abc");
  Ready(l, "abc");
  tabs.unlock.Run();
  ExpectNoMessage();
  EXPECT_EQ(seam.opened, std::vector<std::string>{At("private")});
  EXPECT_EQ(seam.pauses, std::vector<unsigned>{2500});
  EXPECT_EQ(ui.closeRequests, 1);
}

// mm.dat holds code page 936 bytes on every system: a folder locked on a
// Chinese system unlocks here, and the bytes written here are a Chinese
// system's.
TEST_F(UnlockFolderTest, PasswordsAreStoredAsAChineseSystemStoresThem) {
  const std::string chinese = MakeLocked("中文系统", "\xC3\xDC\xC2\xEB");  // 密码
  Ready(chinese, "密码");
  tabs.unlock.Run();
  ExpectNoMessage();
  EXPECT_TRUE(IsDir(At("中文系统")));

  const std::string p = MakeFolder("한국어 자료");
  LockAsUser(p, "密码€");
  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "\xC3\xDC\xC2\xEB\x80");
}

TEST_F(UnlockFolderTest, WrongPasswordChangesNothing) {
  const std::string l = MakeLocked("private", "abc\r\nignored");
  const auto disk = Tree(root.path());
  for (const std::string& typed : {std::string("ABC"), std::string("abd"), std::string(""), std::string("abc\r"),
                                   std::string("abcd"), UnstorablePassword()}) {
    seam = RecordingInteraction();
    Ready(l, typed);
    ui.checked[control::kExitBox] = true;
    const FakeSurface before = ui;
    tabs.unlock.Run();
    ExpectMessage(expected::kWrongPassword, expected::kNoticeDots, platform::ui::Icon::Information);
    EXPECT_TRUE(ui == before) << typed;
    EXPECT_EQ(Tree(root.path()), disk) << typed;
  }
}

TEST_F(UnlockFolderTest, MissingOrEmptyPasswordFileUnlocksWithEmptyPassword) {
  const std::string empty = MakeLocked("empty", "");
  const std::string missing = MakeLocked("missing", "");
  ASSERT_TRUE(DeleteFileW(Exact(missing + "\\mm.dat").c_str()));
  for (const std::string& l : {empty, missing}) {
    seam = RecordingInteraction();
    Ready(l, "");
    tabs.unlock.Run();
    ExpectNoMessage();
    EXPECT_TRUE(IsDir(l.substr(0, l.size() - 1))) << l;
  }
}

// Only a locked folder is renamed: anything else the routing may leave on
// the unlock tab is refused before a byte changes, with what it is and
// where to go: an ordinary folder to the lock tab, which then holds it; a
// folder holding an mm.dat of its own is told why it cannot be locked.
TEST_F(UnlockFolderTest, RefusesWhatIsNotALockedFolder) {
  MakeFolder("my.docs");
  MakeFolder("own");
  WriteBytes(At("own\\mm.dat"), "abc");
  MakeFolder("notes");
  WriteBytes(At("notes\\mm.dat"), "abc\r\nmore of the user's notes");
  MakeFolder("plain");
  const std::string nothing = expected::kChooseUnlockAgain;
  const std::string notLocked = "该文件夹没有加密,可在加密页为它加密";
  const std::string holdsFile =
      "该文件夹没有加密,其中已有文件 mm.dat,有此文件时不能加密,若本程序上次对它的加密或解密被中断,"
      "输入原密码解密即可恢复";
  struct Row {
    const char* label;
    std::string path;
    const char* typed;
    std::string message;
    std::string lockTabHolds;  // the folder the lock tab then shows; empty: the window is unchanged
  } rows[] = {
      {"an ordinary folder with a dot", At("my.docs"), "", notLocked, At("my.docs")},
      {"an ordinary folder with a dot, a password typed", At("my.docs"), "abc", notLocked, At("my.docs")},
      {"an ordinary folder holding its own mm.dat, another password", At("own"), "abd", holdsFile, ""},
      {"an ordinary folder holding its own mm.dat, no password", At("own"), "", holdsFile, ""},
      // More than the password in it: not the file the program writes.
      {"its own mm.dat holds more than its first line", At("notes"), "abc", holdsFile, ""},
      {"a dot but no locked folder", At("plain") + ".x.", "", nothing, ""},
      {"ends in a dot, nothing there", At("ghost."), "", nothing, ""},
      {"an unlocked folder with a dot appended", At("plain") + ".", "", notLocked, At("plain")},
      {"a drive root with a dot", "C:\\.", "", notLocked, "C:\\"},
  };
  const auto disk = Tree(root.path());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    seam = RecordingInteraction();
    ui = FakeSurface();
    tabs.unlock.Hold(row.path);
    ui.texts[control::kUnlockPassword] = row.typed;
    ui.checked[control::kOpenAfterUnlock] = ui.checked[control::kExitBox] = true;
    FakeSurface expected = ui;
    files.log.clear();
    tabs.unlock.Run();
    ExpectMessage(row.message, expected::kNoticeDots, platform::ui::Icon::Information);
    if (!row.lockTabHolds.empty()) {
      expected.tab = app::IndexOf(app::kLockTab);
      expected.texts[control::kLockPath] = row.lockTabHolds;
      expected.texts[control::kLockPrompt] = "请为路径 " + row.lockTabHolds + "  文件夹输入加密密码";
      expected.focus = control::kLockPassword;
    }
    EXPECT_TRUE(ui == expected) << ui.tab << " " << ui.texts[control::kLockPath];
    EXPECT_TRUE(files.log.empty()) << files.log.front();
    EXPECT_EQ(Tree(root.path()), disk);
  }
}

// What a lock or an unlock cut off between its rename and its password file
// leaves, and what the owner sees then.
TEST_F(UnlockFolderTest, AnOpenFolderStillHoldingItsPasswordFileIsFinished) {
  for (const char* name : {"cut", "中断的文件夹", "v1.2"}) {
    SCOPED_TRACE(name);
    seam = RecordingInteraction();
    const std::string p = MakeFolder(name);
    const auto content = Tree(p);
    WriteBytes(p + "\\mm.dat", "abc");
    ui.checked[control::kOpenAfterUnlock] = true;
    Ready(p, "abc");
    ASSERT_EQ(ui.tab, app::IndexOf(app::kUnlockTab)) << "a stored password routes it to the unlock tab";
    files.log.clear();
    tabs.unlock.Run();
    ExpectNoMessage();
    EXPECT_EQ(files.log, std::vector<std::string>{"Delete " + p + "\\mm.dat"}) << "nothing renamed";
    EXPECT_EQ(Tree(p), content);
    EXPECT_EQ(ui.texts[control::kUnlockPrompt], "已经为路径 " + p + " 解密成功");
    EXPECT_EQ(seam.opened, std::vector<std::string>{p});
    EXPECT_EQ(ui.texts[control::kUnlockPath], "");

    // And it locks again from the program.
    seam = RecordingInteraction();
    LockAsUser(p, "xyz");
    ExpectNoMessage();
    EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "xyz");
  }
}

// A locked folder with no password stored (a lock cut off before its
// password file, as locks were once made) opens with the empty password;
// whoever types another is told so, and nothing changes.
TEST_F(UnlockFolderTest, ALockedFolderWithNoPasswordSaysSo) {
  const std::string empty = MakeLocked("empty", "");
  const std::string missing = MakeLocked("missing", "");
  ASSERT_TRUE(DeleteFileW(Exact(missing + "\\mm.dat").c_str()));
  const auto disk = Tree(root.path());
  for (const std::string& l : {empty, missing}) {
    SCOPED_TRACE(l);
    for (const std::string& typed : {std::string("abc"), UnstorablePassword()}) {
      seam = RecordingInteraction();
      Ready(l, typed);
      const FakeSurface before = ui;
      tabs.unlock.Run();
      ExpectMessage("该文件夹没有保存密码,上次加密未完成,请清空密码框后直接解密", expected::kNoticeDots,
                    platform::ui::Icon::Information);
      EXPECT_TRUE(ui == before);
      EXPECT_EQ(Tree(root.path()), disk);
    }
  }
}

// A password file that is there but cannot be read whole is no empty
// password: the empty box does not open the folder, nor does the owner's
// password get "wrong password"; nothing changes.
TEST_F(UnlockFolderTest, APasswordFileThatCannotBeReadChangesNothing) {
  const std::string l = MakeLocked("private", "abcdef");
  const auto disk = Tree(root.path());
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held open elsewhere" : "a read error");
    files.Reset();
    std::unique_ptr<HeldOpen> holder;
    if (held) {
      holder = std::make_unique<HeldOpen>(l + "\\mm.dat");
    } else {
      files.Fail(FaultyFiles::kReadBlocks);
    }
    for (const char* typed : {"abcdef", ""}) {
      seam = RecordingInteraction();
      Ready(l, typed);
      const FakeSurface before = ui;
      tabs.unlock.Run();
      ExpectMessage(expected::kUnreadablePasswordFile, "提示", platform::ui::Icon::Warning);
      EXPECT_TRUE(ui == before);
    }
    EXPECT_TRUE(files.log.empty()) << files.log.front();
  }
  EXPECT_EQ(Tree(root.path()), disk);
}

// Steps reported as failed that did take place, and a delete reported as
// done that was not: the disk says what is true.
TEST_F(UnlockFolderTest, TheDiskDecidesWhatTheCallsReport) {
  const struct {
    const char* label;
    FaultyFiles::Call call;
    FaultyFiles::Fault fault;
    bool fileLeft;
  } rows[] = {
      {"the rename back reported failed but done", FaultyFiles::kMove, FaultyFiles::Fault::kDoneButFails, false},
      {"the delete reported failed but done", FaultyFiles::kDelete, FaultyFiles::Fault::kDoneButFails, false},
      // Under Wine the file goes when its last handle closes; a failure then
      // never reaches the delete's result.
      {"the delete reported done, the file still there", FaultyFiles::kDelete, FaultyFiles::Fault::kNothingDone,
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string p = scratch.path() + "\\private";
    MakeLockedIn(scratch.path(), "private", "abc");
    files.Fail(row.call, 0, row.fault);
    Ready(p + ".", "abc");
    tabs.unlock.Run();
    EXPECT_TRUE(IsDir(p));
    EXPECT_EQ(ui.texts[control::kUnlockPrompt], "已经为路径 " + p + ". 解密成功");
    if (row.fileLeft) {
      ExpectMessage("解密成功,但未能删除密码文件 mm.dat,请手动删除", "提示", platform::ui::Icon::Warning);
      EXPECT_EQ(ReadBytes(p + "\\mm.dat"), "abc");
    } else {
      ExpectNoMessage();
      EXPECT_FALSE(IsFile(p + "\\mm.dat"));
    }
  }
}

// A failed rename back reports failure and deletes nothing: whatever stands
// at the restored path is someone else's.
TEST_F(UnlockFolderTest, FailedRenameBackReportsFailure) {
  struct Row {
    const char* label;
    bool folderInUse;  // through the seam: Wine renames folders with open files
  } rows[] = {{"the restored name exists already", false}, {"the folder is in use", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string l = MakeLockedIn(scratch.path(), "private", "abc");
    const std::string p = scratch.path() + "\\private";
    if (row.folderInUse) {
      files.Fail(FaultyFiles::kMove);
    } else {
      MakeDir(p);
      WriteBytes(p + "\\mm.dat", "another folder's file");
    }
    const auto disk = Tree(scratch.path());
    Ready(l, "abc");
    ui.checked[control::kOpenAfterUnlock] = ui.checked[control::kExitBox] = true;
    FakeSurface expected = ui;
    tabs.unlock.Run();

    ExpectMessage("解密失败,文件夹可能正在使用", "提示", platform::ui::Icon::Warning);
    expected.texts[control::kUnlockPrompt] = "路径  " + l + "  解密失败";
    EXPECT_TRUE(ui == expected) << ui.texts[control::kUnlockPrompt];
    EXPECT_EQ(Tree(scratch.path()), disk);
    EXPECT_TRUE(seam.opened.empty());
    EXPECT_TRUE(seam.pauses.empty());
  }
}

// An mm.dat made read-only after the lock must not outlive the unlock: the
// password would lie in the open folder in plain text and the next lock of
// the folder would be refused.
TEST_F(UnlockFolderTest, ReadOnlyPasswordFileDoesNotOutliveTheUnlock) {
  const struct {
    const char* label;
    const char* name;
    bool deleteRefused;  // through the seam: nothing else keeps Wine from deleting it
  } rows[] = {{"read-only: cleared, then deleted", "readonly", false},
              {"cannot be deleted at all", "stuck", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    NextRow();
    const std::string l = MakeLocked(row.name, "abc");
    const std::string p = l.substr(0, l.size() - 1);
    SetReadOnly(l + "\\mm.dat", true);
    if (row.deleteRefused) files.Fail(FaultyFiles::kDelete);
    Ready(l, "abc");
    tabs.unlock.Run();

    EXPECT_TRUE(IsDir(p)) << "unlocked all the same";
    EXPECT_EQ(ui.texts[control::kUnlockPrompt], "已经为路径 " + l + " 解密成功");
    EXPECT_EQ(ui.texts[control::kUnlockPath], "");
    const std::wstring stored = Exact(p + "\\mm.dat");
    if (row.deleteRefused) {
      ExpectMessage("解密成功,但未能删除密码文件 mm.dat,请手动删除", "提示", platform::ui::Icon::Warning);
      EXPECT_EQ(ReadBytes(p + "\\mm.dat"), "abc");
      EXPECT_NE(GetFileAttributesW(stored.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "left as it was found";
      SetReadOnly(p + "\\mm.dat", false);
    } else {
      ExpectNoMessage();
      EXPECT_EQ(GetFileAttributesW(stored.c_str()), INVALID_FILE_ATTRIBUTES) << "mm.dat is gone";
    }
  }
}

// A change cut off before its replace left its file with the new password
// typed then, "new": that password is told it never took effect, and the
// unlock with the folder's own says the file is now in the open folder. The
// file stays as it was.
TEST_F(UnlockFolderTest, ALeftoverOfACutOffChangeIsSaidAndKept) {
  const struct {
    const char* label;
    const char* password;
    bool opened;
    std::string message;
    const char* title;
    platform::ui::Icon icon;
  } rows[] = {
      {"the cut-off change's password", "new", false,
       std::string(expected::kWrongPassword) + expected::kLeftoverAfter + expected::kChangeLeftoverLocked,
       expected::kNoticeDots, platform::ui::Icon::Information},
      {"the folder's password", "abc", true, expected::kChangeLeftoverOpened, "提示", platform::ui::Icon::Warning},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string l = MakeLockedIn(scratch.path(), "private", "abc");
    WriteBytes(l + "\\mm.tm~", "new");
    Ready(l, row.password);
    tabs.unlock.Run();
    ExpectMessage(row.message, row.title, row.icon);
    const std::string now = row.opened ? scratch.path() + "\\private" : l;
    EXPECT_EQ(ReadBytes(now + "\\mm.tm~"), "new");
    const std::vector<std::string> names =
        row.opened ? std::vector<std::string>{"mm.tm~"} : std::vector<std::string>{"mm.dat", "mm.tm~"};
    EXPECT_EQ(NamesIn(now), names);
  }
}

// Another copy's operation on the folder, or a claim that cannot be taken:
// every tab says so, and nothing changes.
TEST_F(UnlockFolderTest, AFolderInUseIsSaidOnEveryTab) {
  const std::string p = MakeFolder("open");
  const std::string l = MakeLocked("private", "abc");
  const std::function<void()> runs[] = {
      [&] { LockAsUser(p, "abc"); },
      [&] { UnlockAsUser(l, "abc"); },
      [&] {
        ui.tab = app::IndexOf(app::kChangeTab);
        tabs.change.Hold(l);
        ui.texts[control::kChangeOld] = "abc";
        ui.texts[control::kChangeNew] = "xyz";
        tabs.change.Run();
      },
  };
  for (const auto answer : {platform::system::ClaimAnswer::InUse, platform::system::ClaimAnswer::Unknown}) {
    for (size_t i = 0; i < std::size(runs); ++i) {
      SCOPED_TRACE(i);
      NextRow();
      files.claimAnswer = answer;
      const auto disk = Tree(root.path());
      runs[i]();
      ExpectMessage(answer == platform::system::ClaimAnswer::InUse ? expected::kFolderInUse
                                                                  : expected::kFolderClaimUnknown,
                    "提示", platform::ui::Icon::Warning);
      EXPECT_EQ(Tree(root.path()), disk);
      EXPECT_TRUE(files.log.empty()) << files.log.front();
    }
  }
}

}  // namespace
}  // namespace locktest
