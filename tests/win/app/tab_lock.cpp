// LockFolder end to end: boxes in, disk and boxes out.
#include <functional>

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

class LockFolderTest : public LockTest {
 protected:
  // The lock tab as the routing leaves it, with the passwords typed.
  void Ready(const std::string& folder, const std::string& password,
             const std::string& confirmation) {
    RoutePath(tabs, folder);
    ui.texts[control::kLockPassword] = password;
    ui.texts[control::kLockConfirm] = confirmation;
  }

  // The lock failed: warning, failure text, password boxes emptied, disk as before.
  void ExpectFailure(const std::string& folder, const std::string& message,
                     const FakeSurface& before, const std::map<std::string, std::string>& disk) {
    ExpectMessage(message, "提示", platform::ui::Icon::Warning);
    FakeSurface expected = before;
    expected.texts[control::kLockPrompt] = "路径  " + folder + "  加密失败";
    expected.texts[control::kLockPassword] = "";
    expected.texts[control::kLockConfirm] = "";
    EXPECT_TRUE(ui == expected) << ui.texts[control::kLockPrompt];
    EXPECT_EQ(Tree(root.path()), disk) << "the disk changed";
    EXPECT_TRUE(seam.pauses.empty());
  }
};

TEST_F(LockFolderTest, LocksTheFolderUnderItsNameWithADot) {
  const std::string p = MakeFolder("private");
  const auto content = Tree(p);
  Ready(p, "abc", "abc");
  tabs.lock.Run();

  ExpectNoMessage();
  // The password is on the disk inside the folder before the rename: cut off
  // anywhere, the folder is never locked without it.
  EXPECT_EQ(files.log, (std::vector<std::string>{"WriteNew " + p + "\\mm.dat", "Flush " + p + "\\mm.dat",
                                                 "Move " + p + " -> " + p + "..\\"}));
  EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"private."});
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");
  auto locked = Tree(p + ".");
  locked.erase("mm.dat");
  EXPECT_EQ(locked, content) << "the content is not touched";

  // Explorer and the shell reach the folder by P or by P + ".": neither resolves.
  EXPECT_EQ(GetFileAttributesA(p.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((p + ".").c_str()), INVALID_FILE_ATTRIBUTES);
  WIN32_FIND_DATAA found;
  EXPECT_EQ(FindFirstFileA((p + ".\\*").c_str(), &found), INVALID_HANDLE_VALUE);

  EXPECT_EQ(ui.texts[control::kLockPrompt], "已经为路径  " + p + "  加密成功");
  EXPECT_EQ(ui.texts[control::kLockPassword], "");
  EXPECT_EQ(ui.texts[control::kLockConfirm], "");
  EXPECT_EQ(ui.texts[control::kLockPath], p);
  EXPECT_EQ(ui.focus, FakeSurface::kMainWindow);
  EXPECT_EQ(ui.closeRequests, 0);
  EXPECT_TRUE(seam.pauses.empty());
}

TEST_F(LockFolderTest, ExitOptionClosesAfterSuccessOnly) {
  ui.checked[control::kExitBox] = true;
  Ready(At("missing"), "abc", "abc");
  tabs.lock.Run();
  EXPECT_EQ(ui.closeRequests, 0) << "after a failure";
  EXPECT_TRUE(seam.pauses.empty());

  seam = RecordingInteraction();
  Ready(MakeFolder("private"), "abc", "abc");
  tabs.lock.Run();
  ExpectNoMessage();
  EXPECT_EQ(seam.pauses, std::vector<unsigned>{2500});
  EXPECT_EQ(ui.closeRequests, 1);
}

TEST_F(LockFolderTest, PasswordsMustMatchAndNotBeEmpty) {
  struct Row {
    const char* password;
    const char* confirmation;
  } rows[] = {{"abc", "abd"}, {"", ""}, {"abc", "ABC"}, {"abc", ""}, {"", "abc"}};
  const std::string p = MakeFolder("private");
  const auto disk = Tree(root.path());
  for (const Row& row : rows) {
    seam = RecordingInteraction();
    Ready(p, row.password, row.confirmation);
    const FakeSurface before = ui;
    tabs.lock.Run();
    ExpectMessage(expected::kPasswordsDiffer, expected::kNoticeDots, platform::ui::Icon::Information);
    EXPECT_TRUE(ui == before) << row.password << "/" << row.confirmation;
    EXPECT_EQ(Tree(root.path()), disk);
  }
}

