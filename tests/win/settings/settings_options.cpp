// LoadSettings and the three check-box handlers against the real profile
// functions, the real registry of the test's prefix and real folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/option_boxes.h"
#include "app/settings_tab.h"
#include "platform/system/placement.h"
#include "platform/system/user_folder.h"
#include "platform/text/system_text.h"
#include "settings/menu_text.h"
#include "settings_support.h"

namespace control = app::control;

namespace settings_test {
namespace {

// Spelled in bytes, so that a wrong character set shows here rather than
// matching itself: the name in the program's text (UTF-8), the content in
// code page 936.
const std::string kFileTail = "\\\xE9\x85\x8D\xE7\xBD\xAE\xE6\x96\x87\xE4\xBB\xB6.ini";  // \配置文件.ini
const std::string kFirstStartFile =
    "[\xC5\xE4\xD6\xC3]\r\n"              // [配置]
    "\xD6\xC3\xC7\xB0=\xBC\xD9\r\n"          // 置前=假
    "\xD3\xD2\xBC\xFC\xB2\xCB\xB5\xA5=\xD5\xE6\r\n"  // 右键菜单=真
    "\xCD\xCB\xB3\xF6=\xBC\xD9\r\n";         // 退出=假

const std::string kFirstStartText = "[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=假\r\n";

// The file's bytes of a content written here as text.
std::string InFile(const std::string& text) { return platform::text::ToCodePage936(text).value(); }


std::string SettingsFile(const std::string& runDirectory) { return runDirectory + kFileTail; }

std::string CommandFor(const std::string& runDirectory) {
  return "\"" + runDirectory + "\\Talvenor.exe\" \"%1\"";
}

// The verb per user, after a look for a machine-wide one of ours.
Log InstallLines(const std::string& runDirectory) {
  return {"reg read HKLM Software\\Classes\\Folder\\shell\\Talvenor\\command\\",
          "reg write HKCU Software\\Classes\\Folder\\shell\\Talvenor\\command\\ = " + CommandFor(runDirectory)};
}

const Log kRemoveLines = {
    "reg delete HKCU Software\\Classes\\Folder\\shell\\Talvenor\\command",
    "reg delete HKCU Software\\Classes\\Folder\\shell\\Talvenor",
    "reg read HKLM Software\\Classes\\Folder\\shell\\Talvenor\\command\\",
};

Log Concat(std::initializer_list<Log> parts) {
  Log out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

bool HasIniWrite(const Log& log) {
  for (const auto& line : log) {
    if (line.rfind("ini write", 0) == 0) return true;
  }
  return false;
}

// Each test starts without a verb and without a settings file in the user
// folder, which every run directory without its own file would use.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMenuEntry();
    if (const auto kept = platform::system::UserFolderFile(kFileTail, false)) DeleteFileW(support::Wide(*kept).c_str());
  }
  void TearDown() override { ClearMenuEntry(); }
};

// ---- Without a settings file ----

TEST(SettingsBytes, TheFirstStartFileIsItsTextInCodePage936) {
  EXPECT_EQ(InFile(kFirstStartText), kFirstStartFile);
}

TEST_F(SettingsTest, FirstStartStoresTheFormStatesAndInstallsTheVerb) {
  TempDir dir("-first");
  Harness h(dir.path());

  LoadSettings(h.ctx);

  EXPECT_EQ(BytesOf(SettingsFile(dir.path())), kFirstStartFile);
  EXPECT_EQ(UserCommand(), WithZero(CommandFor(dir.path())));
  EXPECT_TRUE(NoMachineWideVerb());
  EXPECT_FALSE(h.surface.checked[control::kKeepOnTopBox]);
  EXPECT_TRUE(h.surface.checked[control::kMenuBox]);
  EXPECT_FALSE(h.surface.checked[control::kExitBox]);
  EXPECT_FALSE(h.surface.topmost);
  // The verb is in place before the file says so; the file is written once.
  EXPECT_EQ(h.log, Concat({InstallLines(dir.path()),
                           {"ini write new [配置] 置前=假 右键菜单=真 退出=假", "topmost off"}}));
}

TEST_F(SettingsTest, WithoutAFileTheBoxesAsTheyStandAreStoredAndNothingIsRemoved) {
  TempDir dir("-flipped");
  PlantStaleEntry();
  const std::string before = DumpTree(HKEY_CURRENT_USER, kUserVerbKey);
  Harness h(dir.path());
  h.surface.checked = {{control::kKeepOnTopBox, true}, {control::kMenuBox, false}, {control::kExitBox, true}};

  LoadSettings(h.ctx);

  EXPECT_EQ(BytesOf(SettingsFile(dir.path())),
            InFile("[配置]\r\n置前=真\r\n右键菜单=假\r\n退出=真\r\n"));
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey), before);
  EXPECT_TRUE(h.surface.topmost);
  EXPECT_EQ(h.log, (Log{"ini write new [配置] 置前=真 右键菜单=假 退出=真", "topmost on"}));
}

