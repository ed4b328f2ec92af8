// ChangePassword end to end.
#include <memory>

#include "tab_fixture.h"
#include "support/expected_texts.h"
#include "app/change_tab.h"
#include "app/settings_tab.h"
#include "app/tab_list.h"

namespace control = app::control;

namespace locktest {
namespace {

class ChangePasswordTest : public LockTest {
 protected:
  // The change tab's browse button keeps a path with a dot on its tab.
  void Ready(const std::string& path, const std::string& old, const std::string& fresh) {
    ui.tab = app::IndexOf(app::kChangeTab);
    tabs.change.Hold(path);
    ui.texts[control::kChangeOld] = old;
    ui.texts[control::kChangeNew] = fresh;
  }
  void ExpectRefused(const std::string& message, const FakeSurface& before,
                     const std::map<std::string, std::string>& disk) {
    ExpectMessage(message, expected::kNoticeDots, platform::ui::Icon::Information);
    EXPECT_TRUE(ui == before);
    EXPECT_EQ(Tree(root.path()), disk);
  }
};

TEST_F(ChangePasswordTest, ReplacesThePasswordFile) {
  const std::string l = MakeLocked("private", "abc");
  const auto names = NamesIn(l);
  Ready(l, "abc", "xyz");
  ui.checked[control::kExitBox] = true;
  tabs.change.Run();

  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "xyz");
  EXPECT_EQ(NamesIn(l), names) << "no temporary file left behind";
  EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"private."}) << "still locked";
  EXPECT_EQ(ui.texts[control::kChangePrompt], "已经为 " + l + " 文件夹更改密码成功");
  EXPECT_EQ(ui.texts[control::kChangeOld], "");
  EXPECT_EQ(ui.texts[control::kChangeNew], "");
  EXPECT_EQ(ui.texts[control::kChangePath], l);
  EXPECT_EQ(ui.tab, app::IndexOf(app::kChangeTab));
  EXPECT_EQ(ui.closeRequests, 0) << "the exit option is not for this";

  UnlockAsUser(l, "abc");
  ExpectMessage(expected::kWrongPassword, expected::kNoticeDots, platform::ui::Icon::Information);
  seam = RecordingInteraction();
  UnlockAsUser(l, "xyz");
  ExpectNoMessage();
  EXPECT_TRUE(IsDir(At("private")));
}

TEST_F(ChangePasswordTest, AnEmptyNewPasswordLeavesAnEmptyFile) {
  const std::string l = MakeLocked("private", "abc");
  Ready(l, "abc", "");
  tabs.change.Run();
  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "");
  UnlockAsUser(l, "");
  EXPECT_TRUE(IsDir(At("private")));
}

TEST_F(ChangePasswordTest, WrongOldOrUnchangedPasswordIsRefused) {
  const std::string l = MakeLocked("private", "abc");
  struct Row {
    const char* old;
    const char* fresh;
  } rows[] = {{"abc", "abc"}, {"abd", "xyz"}, {"ABC", "xyz"}, {"", ""}, {"", "xyz"}};
  const auto disk = Tree(root.path());
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.old) + " -> " + row.fresh);
    seam = RecordingInteraction();
    Ready(l, row.old, row.fresh);
    const FakeSurface before = ui;
    tabs.change.Run();
    ExpectRefused("可能密码不正确,或新密码与旧密码相同", before, disk);
  }
}

TEST_F(ChangePasswordTest, ANewPasswordThatCannotBeStoredIsRefused) {
  const std::string l = MakeLocked("private", "abc");
  const auto disk = Tree(root.path());
  for (const std::string& password : UnstorablePasswords()) {
    SCOPED_TRACE(Printable(password));
    seam = RecordingInteraction();
    Ready(l, "abc", password);
    const FakeSurface before = ui;
    files.log.clear();
    tabs.change.Run();
    ExpectRefused(expected::kUnstorablePassword, before, disk);
    EXPECT_TRUE(files.log.empty());
  }
}