// mm.dat holds code page 936 bytes, read back as the file's first line: a
// password without those bytes, or one that would not read back whole, is
// refused before anything changes, under the title and icon of the check
// above.
TEST_F(LockFolderTest, APasswordThatCannotBeStoredIsRefused) {
  const std::string p = MakeFolder("private");
  const auto disk = Tree(root.path());
  for (const std::string& password : UnstorablePasswords()) {
    SCOPED_TRACE(Printable(password));
    seam = RecordingInteraction();
    Ready(p, password, password);
    const FakeSurface before = ui;
    files.log.clear();
    tabs.lock.Run();
    ExpectMessage(expected::kUnstorablePassword, expected::kNoticeDots, platform::ui::Icon::Information);
    EXPECT_TRUE(ui == before);
    EXPECT_EQ(Tree(root.path()), disk);
    EXPECT_TRUE(files.log.empty());
  }
}

// What the first line keeps is no reason to refuse: a carriage return
// inside, blanks and tabs at the end.
TEST_F(LockFolderTest, PasswordsThatReadBackWholeAreKept) {
  for (const std::string& password : {std::string("a\rb"), std::string(" a b\t"), std::string("\t")}) {
    SCOPED_TRACE(Printable(password));
    seam = RecordingInteraction();
    const std::string p = MakeFolder("private");
    LockAsUser(p, password);
    ExpectNoMessage();
    EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), password);
    RemoveTree(p + ".");
  }
}

// Every way the rename can fail, provoked for real.
TEST_F(LockFolderTest, FailedRenameChangesNothingOnDisk) {
  std::string longName(252 - At("").size(), 'n');
  MakeFolder("private");
  MakeLocked("taken", "other");
  MakeFolder("taken");  // "taken." already exists beside it
  MakeFolder(longName);
  WriteBytes(At("notes"), "a file, not a folder");
  struct Row {
    const char* label;
    std::string folder;
  } rows[] = {
      {"names nothing", At("missing")},
      {"missing parent", At("gone\\private")},
      {"a locked path left in the lock tab", At("private") + "."},
      {"the locked name exists already", At("taken")},
      {"too long for its password file", At(longName)},
      {"a drive root", "C:\\"},
      {"a file", At("notes")},
  };
  ASSERT_EQ(At(longName).size(), 252u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    seam = RecordingInteraction();
    ui = FakeSurface();
    tabs.lock.Hold(row.folder);
    ui.texts[control::kLockPassword] = ui.texts[control::kLockConfirm] = "abc";
    ui.focus = control::kLockConfirm;
    const FakeSurface before = ui;
    const auto disk = Tree(root.path());
    tabs.lock.Run();
    ExpectFailure(row.folder, expected::kNotLockable, before, disk);
  }
}