// Where the options go when the run directory refuses them.
std::string UserFolderFile() {
  const std::optional<std::string> folder = platform::system::UserDataFolder();
  EXPECT_TRUE(folder.has_value());
  return folder.value_or("") + kFileTail;
}

TEST_F(SettingsTest, AnUnwritableRunDirectoryKeepsTheOptionsInTheUserFolder) {
  // Files cannot be created in /proc, not even by root.
  const std::string runDirectory = "Z:\\proc";
  ASSERT_FALSE(settings::RealIniFile().Write(platform::system::RealFiles(), "配置", "置前", "假",
                                                     SettingsFile(runDirectory)));
  const std::string kept = UserFolderFile();
  DeleteFileW(support::Wide(kept).c_str());

  {
    SCOPED_TRACE("first start: the form's states, stored in the user folder");
    Harness h(runDirectory);
    LoadSettings(h.ctx);
    EXPECT_EQ(BytesOf(kept), kFirstStartFile);
    EXPECT_EQ(UserCommand(), WithZero(CommandFor(runDirectory)));
    EXPECT_TRUE(h.surface.checked[control::kMenuBox]);
    EXPECT_FALSE(h.surface.topmost);
    // Clicked later, stored there too.
    h.surface.checked[control::kKeepOnTopBox] = true;
    OnKeepOnTopClicked(h.ctx);
    h.surface.checked[control::kMenuBox] = false;
    OnMenuOptionClicked(h.ctx);
  }
  {
    SCOPED_TRACE("next start: the options survive");
    Harness h(runDirectory);
    LoadSettings(h.ctx);
    EXPECT_TRUE(h.surface.checked[control::kKeepOnTopBox]);
    EXPECT_FALSE(h.surface.checked[control::kMenuBox]);
    EXPECT_FALSE(h.surface.checked[control::kExitBox]);
    EXPECT_TRUE(h.surface.topmost);
    EXPECT_EQ(UserCommand(), "");
    EXPECT_FALSE(IsFile(SettingsFile(runDirectory)));
  }
  DeleteFileW(support::Wide(kept).c_str());
}

// A user-folder file of the test's own, removed again at the end.
class UserFolderFileTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_TRUE(platform::system::MakeFolder(kept.substr(0, kept.rfind('\\'))));
    DeleteFileW(support::Wide(kept).c_str());
  }
  void TearDown() override {
    DeleteFileW(support::Wide(kept).c_str());
    SettingsTest::TearDown();
  }
  const std::string kept = UserFolderFile();
};

const std::string kOnTopStored = "[\xC5\xE4\xD6\xC3]\r\n\xD6\xC3\xC7\xB0=\xD5\xE6\r\n";  // [配置] 置前=真

// The file is the first there of the one beside the executable and the one
// in the user folder, at a start and at a click alike.
TEST_F(UserFolderFileTest, AFileInTheUserFolderIsUsedWhileNoneIsBeside) {
  WriteBytes(kept, kOnTopStored);
  TempDir dir("-user-file");
  Harness h(dir.path());

  LoadSettings(h.ctx);

  EXPECT_TRUE(h.surface.topmost);
  EXPECT_FALSE(h.surface.checked[control::kMenuBox]);
  EXPECT_FALSE(HasIniWrite(h.log));
  h.surface.checked[control::kExitBox] = true;
  OnExitOptionClicked(h.ctx);
  EXPECT_EQ(BytesOf(kept), kOnTopStored + "\xCD\xCB\xB3\xF6=\xD5\xE6\r\n");  // 退出=真
  EXPECT_FALSE(IsFile(SettingsFile(dir.path())));
}

