// How the options reach the disk: a first start writes the file once, no
// click makes it larger than a start reads, a click that cannot be stored is
// taken back and said, and two copies of the program at once lose nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/settings_tab.h"
#include "platform/system/placement.h"
#include "settings/ini_file.h"
#include "platform/system/user_folder.h"
#include "platform/text/system_text.h"
#include "settings_support.h"

namespace control = app::control;

namespace settings_test {
namespace {

const std::string kFileTail = "\\\xE9\x85\x8D\xE7\xBD\xAE\xE6\x96\x87\xE4\xBB\xB6.ini";  // \配置文件.ini
const char kNotSaved[] = "提示|1|选项未能保存,已恢复原来的设置,以下配置文件无法写入:";

std::string SettingsFile(const std::string& runDirectory) { return runDirectory + kFileTail; }
std::string InFile(const std::string& text) { return platform::text::ToCodePage936(text).value(); }
std::string CommandFor(const std::string& runDirectory) { return "\"" + runDirectory + "\\Talvenor.exe\" \"%1\""; }

std::string UserFolderFile() { return platform::system::UserDataFolder().value_or("") + kFileTail; }

std::string FileOf(bool onTop, bool menu, bool exit) {
  const auto v = [](bool on) { return on ? "真" : "假"; };
  return InFile(std::string("[配置]\r\n置前=") + v(onTop) + "\r\n右键菜单=" + v(menu) + "\r\n退出=" + v(exit) + "\r\n");
}

// Each test starts without a verb and without a settings file in the user
// folder.
class SavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMenuEntry();
    DeleteFileW(support::Wide(UserFolderFile()).c_str());
  }
  void TearDown() override {
    ClearMenuEntry();
    DeleteFileW(support::Wide(UserFolderFile()).c_str());
  }
};

// What a start shows of the stored options: the three boxes, the window's
// topmost state and the verb.
struct Shown {
  bool onTop, menu, exit, topmost, verb;
  bool operator==(const Shown& o) const {
    return onTop == o.onTop && menu == o.menu && exit == o.exit && topmost == o.topmost && verb == o.verb;
  }
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "boxes " << s.onTop << s.menu << s.exit << " topmost " << s.topmost << " verb " << s.verb;
}

Shown ShownBy(Harness& h) {
  return {h.surface.checked[control::kKeepOnTopBox], h.surface.checked[control::kMenuBox],
          h.surface.checked[control::kExitBox], h.surface.topmost, KeyExists(HKEY_CURRENT_USER, kUserVerbKey)};
}

Shown NextStart(const std::string& runDirectory) {
  Harness h(runDirectory);
  LoadSettings(h.ctx);
  return ShownBy(h);
}

// ---- Written once ----

TEST_F(SavingTest, AFirstStartWritesTheFileOnce) {
  TempDir dir("-once");
  const std::string path = SettingsFile(dir.path());
  Harness h(dir.path());

  LoadSettings(h.ctx);

  EXPECT_EQ(h.files.changes, (std::vector<std::string>{"write " + path + ".tmp", "replace " + path}));
  EXPECT_EQ(BytesOf(path), FileOf(false, true, false));
}

// ---- Never larger than a start reads ----

// A settings file of exactly `size` bytes: the keep-on-top key, then a
// comment that fills it.
std::string PaddedFile(size_t size) {
  const std::string head = InFile("[配置]\r\n置前=假\r\n; ");
  return head + std::string(size - head.size() - 2, 'x') + "\r\n";
}