// An ordinary folder's own mm.dat is not ours to replace (an empty path,
// which would name .\mm.dat in the current directory, is refused as no
// folder chosen).
TEST_F(ChangePasswordTest, RefusesWhatIsNotALockedFolder) {
  MakeFolder("own");
  WriteBytes(At("own\\mm.dat"), "abc");
  MakeFolder("my.docs");
  const auto disk = Tree(root.path());
  for (const std::string& path : {At("own"), At("my.docs"), At("own") + "."}) {
    SCOPED_TRACE(path);
    seam = RecordingInteraction();
    Ready(path, path.empty() ? "" : "abc", "xyz");
    const FakeSurface before = ui;
    tabs.change.Run();
    ExpectRefused(expected::kChooseChangeAgain, before, disk);
    EXPECT_FALSE(IsFile(".\\mm.dat")) << "nothing written to the current directory";
  }
}

// The old password stays whenever the new one cannot be put in its place.
TEST_F(ChangePasswordTest, FailedReplaceKeepsTheOldPassword) {
  struct Row {
    const char* label;
    std::function<void(const std::string& locked)> arrange;
  } rows[] = {
      {"a short write", [this](const std::string&) { files.Fail(FaultyFiles::kWriteAll); }},
      {"the move over mm.dat fails",
       [this](const std::string&) { files.Fail(FaultyFiles::kMoveReplace); }},
      // The new password must be on the disk before it replaces the old one.
      {"the flush of the new password fails", [this](const std::string&) { files.Fail(FaultyFiles::kFlush); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string l = MakeLockedIn(scratch.path(), "private", "abc");
    row.arrange(l);
    const auto disk = Tree(scratch.path());
    Ready(l, "abc", "xyz");
    FakeSurface expected = ui;
    tabs.change.Run();
    ExpectMessage("改密失败,无法写入密码文件", "提示", platform::ui::Icon::Warning);
    expected.texts[control::kChangePrompt] = "路径  " + l + "  改密失败";
    EXPECT_TRUE(ui == expected) << ui.texts[control::kChangePrompt];
    EXPECT_EQ(Tree(scratch.path()), disk) << "old mm.dat kept, temporary file removed";
  }
}

// The new password is written beside the old one, flushed, and then moved
// over it; a move that reports failure but was made is a change.
TEST_F(ChangePasswordTest, TheNewPasswordIsOnTheDiskBeforeItReplacesTheOld) {
  for (const bool reportedFailed : {false, true}) {
    SCOPED_TRACE(reportedFailed ? "the move reported failed but made" : "every step reported done");
    TempRoot scratch;
    NextRow();
    const std::string l = MakeLockedIn(scratch.path(), "private", "abc");
    if (reportedFailed) files.Fail(FaultyFiles::kMoveReplace, 0, FaultyFiles::Fault::kDoneButFails);
    Ready(l, "abc", "xyz");
    tabs.change.Run();
    ExpectNoMessage();
    EXPECT_EQ(ui.texts[control::kChangePrompt], "已经为 " + l + " 文件夹更改密码成功");
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "xyz");
    EXPECT_EQ(NamesIn(l), std::vector<std::string>{"mm.dat"});
    const std::string temporary = l + ".\\mm.tm~";
    ASSERT_GE(files.log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(files.log.begin(), files.log.begin() + 3),
              (std::vector<std::string>{"WriteNew " + temporary, "Flush " + temporary,
                                        "MoveReplace " + temporary + " -> " + l + ".\\mm.dat"}));
  }
}

// Windows refuses to replace a read-only file, Wine replaces it: either way
// what the prompt says must be what the file holds.
TEST_F(ChangePasswordTest, ReadOnlyPasswordFileNeverShowsAFalseSuccess) {
  const std::string l = MakeLocked("private", "abc");
  SetReadOnly(l + "\\mm.dat", true);
  Ready(l, "abc", "xyz");
  tabs.change.Run();
  if (seam.messages.empty()) {
    EXPECT_EQ(ui.texts[control::kChangePrompt], "已经为 " + l + " 文件夹更改密码成功");
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "xyz");
  } else {
    ExpectMessage("改密失败,无法写入密码文件", "提示", platform::ui::Icon::Warning);
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "abc");
  }
  EXPECT_EQ(NamesIn(l), (std::vector<std::string>{"mm.dat", "readme.txt"}));
}