TEST_F(UserFolderFileTest, AFileBesideTheExecutableComesFirst) {
  WriteBytes(kept, kOnTopStored);
  TempDir dir("-both");
  WriteBytes(SettingsFile(dir.path()), kFirstStartFile);
  Harness h(dir.path());

  LoadSettings(h.ctx);

  EXPECT_FALSE(h.surface.topmost);
  EXPECT_TRUE(h.surface.checked[control::kMenuBox]);
  h.surface.checked[control::kExitBox] = true;
  OnExitOptionClicked(h.ctx);
  EXPECT_EQ(BytesOf(kept), kOnTopStored);
  EXPECT_EQ(BytesOf(SettingsFile(dir.path())), InFile("[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=真\r\n"));
}

// Options chosen while the executable's folder took no file stay as chosen
// once it takes one again: the removed verb is not installed again, and no
// file with the form's states appears beside the executable.
TEST_F(UserFolderFileTest, OptionsChosenInAReadOnlyFolderSurviveItBecomingWritable) {
  TempDir dir("-becomes-writable");
  {
    SCOPED_TRACE("read-only: the first start and two clicks go to the user folder");
    Harness h(dir.path());
    h.files.readOnlyFolder = dir.path() + "\\";
    LoadSettings(h.ctx);
    EXPECT_EQ(BytesOf(kept), kFirstStartFile);
    EXPECT_EQ(UserCommand(), WithZero(CommandFor(dir.path())));
    h.surface.checked[control::kKeepOnTopBox] = true;
    OnKeepOnTopClicked(h.ctx);
    h.surface.checked[control::kMenuBox] = false;
    OnMenuOptionClicked(h.ctx);
    EXPECT_EQ(UserCommand(), "");
  }
  {
    SCOPED_TRACE("writable: the next start reads them there");
    Harness h(dir.path());
    LoadSettings(h.ctx);
    EXPECT_TRUE(h.surface.topmost);
    EXPECT_FALSE(h.surface.checked[control::kMenuBox]);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
    EXPECT_FALSE(HasIniWrite(h.log));
    h.surface.checked[control::kExitBox] = true;
    OnExitOptionClicked(h.ctx);
  }
  EXPECT_FALSE(IsFile(SettingsFile(dir.path())));
  EXPECT_EQ(BytesOf(kept), InFile("[配置]\r\n置前=真\r\n右键菜单=假\r\n退出=真\r\n"));
}

// The options are read through the context's files, as every other file the
// program touches: a test's file layer reaches them.
TEST_F(SettingsTest, TheFileIsReadAndWrittenThroughTheContextsFiles) {
  TempDir dir("-through-files");
  const std::string path = SettingsFile(dir.path());
  const std::string stored = InFile("[配置]\r\n置前=真\r\n右键菜单=真\r\n退出=真\r\n");
  WriteBytes(path, stored);
  Harness h(dir.path());
  h.files.readsFail = true;
  h.interaction.messagesExpected = true;

  LoadSettings(h.ctx);

  EXPECT_FALSE(h.surface.checked[control::kKeepOnTopBox]);
  EXPECT_FALSE(h.surface.checked[control::kMenuBox]);
  EXPECT_FALSE(h.surface.checked[control::kExitBox]);
  h.surface.checked[control::kExitBox] = true;
  OnExitOptionClicked(h.ctx);
  EXPECT_FALSE(h.surface.checked[control::kExitBox]);
  h.files.readsFail = false;
  h.files.readOnlyFolder = dir.path() + "\\";
  h.surface.checked[control::kKeepOnTopBox] = false;
  OnKeepOnTopClicked(h.ctx);
  EXPECT_TRUE(h.surface.checked[control::kKeepOnTopBox]);
  EXPECT_EQ(BytesOf(path), stored);
  EXPECT_EQ(h.interaction.messages.size(), 2u);
}

// ---- With a settings file ----

struct Stored {
  std::string label;
  std::string file;
  bool onTop, menu, exit;
};