TEST_F(SavingTest, AClickNeverGrowsTheFilePastWhatAStartReads) {
  const size_t limit = static_cast<size_t>(settings::kLargestIniFile);
  const size_t added = InFile("退出=真\r\n").size();
  struct Row {
    const char* label;
    std::string before;
    const char* box;
    void (*click)(app::Context&);
    bool stored;
  } const rows[] = {
      {"a new key would take it one byte past", PaddedFile(limit - added + 1), control::kExitBox, OnExitOptionClicked,
       false},
      {"a new key takes it to the limit exactly", PaddedFile(limit - added), control::kExitBox, OnExitOptionClicked,
       true},
      {"a value changed in place at the limit", PaddedFile(limit), control::kKeepOnTopBox, OnKeepOnTopClicked, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir("-limit");
    const std::string path = SettingsFile(dir.path());
    WriteBytes(path, row.before);
    Harness h(dir.path());
    h.interaction.messagesExpected = true;
    LoadSettings(h.ctx);
    h.surface.checked[row.box] = true;

    row.click(h.ctx);

    EXPECT_EQ(h.surface.checked[row.box], row.stored);
    if (row.stored) {
      EXPECT_LE(BytesOf(path).size(), limit);
      EXPECT_TRUE(h.interaction.messages.empty());
    } else {
      EXPECT_TRUE(BytesOf(path) == row.before) << "the file was written";
      EXPECT_EQ(h.interaction.messages, (std::vector<std::string>{std::string(kNotSaved) + "\r\n" + path}));
    }
    // The next start reads what the click left.
    Harness next(dir.path());
    LoadSettings(next.ctx);
    EXPECT_EQ(next.surface.checked[row.box], row.stored);
  }
}

// ---- A write that fails is taken back and said ----

// The disk is full at the click: the box goes back to what the file holds,
// the click's effect is undone, the user is told which file refused, and the
// next start shows just what the box showed.
TEST_F(SavingTest, AClickThatCannotBeStoredIsTakenBackAndSaid) {
  struct Row {
    const char* label;
    const char* box;
    void (*click)(app::Context&);
    bool nowChecked;
    Shown before;  // as stored, and as the boxes show it before the click
  } const rows[] = {
      {"keep on top checked", control::kKeepOnTopBox, OnKeepOnTopClicked, true, {false, true, false, false, true}},
      {"keep on top unchecked", control::kKeepOnTopBox, OnKeepOnTopClicked, false, {true, true, false, true, true}},
      {"menu checked", control::kMenuBox, OnMenuOptionClicked, true, {false, false, false, false, false}},
      // The verb stays: the next start must not remove it.
      {"menu unchecked", control::kMenuBox, OnMenuOptionClicked, false, {false, true, false, false, true}},
      {"exit checked", control::kExitBox, OnExitOptionClicked, true, {false, true, false, false, true}},
      {"exit unchecked", control::kExitBox, OnExitOptionClicked, false, {false, true, true, false, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    TempDir dir("-full");
    const std::string path = SettingsFile(dir.path());
    const std::string stored = FileOf(row.before.onTop, row.before.menu, row.before.exit);
    WriteBytes(path, stored);
    Harness h(dir.path());
    h.interaction.messagesExpected = true;
    LoadSettings(h.ctx);
    ASSERT_EQ(ShownBy(h), row.before);
    h.files.writesCutShort = true;
    h.surface.checked[row.box] = row.nowChecked;

    row.click(h.ctx);

    EXPECT_EQ(ShownBy(h), row.before);
    EXPECT_EQ(h.interaction.messages, (std::vector<std::string>{std::string(kNotSaved) + "\r\n" + path}));
    EXPECT_EQ(BytesOf(path), stored);
    EXPECT_EQ(NextStart(dir.path()), row.before);
  }
}

// Another copy made the file a moment before the click's write, and made
// it read-only: that file is the one the next start reads, so the click is
// refused and said, naming it, and nothing goes to the per-user folder
// (which the next start would never read) while the box stays ticked.
TEST_F(SavingTest, AReadOnlyFileAnotherCopyJustMadeRefusesTheClick) {
  TempDir dir("-made-meanwhile");
  const std::string path = SettingsFile(dir.path());
  const std::string made = FileOf(false, true, false);
  Harness h(dir.path());
  h.interaction.messagesExpected = true;
  h.profile.beforeWrite = [&] {
    WriteBytes(path, made);
    ASSERT_TRUE(SetFileAttributesW(support::Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  };
  h.surface.checked[control::kExitBox] = true;

  OnExitOptionClicked(h.ctx);

  EXPECT_FALSE(h.surface.checked[control::kExitBox]);
  EXPECT_EQ(h.interaction.messages, (std::vector<std::string>{std::string(kNotSaved) + "\r\n" + path}));
  EXPECT_EQ(BytesOf(path), made);
  EXPECT_FALSE(IsFile(UserFolderFile()));
  EXPECT_EQ(NextStart(dir.path()), (Shown{false, true, false, false, true}));
  SetFileAttributesW(support::Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Without a file yet, both places it could be made in are named.
TEST_F(SavingTest, AClickThatCanMakeNoFileNamesBothPlaces) {
  TempDir dir("-nowhere");
  Harness h(dir.path());
  h.interaction.messagesExpected = true;
  h.files.writesCutShort = true;
  h.surface.checked[control::kExitBox] = true;

  OnExitOptionClicked(h.ctx);

  EXPECT_FALSE(h.surface.checked[control::kExitBox]);
  EXPECT_EQ(h.interaction.messages,
            (std::vector<std::string>{std::string(kNotSaved) + "\r\n" + SettingsFile(dir.path()) + "\r\n" +
                                      UserFolderFile()}));
  EXPECT_FALSE(IsFile(SettingsFile(dir.path())));
  EXPECT_FALSE(IsFile(UserFolderFile()));
}

// ---- The verb: this user's only ----

// Whatever a start applies, nothing is written machine-wide (the recorder
// fails a test that does), and a machine-wide verb of ours an older version
// left (its command names this very executable) is gone once the option is
// applied.
TEST_F(SavingTest, AStartPutsTheVerbForThisUserOnlyAndTakesAnOldMachineWideOneAway) {
  struct Row {
    const char* label;
    std::optional<std::string> file;  // nullopt: a first start
    bool verb;
  } const rows[] = {
      {"first start", std::nullopt, true},
      {"stored on", FileOf(false, true, false), true},
      {"stored off", FileOf(false, false, false), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    TempDir dir("-verb");
    PlantMachineWideEntry(CommandFor(dir.path()).c_str());
    if (row.file) WriteBytes(SettingsFile(dir.path()), *row.file);
    Harness h(dir.path());

    LoadSettings(h.ctx);

    EXPECT_TRUE(NoMachineWideVerb());
    EXPECT_EQ(UserCommand(), row.verb ? WithZero(CommandFor(dir.path())) : "");
  }
}

// ---- Two copies of the program at once ----

// Two windows click an option each at the same moment: the second waits for
// the first's write and keeps its change, so both are stored.
TEST_F(SavingTest, OptionsClickedInTwoWindowsAtOnceAreBothStored) {
  TempDir dir("-two-windows");
  const std::string path = SettingsFile(dir.path());
  WriteBytes(path, FileOf(false, true, false));
  Harness first(dir.path()), second(dir.path());
  LoadSettings(first.ctx);
  LoadSettings(second.ctx);
  HANDLE inside = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The first window's write is slow: the second clicks while it is under way.
  first.files.onWriteNew = [inside] {
    SetEvent(inside);
    Sleep(300);
  };
  first.surface.checked[control::kKeepOnTopBox] = true;
  second.surface.checked[control::kExitBox] = true;

  std::thread one([&first] { OnKeepOnTopClicked(first.ctx); });
  WaitForSingleObject(inside, 5000);
  std::thread two([&second] { OnExitOptionClicked(second.ctx); });
  one.join();
  two.join();
  CloseHandle(inside);

  EXPECT_EQ(BytesOf(path), FileOf(true, true, true));
  EXPECT_TRUE(first.surface.checked[control::kKeepOnTopBox]);
  EXPECT_TRUE(second.surface.checked[control::kExitBox]);
}

// Two first starts in one folder: the one that finds the file made by the
// other, options clicked there already, takes that file as it is.
TEST_F(SavingTest, OfTwoFirstStartsTheLaterTakesTheFileTheOtherMade) {
  TempDir dir("-two-starts");
  const std::string path = SettingsFile(dir.path());
  Harness first(dir.path()), second(dir.path());
  first.profile.beforeWrite = [&second] {
    LoadSettings(second.ctx);
    second.surface.checked[control::kExitBox] = true;
    OnExitOptionClicked(second.ctx);
  };

  LoadSettings(first.ctx);

  EXPECT_EQ(BytesOf(path), FileOf(false, true, true));
  EXPECT_EQ(ShownBy(first), (Shown{false, true, true, false, true}));
  EXPECT_EQ(NextStart(dir.path()), (Shown{false, true, true, false, true}));
}

}  // namespace
}  // namespace settings_test