// A password file that is there but cannot be read is no empty password:
// neither the owner's password nor an empty one gets past it, and nothing
// is written.
TEST_F(ChangePasswordTest, PasswordFileThatCannotBeReadChangesNothing) {
  const std::string l = MakeLocked("private", "abc");
  const auto disk = Tree(root.path());
  const struct {
    const char* label;
    bool held;  // another program holds it; else the read itself fails
  } rows[] = {{"held open elsewhere", true}, {"a read error", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    files.Reset();
    std::unique_ptr<HeldOpen> held;
    if (row.held) {
      held = std::make_unique<HeldOpen>(l + "\\mm.dat");
    } else {
      files.Fail(FaultyFiles::kReadBlocks);
    }
    for (const char* old : {"abc", ""}) {
      seam = RecordingInteraction();
      Ready(l, old, "xyz");
      const FakeSurface before = ui;
      tabs.change.Run();
      ExpectMessage(expected::kUnreadablePasswordFile, "提示", platform::ui::Icon::Warning);
      EXPECT_TRUE(ui == before);
    }
    EXPECT_TRUE(files.log.empty()) << files.log.front();
  }
  EXPECT_EQ(Tree(root.path()), disk);
}

TEST_F(ChangePasswordTest, LeavesTheFolderOwnFilesAlone) {
  const std::string l = MakeLocked("private", "abc");
  WriteBytes(l + "\\mm.tmp", "the user's own file");
  WriteBytes(l + "\\mm1.tmp", "and another");
  Ready(l, "abc", "xyz");
  tabs.change.Run();
  ExpectNoMessage();
  EXPECT_EQ(ReadBytes(l + "\\mm.dat"), "xyz");
  EXPECT_EQ(ReadBytes(l + "\\mm.tmp"), "the user's own file");
  EXPECT_EQ(ReadBytes(l + "\\mm1.tmp"), "and another");
  EXPECT_EQ(NamesIn(l), (std::vector<std::string>{"mm.dat", "mm.tmp", "mm1.tmp", "readme.txt"}));
}

// A change cut off before its replace left its file with the new password
// typed then, "new": whoever tries that password is told that change never
// took effect; a later change goes ahead beside it and says it is still
// there. Never deleted, never written.
TEST_F(ChangePasswordTest, ALeftoverOfACutOffChangeIsSaidAndKept) {
  const struct {
    const char* label;
    const char* old;
    const char* stored;  // mm.dat afterwards
    std::string message;
    platform::ui::Icon icon;
  } rows[] = {
      {"the cut-off change's password", "new", "abc",
       std::string("可能密码不正确,或新密码与旧密码相同") + expected::kLeftoverAfter + expected::kChangeLeftoverLocked,
       platform::ui::Icon::Information},
      {"the folder's password", "abc", "xyz", expected::kChangeLeftoverStays, platform::ui::Icon::Information},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempRoot scratch;
    NextRow();
    const std::string l = MakeLockedIn(scratch.path(), "private", "abc");
    WriteBytes(l + "\\mm.tm~", "new");
    Ready(l, row.old, "xyz");
    tabs.change.Run();
    ExpectMessage(row.message, row.stored == std::string("abc") ? expected::kNoticeDots : "提示", row.icon);
    EXPECT_EQ(ReadBytes(l + "\\mm.dat"), row.stored);
    EXPECT_EQ(ReadBytes(l + "\\mm.tm~"), "new");
    EXPECT_EQ(NamesIn(l), (std::vector<std::string>{"mm.dat", "mm.tm~"}));
  }
}

}  // namespace
}  // namespace locktest