std::vector<Stored> StoredRows() {
  const char* const keys[] = {"置前", "右键菜单", "退出"};
  struct Value {
    const char* label;
    std::optional<std::string> text;  // nullopt: the key is missing
  } const values[] = {{"真", "真"},     {"假", "假"},     {"1", "1"},
                      {"true", "true"}, {"TRUE", "TRUE"}, {"是", "是"},
                      {"真真", "真真"}, {"empty", ""},    {"missing key", std::nullopt}};
  std::vector<Stored> rows;
  // One key holds the value under test, the other two the opposite of what
  // it should give, so a key read in place of another shows.
  for (int k = 0; k < 3; ++k) {
    for (const auto& value : values) {
      const bool on = value.text && *value.text == "真";
      std::string file = "[配置]\r\n";
      bool result[3];
      for (int other = 0; other < 3; ++other) {
        if (other == k) {
          if (value.text) file += std::string(keys[k]) + "=" + *value.text + "\r\n";
          result[other] = on;
        } else {
          file += std::string(keys[other]) + "=" + (on ? "假" : "真") + "\r\n";
          result[other] = !on;
        }
      }
      rows.push_back({std::string(keys[k]) + " " + value.label, file, result[0], result[1],
                      result[2]});
    }
  }
  rows.push_back({"empty file", "", false, false, false});
  rows.push_back({"missing section", "[其他]\r\n置前=真\r\n右键菜单=真\r\n退出=真\r\n", false,
                  false, false});
  rows.push_back({"hand-edited: comment, LF line ends, blanks around =",
                  "; 设置\n[配置]\n置前 = 真\n右键菜单 = 真\n退出 = 假\n", true, true, false});
  return rows;
}

TEST_F(SettingsTest, StoredValuesDecideTheOptionsAndAreNeverWritten) {
  for (const auto& row : StoredRows()) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    PlantStaleEntry();
    TempDir dir("-stored");
    const std::string path = SettingsFile(dir.path());
    WriteBytes(path, InFile(row.file));
    EXPECT_TRUE(support::AgeFile(path));
    const ULONGLONG written = support::WriteTime(path);
    Harness h(dir.path());

    LoadSettings(h.ctx);

    EXPECT_EQ(h.surface.checked[control::kKeepOnTopBox], row.onTop);
    EXPECT_EQ(h.surface.checked[control::kMenuBox], row.menu);
    EXPECT_EQ(h.surface.checked[control::kExitBox], row.exit);
    EXPECT_EQ(h.surface.topmost, row.onTop);
    if (row.menu) {
      EXPECT_EQ(UserCommand(), WithZero(CommandFor(dir.path())));
    } else {
      EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
    }
    EXPECT_TRUE(NoMachineWideVerb());
    EXPECT_EQ(BytesOf(path), InFile(row.file));
    EXPECT_EQ(support::WriteTime(path), written);
    EXPECT_FALSE(HasIniWrite(h.log));
  }
}

TEST_F(SettingsTest, StoredOptionsAreAppliedInTheirOrder) {
  TempDir dir("-order");
  WriteBytes(SettingsFile(dir.path()), InFile("[配置]\r\n置前=真\r\n右键菜单=假\r\n退出=真\r\n"));
  Harness h(dir.path());

  LoadSettings(h.ctx);

  EXPECT_EQ(h.log, Concat({{"ini read [配置] 置前 右键菜单 退出", "check 选择框2 on", "topmost on",
                            "check 选择框3 off"},
                           kRemoveLines,
                           {"check 选择框4 on", "topmost on"}}));
}