// No folder chosen yet: each tab says so once the passwords pass, and
// nothing changes, the typed passwords included.
TEST_F(LockFolderTest, NoFolderChosenIsSaidOnEveryTab) {
  const struct {
    const char* label;
    std::map<std::string, std::string> typed;
    std::function<void()> run;
  } rows[] = {
      {"lock, two matching passwords", {{control::kLockPassword, "abc"}, {control::kLockConfirm, "abc"}}, [&] { tabs.lock.Run(); }},
      {"unlock, a password", {{control::kUnlockPassword, "abc"}}, [&] { tabs.unlock.Run(); }},
      {"unlock, nothing typed", {}, [&] { tabs.unlock.Run(); }},
      {"change, both passwords", {{control::kChangeOld, "abc"}, {control::kChangeNew, "xyz"}}, [&] { tabs.change.Run(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    NextRow();
    ui = FakeSurface();
    for (const auto& [box, text] : row.typed) ui.texts[box] = text;
    const FakeSurface before = ui;
    const auto disk = Tree(root.path());
    row.run();
    ExpectMessage(expected::kNoFolderChosen, expected::kNoticeDots, platform::ui::Icon::Information);
    EXPECT_TRUE(ui == before);
    EXPECT_EQ(Tree(root.path()), disk);
    EXPECT_TRUE(files.log.empty());
  }
}

TEST_F(LockFolderTest, LongestPathThatFitsLocksAndUnlocks) {
  // P + "..\mm.dat" is exactly MAX_PATH - 1 characters.
  const std::string p = MakeFolder(std::string(250 - At("").size(), 'n'));
  ASSERT_EQ(p.size(), 250u);
  Ready(p, "abc", "abc");
  tabs.lock.Run();
  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");

  UnlockAsUser(p + ".", "abc");
  ExpectNoMessage();
  EXPECT_TRUE(IsDir(p));
  EXPECT_FALSE(IsFile(p + "\\mm.dat"));
}

TEST_F(LockFolderTest, ChineseNamesCountAsCharactersAgainstMaxPath) {
  // 300 bytes but only 175 characters, well within MAX_PATH.
  std::string name;
  while (At(name).size() < 300 - 10) name += "私";
  const std::string p = MakeFolder(name);
  Ready(p, "abc", "abc");
  tabs.lock.Run();
  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");
}

TEST_F(LockFolderTest, FolderWithItsOwnPasswordFileIsLeftAlone) {
  const struct {
    const char* label;
    std::string content;
  } rows[] = {
      // A first line of its own sends the folder to unlock; this one is
      // written after the routing, while the user types the passwords.
      {"one byte, written after the routing", "x"},
      // An empty first line: the routing itself sends it here.
      {"one line feed", "\n"},
      {"notes after an empty first line", "\nsomeone's notes"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    seam = RecordingInteraction();
    const std::string p = scratch.path() + "\\own";
    MakeDir(p);
    Ready(p, "abc", "abc");
    ASSERT_EQ(ui.tab, app::IndexOf(app::kLockTab));
    WriteBytes(p + "\\mm.dat", row.content);
    const auto disk = Tree(scratch.path());
    const FakeSurface before = ui;
    tabs.lock.Run();
    ExpectMessage("文件夹内已有文件 mm.dat,为免覆盖它,未进行加密", "提示", platform::ui::Icon::Warning);
    EXPECT_TRUE(ui == before);
    EXPECT_EQ(Tree(scratch.path()), disk);
  }
}

// Found before anything is renamed: the one look-up the lock makes for
// mm.dat is the write that creates it, and nothing follows it.
TEST_F(LockFolderTest, OwnPasswordFileIsFoundBeforeTheRename) {
  const std::string p = MakeFolder("own");
  WriteBytes(p + "\\mm.dat", "\nnotes");  // an empty first line: routed to the lock tab
  Ready(p, "abc", "abc");
  files.log.clear();
  tabs.lock.Run();
  ExpectMessage("文件夹内已有文件 mm.dat,为免覆盖它,未进行加密", "提示", platform::ui::Icon::Warning);
  EXPECT_EQ(files.log, std::vector<std::string>{"WriteNew " + p + "\\mm.dat"});
  EXPECT_EQ(ReadBytes(p + "\\mm.dat"), "\nnotes") << "the folder's own file is never overwritten";
}

TEST_F(LockFolderTest, AnEmptyPasswordFileOfItsOwnIsReplaced) {
  const std::string p = MakeFolder("zero");
  WriteBytes(p + "\\mm.dat", "");
  Ready(p, "abc", "abc");
  tabs.lock.Run();
  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");
}

// A lock whose password file cannot be written is undone: the folder must
// never stay locked with an empty password while success is shown.
TEST_F(LockFolderTest, UnwritablePasswordFileUndoesTheLock) {
  struct Row {
    const char* label;
    std::function<void(const std::string& folder)> arrange;
  } rows[] = {
      {"a folder named mm.dat inside", [](const std::string& p) { MakeDir(p + "\\mm.dat"); }},
      {"a short write", [this](const std::string&) { files.Fail(FaultyFiles::kWriteAll); }},
      // The new-file write finds it (call 1); the password write over it is cut short (call 2).
      {"its own empty mm.dat, then a short write",
       [this](const std::string& p) {
         WriteBytes(p + "\\mm.dat", "");
         files.Fail(FaultyFiles::kWriteAll, 2);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string p = scratch.path() + "\\private";
    MakeDir(p);
    WriteBytes(p + "\\readme.txt", "hello");
    row.arrange(p);
    const auto disk = Tree(scratch.path());
    Ready(p, "abc", "abc");
    const FakeSurface before = ui;
    tabs.lock.Run();
    ExpectMessage("加密失败,无法写入密码文件", "提示", platform::ui::Icon::Warning);
    EXPECT_EQ(Tree(scratch.path()), disk) << "folder back at its path, no partial mm.dat";
    EXPECT_EQ(ui.texts[control::kLockPrompt], "路径  " + p + "  加密失败");
    EXPECT_EQ(ui.texts[control::kLockPassword], "");
    EXPECT_EQ(ui.focus, before.focus);
  }
}

TEST_F(LockFolderTest, PasswordFileHeldOpenElsewhereUndoesTheLock) {
  // Wine renames a folder with a file open inside; the write then meets the
  // other process's handle.
  const std::string p = MakeFolder("private");
  WriteBytes(p + "\\mm.dat", "");
  const auto disk = Tree(root.path());
  {
    HeldOpen held(p + "\\mm.dat");
    Ready(p, "abc", "abc");
    tabs.lock.Run();
  }
  ExpectMessage("加密失败,无法写入密码文件", "提示", platform::ui::Icon::Warning);
  EXPECT_EQ(Tree(root.path()), disk);
}

// A lock that fails after writing mm.dat removes it; when even that fails,
// the message says so, the folder is open, and a whole password file left
// behind is one the unlock removes given that password.
TEST_F(LockFolderTest, WhenEvenTheUndoFailsTheMessageSaysSo) {
  const struct {
    const char* label;
    FaultyFiles::Call fails;
    const char* left;  // what mm.dat holds afterwards
  } rows[] = {{"a short write", FaultyFiles::kWriteAll, "a"}, {"a refused rename", FaultyFiles::kMove, "abc"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string p = scratch.path() + "\\private";
    MakeDir(p);
    files.Fail(row.fails);
    files.Fail(FaultyFiles::kDelete);
    Ready(p, "abc", "abc");
    tabs.lock.Run();
    ExpectMessage("加密失败,且未能删除文件夹内的密码文件 mm.dat,请手动删除", "提示", platform::ui::Icon::Warning);
    EXPECT_EQ(ui.texts[control::kLockPrompt], "路径  " + p + "  加密失败");
    EXPECT_TRUE(IsDir(p)) << "not locked";
    EXPECT_EQ(ReadBytes(p + "\\mm.dat"), row.left);
  }
}

// A failed step reported by a call that did take place is judged by the
// disk: a rename that says it failed but did change the name is a lock.
TEST_F(LockFolderTest, ARenameReportedFailedButDoneIsALock) {
  const std::string p = MakeFolder("private");
  files.Fail(FaultyFiles::kMove, 0, FaultyFiles::Fault::kDoneButFails);
  Ready(p, "abc", "abc");
  tabs.lock.Run();
  ExpectNoMessage();
  EXPECT_EQ(ui.texts[control::kLockPrompt], "已经为路径  " + p + "  加密成功");
  EXPECT_EQ(ReadBytes(p + ".\\mm.dat"), "abc");
  EXPECT_FALSE(IsDir(p));
}

// The password file is flushed before the rename; a flush that fails is a
// failed write, and the folder stays as it was.
TEST_F(LockFolderTest, AFailedFlushIsAFailedWrite) {
  const std::string p = MakeFolder("private");
  const auto disk = Tree(root.path());
  files.Fail(FaultyFiles::kFlush);
  Ready(p, "abc", "abc");
  const FakeSurface before = ui;
  tabs.lock.Run();
  ExpectFailure(p, "加密失败,无法写入密码文件", before, disk);
  EXPECT_EQ(files.log, (std::vector<std::string>{"WriteNew " + p + "\\mm.dat", "Flush " + p + "\\mm.dat",
                                                 "Delete " + p + "\\mm.dat"}));
}

class HeldFolderTest : public LockTest {
 protected:
  void SetUp() override {
    // A dot anywhere in the path routes to the unlock tab as well.
    ASSERT_EQ(root.path().find('.'), std::string::npos) << root.path();
  }
};

// The tabs act on the folder they hold; the path box only shows it, and an
// unlock that empties the lock tab's box leaves it nothing to lock.
TEST_F(HeldFolderTest, TheTabsActOnTheFolderTheyHold) {
  const std::string p = MakeFolder("private");
  const std::string other = MakeFolder("other");
  RoutePath(tabs, p);
  ui.texts[control::kLockPath] = other;
  ui.texts[control::kLockPassword] = ui.texts[control::kLockConfirm] = "abc";
  tabs.lock.Run();
  ExpectNoMessage();
  EXPECT_TRUE(IsDir(p + ".")) << "the routed folder is locked";
  EXPECT_TRUE(IsDir(other)) << "not the one the box was made to show";

  UnlockAsUser(p + ".", "abc");
  ExpectNoMessage();
  ASSERT_TRUE(IsDir(p));
  EXPECT_EQ(ui.texts[control::kLockPath], "");
  EXPECT_EQ(ui.texts[control::kUnlockPath], "");
  ui.texts[control::kLockPassword] = ui.texts[control::kLockConfirm] = "abc";
  tabs.lock.Run();
  ExpectMessage(expected::kNoFolderChosen, expected::kNoticeDots, platform::ui::Icon::Information);
  EXPECT_TRUE(IsDir(p)) << "the unlocked folder is not locked again";
}

}  // namespace
}  // namespace locktest