TEST_F(SettingsTest, ADirectoryNamedLikeTheFileCountsAsAFileWithNothingOn) {
  TempDir dir("-directory");
  const std::string path = SettingsFile(dir.path());
  ASSERT_TRUE(CreateDirectoryW(support::Wide(path).c_str(), nullptr));
  PlantStaleEntry();
  Harness h(dir.path());
  h.surface.checked = {{control::kKeepOnTopBox, true}, {control::kMenuBox, true}, {control::kExitBox, true}};

  LoadSettings(h.ctx);

  EXPECT_FALSE(h.surface.checked[control::kKeepOnTopBox]);
  EXPECT_FALSE(h.surface.checked[control::kMenuBox]);
  EXPECT_FALSE(h.surface.checked[control::kExitBox]);
  EXPECT_FALSE(h.surface.topmost);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
  EXPECT_FALSE(HasIniWrite(h.log));
  EXPECT_TRUE(GetFileAttributesW(support::Wide(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(SettingsTest, AChineseRunDirectoryHoldsItsOwnFile) {
  TempDir parent("-中文");
  const std::string runDirectory = parent.path() + "\\加密工具";
  ASSERT_TRUE(CreateDirectoryW(support::Wide(runDirectory).c_str(), nullptr));
  Harness first(runDirectory);
  LoadSettings(first.ctx);
  EXPECT_EQ(BytesOf(SettingsFile(runDirectory)), kFirstStartFile);
  EXPECT_EQ(UserCommand(), WithZero(CommandFor(runDirectory)));

  // A second start reads what the first one stored.
  Harness second(runDirectory);
  second.surface.checked[control::kMenuBox] = false;
  LoadSettings(second.ctx);
  EXPECT_TRUE(second.surface.checked[control::kMenuBox]);
  EXPECT_FALSE(HasIniWrite(second.log));
}

// ---- Clicks ----

struct Click {
  const char* label;
  const char* box;
  bool nowChecked;
  void (*handler)(app::Context&);
  std::optional<std::string> fileBefore;  // nullopt: no settings file
  bool entryBefore;
  std::string fileAfter;
  bool entryAfter;
  std::vector<std::string> log;  // "$install" and "$remove" stand for the registry steps
};

TEST_F(SettingsTest, EachClickAppliesAndStoresItsOptionInOrder) {
  const std::string onTopFile = "[配置]\r\n置前=真\r\n右键菜单=真\r\n退出=假\r\n";
  const std::string noMenuFile = "[配置]\r\n置前=假\r\n右键菜单=假\r\n退出=假\r\n";
  const std::string exitFile = "[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=真\r\n";
  const Click clicks[] = {
      {"keep on top checked: topmost first", control::kKeepOnTopBox, true, OnKeepOnTopClicked,
       kFirstStartText, true, onTopFile, true, {"topmost on", "ini write [配置] 置前=真"}},
      {"keep on top unchecked: stored first", control::kKeepOnTopBox, false, OnKeepOnTopClicked, onTopFile,
       true, kFirstStartText, true, {"ini write [配置] 置前=假", "topmost off"}},
      {"menu checked: installed first", control::kMenuBox, true, OnMenuOptionClicked, noMenuFile, false,
       kFirstStartText, true, {"$install", "ini write [配置] 右键菜单=真"}},
      {"menu unchecked: stored first", control::kMenuBox, false, OnMenuOptionClicked, kFirstStartText,
       true, noMenuFile, false, {"ini write [配置] 右键菜单=假", "$remove"}},
      {"exit checked", control::kExitBox, true, OnExitOptionClicked, kFirstStartText, true, exitFile, true,
       {"ini write [配置] 退出=真"}},
      {"exit unchecked", control::kExitBox, false, OnExitOptionClicked, exitFile, true, kFirstStartText,
       true, {"ini write [配置] 退出=假"}},
      {"a click without a file creates it", control::kExitBox, true, OnExitOptionClicked, std::nullopt,
       false, "[配置]\r\n退出=真\r\n", false, {"ini write [配置] 退出=真"}},
      {"menu checked without a file", control::kMenuBox, true, OnMenuOptionClicked, std::nullopt, false,
       "[配置]\r\n右键菜单=真\r\n", true, {"$install", "ini write [配置] 右键菜单=真"}},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.label);
    ClearMenuEntry();
    TempDir dir("-click");
    const std::string path = SettingsFile(dir.path());
    if (click.fileBefore) WriteBytes(path, InFile(*click.fileBefore));
    if (click.entryBefore) PlantStaleEntry();
    const std::string otherEntry = DumpTree(HKEY_CURRENT_USER, kUserVerbKey);
    Harness h(dir.path());
    h.surface.checked[click.box] = click.nowChecked;

    click.handler(h.ctx);

    EXPECT_EQ(BytesOf(path), InFile(click.fileAfter));
    if (!click.entryAfter) {
      EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
    } else if (std::string(click.box) == control::kMenuBox) {
      EXPECT_EQ(UserCommand(), WithZero(CommandFor(dir.path())));
    } else {
      EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey), otherEntry);
    }
    EXPECT_TRUE(NoMachineWideVerb());
    Log expected;
    for (const auto& line : click.log) {
      if (line == "$install") {
        const Log install = InstallLines(dir.path());
        expected.insert(expected.end(), install.begin(), install.end());
      } else if (line == "$remove") {
        expected.insert(expected.end(), kRemoveLines.begin(), kRemoveLines.end());
      } else {
        expected.push_back(line);
      }
    }
    EXPECT_EQ(h.log, expected);
    if (std::string(click.box) == control::kKeepOnTopBox) {
      EXPECT_EQ(h.surface.topmost, click.nowChecked);
    }
  }
}

// ---- The topmost state of a real window ----

// The recorder's boxes over a plain top-level window whose topmost state is
// set as the main window sets its own.
// The verb that cannot be written (or deleted) takes the click back as a
// settings file that cannot be written does: the box as it was, the file as
// it was, and the user told which key refused. At a start, whose boxes show
// what is so, the box of a verb that could not be written stays unticked.
TEST_F(SettingsTest, AVerbThatCannotBeWrittenOrDeletedTakesTheClickBack) {
  const std::string off = InFile("[配置]\r\n置前=假\r\n右键菜单=假\r\n退出=假\r\n");
  const std::string on = InFile("[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=假\r\n");
  const std::string notice = std::string("提示|") + std::to_string(static_cast<int>(platform::ui::Icon::Warning)) + "|";
  const struct {
    const char* label;
    std::string file;
    bool writesFail, deletesFail;
    bool click;    // the box as the click leaves it; no click: a start
    bool checked;  // the box afterwards
    std::string fileAfter;
    bool verbAfter;
    std::vector<std::string> messages;
  } rows[] = {
      {"ticked, the write refused", off, true, false, true, false, off, false,
       {notice + app::kMenuEntryNotWritten.text}},
      {"unticked, the delete refused", on, false, true, false, true, on, true,
       {notice + app::kMenuEntryNotRemoved.text}},
      {"a start with the option on, the write refused", on, true, false, true, false, on, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    TempDir dir("-verb-refused");
    WriteBytes(SettingsFile(dir.path()), row.file);
    Harness h(dir.path());
    const bool start = std::string(row.label).rfind("a start", 0) == 0;
    if (!start) {
      LoadSettings(h.ctx);
      ASSERT_EQ(UserCommand().empty(), row.file == off);
    }
    h.registry.userWritesFail = row.writesFail;
    h.registry.userDeletesFail = row.deletesFail;
    h.interaction.messagesExpected = true;

    if (start) {
      LoadSettings(h.ctx);
    } else {
      h.surface.checked[control::kMenuBox] = row.click;
      OnMenuOptionClicked(h.ctx);
    }

    EXPECT_EQ(h.surface.checked[control::kMenuBox], row.checked);
    EXPECT_EQ(BytesOf(SettingsFile(dir.path())), row.fileAfter);
    EXPECT_EQ(!UserCommand().empty(), row.verbAfter);
    EXPECT_EQ(h.interaction.messages, row.messages);
  }
}

class WindowSurface : public RecordingSurface {
 public:
  WindowSurface(Log& log, HWND window) : RecordingSurface(log), window_(window) {}
  void SetAlwaysOnTop(bool on) override {
    RecordingSurface::SetAlwaysOnTop(on);
    SetWindowPos(window_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

 private:
  HWND window_;
};

bool IsTopmost(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST; }

TEST_F(SettingsTest, TheKeepOnTopOptionMakesARealWindowTopmost) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "TalvenorSettingsTest";
  RegisterClassA(&windowClass);
  // Created hidden: the option acts on a window whether it is shown yet or not.
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "settings", WS_OVERLAPPEDWINDOW,
                                100, 100, 370, 227, nullptr, nullptr, windowClass.hInstance,
                                nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(IsTopmost(window));

  TempDir dir("-window");
  WriteBytes(SettingsFile(dir.path()), InFile("[配置]\r\n置前=真\r\n右键菜单=假\r\n退出=假\r\n"));
  Log log;
  WindowSurface surface(log, window);
  SilentInteraction interaction;
  RecordingProfile profile(log);
  RecordingRegistry registry(log);
  app::Context ctx{surface, interaction, platform::system::RealFiles(),
                   profile, registry, app::Program{dir.path(), "Talvenor.exe"}};

  LoadSettings(ctx);
  EXPECT_TRUE(IsTopmost(window));
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(IsTopmost(window));

  surface.checked[control::kKeepOnTopBox] = false;
  OnKeepOnTopClicked(ctx);
  EXPECT_FALSE(IsTopmost(window));

  surface.checked[control::kKeepOnTopBox] = true;
  OnKeepOnTopClicked(ctx);
  EXPECT_TRUE(IsTopmost(window));

  // Without a file the unchecked box takes the window out of the top band.
  TempDir fresh("-window-fresh");
  ctx.program.runDirectory = fresh.path();
  surface.checked[control::kKeepOnTopBox] = false;
  LoadSettings(ctx);
  EXPECT_FALSE(IsTopmost(window));

  DestroyWindow(window);
}

}  // namespace
}  // namespace settings_test
