// The fault matrix: every way a lock, an unlock or a password change can
// meet a fault, driven through the real main window as a user drives it.
// Each fault is provoked for real where Wine lets it happen (a name that is
// taken, a read-only or full file system, a file another process holds, a
// path too long), and through the file layer where it cannot (a folder in
// use, a write or a replace that fails half-way). Every row checks what the
// user is shown and that the folder tree is the same, name for name and
// byte for byte, before and after.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "lock/lock_fixture.h"
#include "platform/ui/window.h"
#include "window/tree_hash.h"
#include "support/click.h"
#include "support/expected_texts.h"
#include "support/messages.h"
#include "app/change_tab.h"
#include "app/lock_tab.h"
#include "app/settings_tab.h"
#include "app/unlock_tab.h"
#include "app/tab_list.h"
#include "app/start_tab.h"

namespace control = app::control;

namespace locktest {
namespace {

enum class Op { kLock, kUnlock, kChange };

// Where a row's folders live, and what the path box is given.
struct Scene {
  std::unique_ptr<TempRoot> temp;
  std::string root;      // the tree that is hashed, through a writable view
  std::string view;      // the same folder as the operation reaches it
  std::string path;      // the folder handed to the window, under `view`
  std::string hold;      // a file another process holds open during the click
  std::string fillDisk;  // the root of a file system to fill before the click
  std::string skip;      // why this row cannot be provoked here
};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// ---- where the folders go ----------------------------------------------------

void OnTemp(Scene& s) {
  s.temp = std::make_unique<TempRoot>();
  s.root = s.view = s.temp->path();
}

// Built through the writable source, reached through the read-only mount.
void OnReadOnlyMount(Scene& s, const std::string& name) {
  const std::string src = Env("TALVENOR_READ_ONLY_SRC"), ro = Env("TALVENOR_READ_ONLY");
  if (ro.empty()) {
    s.skip = "no read-only mount here (needs root); see fault_mounts.sh";
    return;
  }
  s.root = src + "\\" + name;
  s.view = ro + "\\" + name;
  RemoveTree(s.root);
  MakeDir(s.root);
}

void OnSmallDisk(Scene& s, const std::string& name) {
  const std::string disk = Env("TALVENOR_SMALL_DISK");
  if (disk.empty()) {
    s.skip = "no tmpfs here (needs root); the short-write rows cover this through the file layer";
    return;
  }
  s.root = s.view = disk + "\\" + name;
  s.fillDisk = disk;
  RemoveTree(s.root);
  MakeDir(s.root);
}

// ---- what a row's folder holds ---------------------------------------------------

void Content(const std::string& folder) {
  WriteBytes(folder + "\\readme.txt", "hello\r\n");
  MakeDir(folder + "\\照片");
  WriteBytes(folder + "\\照片\\data.bin", std::string("\x00\x01\xFF\x1A\r\n", 6));
  WriteBytes(folder + "\\照片\\空.txt", "");
}

// An unlocked folder `name` with content; the path box gets its path.
void Plain(Scene& s, const std::string& name) {
  MakeDir(s.root + "\\" + name);
  Content(s.root + "\\" + name);
  s.path = s.view + "\\" + name;
}

// A folder as a lock leaves it: "name." on disk holding mm.dat; the path
// box gets its locked path, as the drop target reports it.
void Locked(Scene& s, const std::string& name, const std::string& password) {
  const std::string onDisk = s.root + "\\" + name + ".";
  MakeDir(onDisk);
  Content(onDisk);
  WriteBytes(onDisk + "\\mm.dat", password);
  s.path = s.view + "\\" + name + ".";
}

// A name so long that P + "..\mm.dat" is one character over MAX_PATH - 1.
std::string TooLongName(const Scene& s) { return std::string(251 - s.view.size() - 1, 'n'); }

// Fills the file system to its last byte: any new file then finds no room.
std::string FillUp(const std::string& disk) {
  const std::string filler = disk + "\\filler";
  HANDLE h = CreateFileW(Exact(filler).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  static char block[1 << 16];
  for (DWORD size : {DWORD{1} << 16, DWORD{4096}, DWORD{1}}) {
    DWORD wrote = 0;
    while (WriteFile(h, block, size, &wrote, nullptr) && wrote == size) {
    }
  }
  CloseHandle(h);
  return filler;
}

// ---- the rows ------------------------------------------------------------------

// What the user is shown.
struct Seen {
  const char* message;
  const char* title;
  platform::ui::Icon icon;
  bool failurePrompt;  // the prompt box reports the failure; else it keeps the routing's text
};

const Seen kLockFailed{expected::kNotLockable, "提示", platform::ui::Icon::Warning, true};
const Seen kLockNotWritten{"加密失败,无法写入密码文件", "提示", platform::ui::Icon::Warning, true};
const Seen kLockFileLeft{"加密失败,且未能删除文件夹内的密码文件 mm.dat,请手动删除", "提示",
                         platform::ui::Icon::Warning, true};
const Seen kNotLockedHoldsFile{
    "该文件夹没有加密,其中已有文件 mm.dat,有此文件时不能加密,若本程序上次对它的加密或解密被中断,输入原密码解密即可恢复",
    expected::kNoticeDots, platform::ui::Icon::Information, false};
const Seen kUnreadable{expected::kUnreadablePasswordFile, "提示", platform::ui::Icon::Warning,
                       false};
const Seen kLockOwnFile{"文件夹内已有文件 mm.dat,为免覆盖它,未进行加密", "提示",
                        platform::ui::Icon::Warning, false};
const Seen kUnlockFailed{"解密失败,文件夹可能正在使用", "提示", platform::ui::Icon::Warning, true};
const Seen kWrongPassword{expected::kWrongPassword, expected::kNoticeDots, platform::ui::Icon::Information, false};
const Seen kNotLockedUnlock{expected::kChooseUnlockAgain, expected::kNoticeDots, platform::ui::Icon::Information,
                            false};
const Seen kChangeNotWritten{"改密失败,无法写入密码文件", "提示", platform::ui::Icon::Warning, true};
const Seen kWrongOld{"可能密码不正确,或新密码与旧密码相同", expected::kNoticeDots, platform::ui::Icon::Information,
                     false};
const Seen kNotLockedChange{expected::kChooseChangeAgain, expected::kNoticeDots, platform::ui::Icon::Information,
                            false};
const Seen kUnconfirmed{expected::kUnconfirmed, "提示", platform::ui::Icon::Warning, false};
const Seen kLockRenameUnconfirmed{
    "无法确认文件夹是否已加密,若它仍在原路径,则未加密,请删除其中的密码文件 mm.dat,若已不在,则已用所输密码加密", "提示",
    platform::ui::Icon::Warning, false};
const Seen kUnlockRenameUnconfirmed{
    "无法确认文件夹是否已解密,未做其他改动,若它已在原路径打开,请手动删除其中的密码文件 mm.dat", "提示",
    platform::ui::Icon::Warning, false};
const Seen kLockFileUnconfirmed{
    "加密失败,且无法确认文件夹内的密码文件 mm.dat 是否已删除,请查看,如仍在请手动删除", "提示",
    platform::ui::Icon::Warning, true};
const Seen kChangeUnconfirmed{"无法确认新密码是否已写入,请先用新密码解密,不成功再用原密码", "提示",
                              platform::ui::Icon::Warning, false};

using TreeCheck = std::function<void(const TreeManifest& before, const TreeManifest& after)>;

struct Row {
  const char* name;
  Op op;
  std::function<void(Scene&)> arrange;
  // Armed after the folder reached the window and before the click.
  std::function<void(FaultyFiles&)> fault;
  // The Windows error of the first real call that fails in the click: 0 when
  // none does (a refusal, or a fault made by the file layer).
  uint32_t error;
  const char* password;     // lock: typed twice; unlock: typed; change: the old one
  const char* newPassword;  // change only
  Seen seen;
  TreeCheck treeAfter = nullptr;  // how the tree may differ; nullptr: not at all
};

void Nothing(FaultyFiles&) {}

const Row kRows[] = {
    // ---- lock ----
    {"LockTargetNameExists", Op::kLock,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "other");
       Plain(s, "private");
     },
     Nothing, ERROR_ALREADY_EXISTS, "abc", "", kLockFailed},
    {"LockOnReadOnlyFileSystem", Op::kLock,
     [](Scene& s) {
       OnReadOnlyMount(s, "lockro");
       if (s.skip.empty()) Plain(s, "private");
     },
     // The password file, written first, is what the file system refuses.
     Nothing, ERROR_ACCESS_DENIED, "abc", "", kLockNotWritten},
    {"LockPasswordFileHeldOpen", Op::kLock,
     [](Scene& s) {
       // An empty mm.dat of its own, which the lock may replace, but another
       // program holds it; Wine still renames the folder, the write fails.
       OnTemp(s);
       Plain(s, "private");
       WriteBytes(s.root + "\\private\\mm.dat", "");
       s.hold = s.root + "\\private\\mm.dat";
     },
     Nothing, ERROR_SHARING_VIOLATION, "abc", "", kLockNotWritten},
    {"LockOnFullDisk", Op::kLock,
     [](Scene& s) {
       OnSmallDisk(s, "lockfull");
       if (s.skip.empty()) Plain(s, "private");
     },
     Nothing, ERROR_DISK_FULL, "abc", "", kLockNotWritten},
    {"LockPathTooLong", Op::kLock,
     [](Scene& s) {
       OnTemp(s);
       Plain(s, TooLongName(s));
       EXPECT_EQ(s.path.size() + 9, 260u);
     },
     Nothing, 0, "abc", "", kLockFailed},
    {"LockOwnPasswordFileKept", Op::kLock,
     [](Scene& s) {
       // Its first line is empty, so the routing sends it to the lock tab.
       OnTemp(s);
       Plain(s, "private");
       WriteBytes(s.root + "\\private\\mm.dat", "\r\nsomeone's notes");
     },
     Nothing, 0, "abc", "", kLockOwnFile},
    {"LockShortWrite", Op::kLock,
     [](Scene& s) {
       OnTemp(s);
       Plain(s, "private");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kWriteAll); }, 0, "abcdef", "", kLockNotWritten},
    {"LockRenameFailsThenTheUndoFails", Op::kLock,
     [](Scene& s) {
       OnTemp(s);
       Plain(s, "private");
     },
     [](FaultyFiles& f) {
       f.Fail(FaultyFiles::kMove);
       f.Fail(FaultyFiles::kDelete);
     },
     0, "abcdef", "", kLockFileLeft,
     // The one row that cannot keep the tree: the folder is not locked, and
     // its password file stays beside its files, as the message says.
     [](const TreeManifest& before, const TreeManifest& after) {
       TreeManifest expected = before;
       TreeEntry left;
       left.size = 6;
       left.hash = BytesHash("abcdef");
       expected["private\\mm.dat"] = left;
       EXPECT_EQ(TreeDifference(expected, after), "");
     }},

    // ---- unlock ----
    {"UnlockRestoredNameExists", Op::kUnlock,
     [](Scene& s) {
       // Another folder took the name meanwhile; its own mm.dat must survive.
       OnTemp(s);
       Locked(s, "private", "abc");
       MakeDir(s.root + "\\private");
       WriteBytes(s.root + "\\private\\mm.dat", "another folder's file");
     },
     Nothing, ERROR_ALREADY_EXISTS, "abc", "", kUnlockFailed},
    {"UnlockOnReadOnlyFileSystem", Op::kUnlock,
     [](Scene& s) {
       OnReadOnlyMount(s, "unlockro");
       if (s.skip.empty()) Locked(s, "private", "abc");
     },
     Nothing, ERROR_ACCESS_DENIED, "abc", "", kUnlockFailed},
    {"UnlockPasswordFileHeldOpen", Op::kUnlock,
     [](Scene& s) {
       // Unreadable, the stored password is not known: nothing is tried.
       OnTemp(s);
       Locked(s, "private", "abc");
       s.hold = s.root + "\\private.\\mm.dat";
     },
     Nothing, ERROR_SHARING_VIOLATION, "abc", "", kUnreadable},
    {"UnlockPathTooLong", Op::kUnlock,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, TooLongName(s), "abc");
     },
     Nothing, 0, "abc", "", kNotLockedUnlock},
    {"UnlockFolderInUse", Op::kUnlock,
     [](Scene& s) {
       // Windows refuses to rename a folder with a file open inside; Wine does not.
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kMove); }, 0, "abc", "", kUnlockFailed},

    // ---- change password ----
    {"ChangeOnReadOnlyFileSystem", Op::kChange,
     [](Scene& s) {
       OnReadOnlyMount(s, "changero");
       if (s.skip.empty()) Locked(s, "private", "abc");
     },
     Nothing, ERROR_ACCESS_DENIED, "abc", "xyz", kChangeNotWritten},
    {"ChangeOnFullDisk", Op::kChange,
     [](Scene& s) {
       OnSmallDisk(s, "changefull");
       if (s.skip.empty()) Locked(s, "private", "abc");
     },
     Nothing, ERROR_DISK_FULL, "abc", "xyz", kChangeNotWritten},
    {"ChangePasswordFileHeldOpen", Op::kChange,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
       s.hold = s.root + "\\private.\\mm.dat";
     },
     Nothing, ERROR_SHARING_VIOLATION, "abc", "xyz", kUnreadable},
    {"ChangePathTooLong", Op::kChange,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, TooLongName(s), "abc");
     },
     Nothing, 0, "abc", "xyz", kNotLockedChange},
    {"ChangeShortWrite", Op::kChange,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kWriteAll); }, 0, "abc", "xyzxyz",
     kChangeNotWritten},
    {"ChangeReplaceFails", Op::kChange,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kMoveReplace); }, 0, "abc", "xyz",
     kChangeNotWritten},

    // ---- a look-up that fails: no answer, so nothing more is done ----
    {"LockTwinThenTheFolderLookUpFails", Op::kLock,
     [](Scene& s) {
       // A locked twin under the same password takes the rename's name; the
       // folder's own look-up after the refused rename fails.
       OnTemp(s);
       Locked(s, "private", "abc");
       Plain(s, "private");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kAttributes, 2); }, ERROR_ALREADY_EXISTS, "abc", "",
     kLockRenameUnconfirmed,
     // Left open with its password file, as the message says.
     [](const TreeManifest& before, const TreeManifest& after) {
       TreeManifest expected = before;
       TreeEntry left;
       left.size = 3;
       left.hash = BytesHash("abc");
       expected["private\\mm.dat"] = left;
       EXPECT_EQ(TreeDifference(expected, after), "");
     }},
    {"LockRenameFailsThenTheUndoIsUnconfirmed", Op::kLock,
     [](Scene& s) {
       OnTemp(s);
       Plain(s, "private");
     },
     [](FaultyFiles& f) {
       f.Fail(FaultyFiles::kMove);
       f.Fail(FaultyFiles::kDelete);
       f.Fail(FaultyFiles::kAttributes, 3);  // whether the password file went
     },
     0, "abc", "", kLockFileUnconfirmed,
     [](const TreeManifest& before, const TreeManifest& after) {
       TreeManifest expected = before;
       TreeEntry left;
       left.size = 3;
       left.hash = BytesHash("abc");
       expected["private\\mm.dat"] = left;
       EXPECT_EQ(TreeDifference(expected, after), "");
     }},
    {"UnlockTwinInTheWayThenTheLockedLookUpFails", Op::kUnlock,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
       MakeDir(s.root + "\\private");
       WriteBytes(s.root + "\\private\\mm.dat", "another folder's file");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kAttributes, 3); }, ERROR_ALREADY_EXISTS, "abc", "",
     kUnlockRenameUnconfirmed},
    {"UnlockLockedPathLookUpFails", Op::kUnlock,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) { f.Fail(FaultyFiles::kAttributes, 2); }, 0, "abc", "", kUnconfirmed},
    {"UnlockPasswordFileUnreadAndUnlisted", Op::kUnlock,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) {
       f.Fail(FaultyFiles::kReadBlocks);
       f.Fail(FaultyFiles::kFileSize);
     },
     0, "", "", kUnreadable},
    {"ChangePasswordFileUnreadAndUnlisted", Op::kChange,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) {
       f.Fail(FaultyFiles::kReadBlocks);
       f.Fail(FaultyFiles::kFileSize);
     },
     0, "", "xyz", kUnreadable},
    {"ChangeMovedThenTheReadBackFails", Op::kChange,
     [](Scene& s) {
       OnTemp(s);
       Locked(s, "private", "abc");
     },
     [](FaultyFiles& f) {
       f.Fail(FaultyFiles::kMoveReplace, 0, FaultyFiles::Fault::kDoneButFails);
       f.Fail(FaultyFiles::kReadBlocks, 2);
       f.Fail(FaultyFiles::kFileSize);
     },
     // The first real failure: the delete of the temporary file, moved already.
     ERROR_FILE_NOT_FOUND, "abc", "xyz", kChangeUnconfirmed,
     // The new password may well be the one in place: the message says to try it first.
     [](const TreeManifest& before, const TreeManifest& after) {
       TreeManifest expected = before;
       expected["private.\\mm.dat"].size = 3;
       expected["private.\\mm.dat"].hash = BytesHash("xyz");
       EXPECT_EQ(TreeDifference(expected, after), "");
     }},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// ---- the test --------------------------------------------------------------------

// The real main window over the real file layer (with faults on call), the
// message boxes and the folder browser recorded.
class WindowTest : public ::testing::Test {
 public:
  RecordingInteraction seam;
  FaultyFiles files{platform::system::RealFiles()};
  NullProfile profile;
  NullRegistry registry;
  app::MainWindow main{app::Program{"C:\\t", "Talvenor.exe"},
                       app::Services{seam, files, profile, registry}};

  void SetUp() override {
    ASSERT_EQ(main.Load({}, true), app::Loaded::Shown);
    support::PumpMessages();
  }
  void TearDown() override {
    if (support::Alive(main.window())) main.window().Destroy();
    support::PumpMessages();
  }

  platform::ui::Surface& ui() { return main.window(); }
};

class FaultMatrix : public WindowTest, public ::testing::WithParamInterface<Row> {};

struct OpControls {
  int tab;
  const char* path;
  const char* prompt;
  const char* button;
  const char* failed;  // the prompt's last words after a failure
};

OpControls ControlsOf(Op op) {
  switch (op) {
    case Op::kLock:
      return {app::IndexOf(app::kLockTab), control::kLockPath, control::kLockPrompt, control::kLockButton, "加密失败"};
    case Op::kUnlock:
      return {app::IndexOf(app::kUnlockTab), control::kUnlockPath, control::kUnlockPrompt, control::kUnlockButton,
              "解密失败"};
    case Op::kChange:
      break;
  }
  return {app::IndexOf(app::kChangeTab), control::kChangePath, control::kChangePrompt, control::kChangeButton,
          "改密失败"};
}

TEST_P(FaultMatrix, UserIsToldAndTheTreeIsUnchanged) {
  const Row& row = GetParam();
  const OpControls c = ControlsOf(row.op);
  Scene scene;
  row.arrange(scene);
  if (!scene.skip.empty()) GTEST_SKIP() << scene.skip;
  ASSERT_FALSE(HasFailure());

  std::string filler;
  if (!scene.fillDisk.empty()) filler = FillUp(scene.fillDisk);
  const TreeManifest before = Manifest(scene.root);
  ASSERT_FALSE(before.empty());

  // Both options on: a success reported by mistake would open the folder
  // and end the program.
  ui().SetChecked(control::kOpenAfterUnlock, true);
  ui().SetChecked(control::kExitBox, true);
  {
    std::unique_ptr<HeldOpen> held;
    if (!scene.hold.empty()) held = std::make_unique<HeldOpen>(scene.hold);

    // The folder reaches the window as a drop would bring it, or, for the
    // change tab, through its browse button.
    if (row.op == Op::kChange) {
      ui().SetCurrentTab(app::IndexOf(app::kChangeTab));
      seam.folderAnswers = {scene.path};
      support::Click(main, control::kChangeBrowse);
    } else {
      RoutePath(main.tabs(), scene.path);
    }
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0].text;
    ASSERT_EQ(ui().CurrentTab(), c.tab);
    ASSERT_EQ(ui().Text(c.path), scene.path);
    const std::string routedPrompt = ui().Text(c.prompt);

    switch (row.op) {
      case Op::kLock:
        ui().SetText(control::kLockPassword, row.password);
        ui().SetText(control::kLockConfirm, row.password);
        break;
      case Op::kUnlock:
        ui().SetText(control::kUnlockPassword, row.password);
        break;
      case Op::kChange:
        ui().SetText(control::kChangeOld, row.password);
        ui().SetText(control::kChangeNew, row.newPassword);
        break;
    }
    files.Reset();
    row.fault(files);
    support::Click(main, c.button);
    const uint32_t error = files.errors.empty() ? 0 : files.errors.front();
    files.Reset();

    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, row.seen.message);
    EXPECT_EQ(seam.messages[0].title, row.seen.title);
    EXPECT_EQ(seam.messages[0].icon, row.seen.icon);
    EXPECT_EQ(ui().Text(c.prompt), row.seen.failurePrompt
                                       ? "路径  " + scene.path + "  " + c.failed
                                       : routedPrompt);
    EXPECT_EQ(ui().Text(c.path), scene.path) << "the path stays for another try";
    EXPECT_EQ(error, row.error) << "not the fault this row means to provoke";
  }
  EXPECT_TRUE(seam.opened.empty());
  EXPECT_TRUE(seam.pauses.empty());
  support::PumpMessages();
  EXPECT_TRUE(support::Alive(main.window())) << "the program must not end after a failure";

  if (!filler.empty()) DeleteFileW(Exact(filler).c_str());
  const TreeManifest after = Manifest(scene.root);
  if (row.treeAfter) {
    row.treeAfter(before, after);
  } else {
    EXPECT_EQ(TreeHash(after), TreeHash(before)) << TreeDifference(before, after);
  }
  if (!scene.temp) RemoveTree(scene.root);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultMatrix, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                           return std::string(row.param.name);
                         });

// ==== hostile folders and pasted passwords ==========================================
// Folders as an unpacked archive or a shared drive may hold them, and paths
// in the forms Windows or a script may hand over. Each row is played through
// the window as a user plays it (a drop, the browse button, typed passwords,
// a click) and checks what is shown and that nothing changed on disk: the
// folder's parent and, for links, what they point to outside it.

const Seen kFoldersOnly{expected::kFoldersOnly, "提示", platform::ui::Icon::Information, false};
const Seen kLinked{expected::kLinkedFolder, "提示", platform::ui::Icon::Information, false};
const Seen kUndeletable{"解密成功,但未能删除密码文件 mm.dat,请手动删除", "提示", platform::ui::Icon::Warning,
                        false};
const Seen kQuiet{nullptr, nullptr, platform::ui::Icon::Information, false};

bool HasName(const std::string& dir, const std::string& name) {
  for (const std::string& n : NamesIn(dir)) {
    if (n == name) return true;
  }
  return false;
}

// The process's peak memory so far, as the system counts it (Wine: VmHWM).
size_t PeakMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.PeakWorkingSetSize : 0;
}

class HostileTest : public WindowTest {
 public:
  TempRoot here;     // the chosen folders' parent
  TempRoot outside;  // what links point to

  std::string At(const std::string& relative) const { return here.path() + "\\" + relative; }
  std::string Outside(const std::string& relative) const { return outside.path() + "\\" + relative; }

  // A folder with content; returns its path.
  std::string Plain(const std::string& relative) {
    MakeDir(At(relative));
    Content(At(relative));
    return At(relative);
  }
  // A folder as a lock leaves it; returns its locked path (P + ".").
  std::string Locked(const std::string& relative, std::string_view password) {
    const std::string locked = At(relative) + ".";
    MakeDir(locked);
    Content(locked);
    WriteBytes(locked + "\\mm.dat", password);
    return locked;
  }

  // What the user does: a drop, the change tab's browse button, typing, a click.
  void Drop(const std::string& path) { RoutePath(main.tabs(), path); }
  void Lock(const std::string& password) {
    ui().SetText(control::kLockPassword, password);
    ui().SetText(control::kLockConfirm, password);
    support::Click(main, control::kLockButton);
  }
  void Unlock(const std::string& password) {
    ui().SetText(control::kUnlockPassword, password);
    support::Click(main, control::kUnlockButton);
  }
  void Change(const std::string& path, const std::string& old, const std::string& typed) {
    ui().SetCurrentTab(app::IndexOf(app::kChangeTab));
    seam.folderAnswers = {path};
    support::Click(main, control::kChangeBrowse);
    ui().SetText(control::kChangeOld, old);
    ui().SetText(control::kChangeNew, typed);
    support::Click(main, control::kChangeButton);
  }

  // The one message box shown since the last look, or none for kQuiet.
  void ExpectSeen(const Seen& seen) {
    if (!seen.message) {
      EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text;
    } else {
      ASSERT_EQ(seam.messages.size(), 1u);
      EXPECT_EQ(seam.messages[0].text, seen.message);
      EXPECT_EQ(seam.messages[0].title, seen.title);
      EXPECT_EQ(seam.messages[0].icon, seen.icon);
    }
    seam.messages.clear();
  }

  void ExpectUnlockedPrompt(const std::string& locked) {
    EXPECT_EQ(ui().Text(control::kUnlockPrompt), "已经为路径 " + locked + " 解密成功");
  }
  void ExpectLockedPrompt(const std::string& folder) {
    EXPECT_EQ(ui().Text(control::kLockPrompt), "已经为路径  " + folder + "  加密成功");
  }
};

// ---- short names, letter case and prefixes ------------------------------------------
// The folder handed over in another form of its path is shown, locked and
// unlocked under its own: afterwards every name is as it was, byte for byte.

enum class Cycle {
  kRefused,  // not a folder: refused at the drop
  kRouted,   // routed to the lock tab; nothing to lock there
  kLock,     // locked, then unlocked through the path the shell shows
  kUnlock,   // locked already: unlocked, then locked again
};

struct FormRow {
  const char* name;
  // Makes the folders under the parent; gives the path handed over and the
  // path the tab must show (empty for a refusal).
  std::function<std::pair<std::string, std::string>(HostileTest&, const std::string& parent)> make;
  Cycle cycle;
};

void PrintTo(const FormRow& row, std::ostream* os) { *os << row.name; }

class PathForms : public HostileTest, public ::testing::WithParamInterface<FormRow> {};

TEST_P(PathForms, RoutedLockedAndUnlockedUnderTheFoldersOwnName) {
  const FormRow& row = GetParam();
  const auto [handed, shown] = row.make(*this, here.path());
  ASSERT_FALSE(HasFailure());
  const TreeManifest before = Manifest(here.path());

  Drop(handed);
  switch (row.cycle) {
    case Cycle::kRefused:
      ExpectSeen(kFoldersOnly);
      EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kStartTab));
      break;
    case Cycle::kRouted:
      ExpectSeen(kQuiet);
      EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));
      EXPECT_EQ(ui().Text(control::kLockPath), shown);
      break;
    case Cycle::kLock: {
      ASSERT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));
      EXPECT_EQ(ui().Text(control::kLockPath), shown);
      Lock("abc");
      ExpectSeen(kQuiet);
      ExpectLockedPrompt(shown);
      const size_t cut = shown.rfind('\\');
      EXPECT_TRUE(HasName(shown.substr(0, cut), shown.substr(cut + 1) + "."))
          << "locked under its own name: " << ::testing::PrintToString(NamesIn(shown.substr(0, cut)));
      Drop(shown + ".");
      Unlock("abc");
      ExpectSeen(kQuiet);
      ExpectUnlockedPrompt(shown + ".");
      break;
    }
    case Cycle::kUnlock: {
      ASSERT_EQ(ui().CurrentTab(), app::IndexOf(app::kUnlockTab));
      EXPECT_EQ(ui().Text(control::kUnlockPath), shown);
      Unlock("abc");
      ExpectSeen(kQuiet);
      ExpectUnlockedPrompt(shown);
      const std::string restored = shown.substr(0, shown.size() - 1);
      const size_t cut = restored.rfind('\\');
      EXPECT_TRUE(HasName(restored.substr(0, cut), restored.substr(cut + 1)))
          << "unlocked under its own name: " << ::testing::PrintToString(NamesIn(restored.substr(0, cut)));
      Drop(restored);
      Lock("abc");
      ExpectSeen(kQuiet);
      break;
    }
  }
  EXPECT_TRUE(seam.opened.empty());
  EXPECT_EQ(TreeHash(Manifest(here.path())), TreeHash(before))
      << TreeDifference(before, Manifest(here.path()));
}

using Forms = std::pair<std::string, std::string>;

const FormRow kShortAndCaseRows[] = {
    {"ShortName",
     [](HostileTest& t, const std::string& parent) {
       const std::string folder = t.Plain("My Long Folder Name");
       EXPECT_NE(ShortForm(folder), folder) << "no short name here";
       return Forms{ShortForm(folder), parent + "\\My Long Folder Name"};
     },
     Cycle::kLock},
    {"OtherLetterCase",
     [](HostileTest& t, const std::string& parent) {
       t.Plain("My Long Folder Name");
       return Forms{parent + "\\MY LONG folder name", parent + "\\My Long Folder Name"};
     },
     Cycle::kLock},
    {"ShortParent",
     [](HostileTest& t, const std::string& parent) {
       MakeDir(parent + "\\Long Parent Folder");
       t.Plain("Long Parent Folder\\Inner");
       return Forms{ShortForm(parent + "\\Long Parent Folder") + "\\Inner", parent + "\\Long Parent Folder\\Inner"};
     },
     Cycle::kLock},
    {"LockedBelowShortParent",
     [](HostileTest& t, const std::string& parent) {
       MakeDir(parent + "\\Long Parent Folder");
       t.Locked("Long Parent Folder\\Locked", "abc");
       return Forms{ShortForm(parent + "\\Long Parent Folder") + "\\Locked.",
                    parent + "\\Long Parent Folder\\Locked."};
     },
     Cycle::kUnlock},
    {"LockedInOtherLetterCase",
     [](HostileTest& t, const std::string& parent) {
       t.Locked("Locked Long Name", "abc");
       return Forms{parent + "\\LOCKED long NAME.", parent + "\\Locked Long Name."};
     },
     Cycle::kUnlock},
};

INSTANTIATE_TEST_SUITE_P(ShortAndCase, PathForms, ::testing::ValuesIn(kShortAndCaseRows),
                         [](const ::testing::TestParamInfo<FormRow>& row) { return std::string(row.param.name); });

const FormRow kPrefixRows[] = {
    {"DrivePathWithResolutionOff",
     [](HostileTest& t, const std::string&) {
       const std::string folder = t.Plain("private");
       return Forms{"\\\\?\\" + folder, folder};
     },
     Cycle::kLock},
    {"LockedPathWithResolutionOff",
     [](HostileTest& t, const std::string&) {
       const std::string locked = t.Locked("private", "abc");
       return Forms{"\\\\?\\" + locked, locked};
     },
     Cycle::kUnlock},
    {"ShareWithResolutionOff",
     [](HostileTest& t, const std::string&) {
       t.Plain("private");
       return Forms{"\\\\?\\UNC\\nohost\\share\\x", "\\\\nohost\\share\\x"};
     },
     Cycle::kRouted},
    {"DevicePathOfAFolder",
     [](HostileTest& t, const std::string&) {
       return Forms{"\\\\.\\" + t.Plain("private"), ""};
     },
     Cycle::kRefused},
    {"PhysicalDrive",
     [](HostileTest& t, const std::string&) {
       t.Plain("private");
       return Forms{"\\\\.\\PhysicalDrive0", ""};
     },
     Cycle::kRefused},
    {"VolumeName",
     [](HostileTest& t, const std::string&) {
       t.Plain("private");
       return Forms{"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\", ""};
     },
     Cycle::kRefused},
};

INSTANTIATE_TEST_SUITE_P(Prefixed, PathForms, ::testing::ValuesIn(kPrefixRows),
                         [](const ::testing::TestParamInfo<FormRow>& row) { return std::string(row.param.name); });

// ---- links, giant and read-only password files, unstorable passwords -----------------

class Hostile;

struct HostileRow {
  const char* name;
  std::function<void(Hostile&)> arrange;  // the folders and links
  std::function<void(Hostile&)> act;      // what the user does, to the last click
  Seen seen;                              // the one message box, or kQuiet
  // What may differ afterwards, checked here; nullptr: nothing, on either side.
  std::function<void(Hostile&, const TreeManifest& before)> after = nullptr;
};

void PrintTo(const HostileRow& row, std::ostream* os) { *os << row.name; }

class Hostile : public HostileTest, public ::testing::WithParamInterface<HostileRow> {
 public:
  size_t peakGrowth = 0;   // how much the peak memory grew during the act
  TreeManifest swapped;    // the parent once a row's act put a link in place
};

TEST_P(Hostile, RefusedOrDoneWithNothingOutsideTouched) {
  const HostileRow& row = GetParam();
  if (UnixPath(here.path()).empty()) GTEST_SKIP() << "not under Wine: no Unix links to make";
  row.arrange(*this);
  ASSERT_FALSE(HasFailure());
  const TreeManifest before = Manifest(here.path());
  const TreeManifest beyond = Manifest(outside.path());

  const size_t peak = PeakMemory();
  row.act(*this);
  peakGrowth = PeakMemory() - peak;
  ExpectSeen(row.seen);
  EXPECT_TRUE(seam.opened.empty());
  support::PumpMessages();
  EXPECT_TRUE(support::Alive(main.window()));

  if (row.after) {
    row.after(*this, before);
  } else {
    EXPECT_EQ(TreeHash(Manifest(here.path())), TreeHash(before))
        << TreeDifference(before, Manifest(here.path()));
  }
  EXPECT_EQ(TreeHash(Manifest(outside.path())), TreeHash(beyond))
      << "outside the folder: " << TreeDifference(beyond, Manifest(outside.path()));
}

std::string RowName(const ::testing::TestParamInfo<HostileRow>& row) { return row.param.name; }

// The data a link points to: a folder that looks locked, and two files.
void OutsideData(Hostile& t) {
  MakeDir(t.Outside("data"));
  WriteBytes(t.Outside("data\\notes.txt"), "mine");
  WriteBytes(t.Outside("data\\mm.dat"), "abc");
  WriteBytes(t.Outside("secret.txt"), "secret\r\nmore");
  WriteBytes(t.Outside("empty.txt"), "");
}

// Replaces a folder by a link to the outside data, as another program might
// between the choice of the folder and the click.
void SwapForLink(Hostile& t, const std::string& folder) {
  RemoveTree(folder);
  ASSERT_FALSE(IsDir(folder));
  UnixLink(t.Outside("data"), folder);
  t.swapped = Manifest(t.here.path());
}

// Nothing changed since the link was put in place.
void AsSwapped(Hostile& t, const std::string& name) {
  EXPECT_EQ(NamesIn(t.here.path()), std::vector<std::string>{name}) << "the link was not renamed";
  EXPECT_EQ(TreeDifference(t.swapped, Manifest(t.here.path())), "");
}

const HostileRow kLinkedFolderRows[] = {
    {"DroppedFolderIsALink",
     [](Hostile& t) {
       OutsideData(t);
       UnixLink(t.Outside("data"), t.At("linked"));
     },
     [](Hostile& t) { t.Drop(t.At("linked")); }, kLinked},
    {"DroppedLockedNameIsALink",
     [](Hostile& t) {
       OutsideData(t);
       UnixLink(t.Outside("data"), t.At("trap."));
     },
     [](Hostile& t) { t.Drop(t.At("trap.")); }, kLinked},
    {"LockAfterTheFolderBecameALink", [](Hostile& t) { OutsideData(t); },
     [](Hostile& t) {
       t.Drop(t.Plain("private"));
       SwapForLink(t, t.At("private"));
       t.Lock("abc");
     },
     kLinked, [](Hostile& t, const TreeManifest&) { AsSwapped(t, "private"); }},
    {"UnlockAfterTheFolderBecameALink", [](Hostile& t) { OutsideData(t); },
     [](Hostile& t) {
       t.Drop(t.Locked("private", "abc"));
       SwapForLink(t, t.At("private."));
       t.Unlock("abc");
     },
     kLinked, [](Hostile& t, const TreeManifest&) { AsSwapped(t, "private."); }},
    {"ChangeOnALinkedLockedName",
     [](Hostile& t) {
       OutsideData(t);
       UnixLink(t.Outside("data"), t.At("trap."));
     },
     [](Hostile& t) { t.Change(t.At("trap."), "abc", "new"); }, kLinked},
    {"FolderBelowALinkedParentLocksAndUnlocks",
     [](Hostile& t) {
       MakeDir(t.Outside("parent"));
       MakeDir(t.Outside("parent\\inner"));
       Content(t.Outside("parent\\inner"));
       UnixLink(t.Outside("parent"), t.At("via"));
     },
     [](Hostile& t) {
       t.Drop(t.At("via\\inner"));
       t.Lock("abc");
       t.ExpectLockedPrompt(t.At("via\\inner"));
       EXPECT_TRUE(IsDir(t.Outside("parent\\inner."))) << "locked where it is";
       t.Drop(t.At("via\\inner."));
       t.Unlock("abc");
       t.ExpectUnlockedPrompt(t.At("via\\inner."));
     },
     kQuiet},
};

INSTANTIATE_TEST_SUITE_P(LinkedFolder, Hostile, ::testing::ValuesIn(kLinkedFolderRows), RowName);

void HardLink(const std::string& target, const std::string& link) {
  ASSERT_TRUE(CreateHardLinkW(Exact(link).c_str(), Exact(target).c_str(), nullptr))
      << link << " error " << GetLastError();
}

const HostileRow kLinkedPasswordFileRows[] = {
    {"LockWhereMmDatLinksToAFileWithALine",
     [](Hostile& t) {
       OutsideData(t);
       UnixLink(t.Outside("secret.txt"), t.Plain("private") + "\\mm.dat");
     },
     [](Hostile& t) {
       t.Drop(t.At("private"));
       EXPECT_EQ(t.ui().CurrentTab(), app::IndexOf(app::kLockTab)) << "another file's line is no stored password";
       t.Lock("abc");
     },
     kLockOwnFile},
    {"LockWhereMmDatLinksToAnEmptyFile",
     [](Hostile& t) {
       OutsideData(t);
       UnixLink(t.Outside("empty.txt"), t.Plain("private") + "\\mm.dat");
     },
     [](Hostile& t) {
       t.Drop(t.At("private"));
       t.Lock("abc");
     },
     kLockOwnFile},
    {"LockWhereMmDatLinksToNothingYet",
     [](Hostile& t) {
       OutsideData(t);
       // ln's wait needs the target; once it is gone the link points nowhere.
       WriteBytes(t.Outside("planted.txt"), "");
       UnixLink(t.Outside("planted.txt"), t.Plain("private") + "\\mm.dat");
       ASSERT_TRUE(DeleteFileW(Exact(t.Outside("planted.txt")).c_str()));
     },
     [](Hostile& t) {
       t.Drop(t.At("private"));
       t.Lock("abc");
     },
     kLockNotWritten},
    {"LockWhereMmDatIsAHardLink",
     [](Hostile& t) {
       OutsideData(t);
       HardLink(t.Outside("empty.txt"), t.Plain("private") + "\\mm.dat");
     },
     [](Hostile& t) {
       t.Drop(t.At("private"));
       t.Lock("abc");
     },
     kLockOwnFile},
    {"UnlockWhereMmDatIsALink",
     [](Hostile& t) {
       OutsideData(t);
       MakeDir(t.At("locked."));
       UnixLink(t.Outside("secret.txt"), t.At("locked.\\mm.dat"));
     },
     [](Hostile& t) {
       t.Drop(t.At("locked."));
       t.Unlock("secret");
     },
     kNotLockedUnlock},
    {"UnlockWhereMmDatIsAHardLink",
     [](Hostile& t) {
       OutsideData(t);
       MakeDir(t.At("locked."));
       HardLink(t.Outside("secret.txt"), t.At("locked.\\mm.dat"));
     },
     [](Hostile& t) {
       t.Drop(t.At("locked."));
       t.Unlock("secret");
     },
     kNotLockedUnlock},
    {"ChangeWhereMmDatIsALink",
     [](Hostile& t) {
       OutsideData(t);
       MakeDir(t.At("locked."));
       UnixLink(t.Outside("secret.txt"), t.At("locked.\\mm.dat"));
     },
     [](Hostile& t) { t.Change(t.At("locked."), "secret", "new"); }, kNotLockedChange},
};

INSTANTIATE_TEST_SUITE_P(LinkedPasswordFile, Hostile, ::testing::ValuesIn(kLinkedPasswordFileRows), RowName);

// ---- a giant mm.dat ---------------------------------------------------------------------
// 600 MB on disk, most of it a hole that reads as zero bytes: `line` bytes
// of 'a', then the hole.
constexpr uint64_t kGiantSize = 600ull << 20;
// A thousand times the longest line the reader keeps: a reader that held the
// whole line would show in the peak memory.
constexpr size_t kLongLine = 64u << 20;

void Giant(const std::string& path, size_t line) {
  HANDLE h = CreateFileW(Exact(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // In blocks: the test's own peak memory must stay below what the row measures.
  static const std::string block(1 << 20, 'a');
  for (size_t left = line; left > 0;) {
    const DWORD n = static_cast<DWORD>(left < block.size() ? left : block.size());
    DWORD wrote = 0;
    EXPECT_TRUE(WriteFile(h, block.data(), n, &wrote, nullptr) && wrote == n);
    left -= n;
  }
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(kGiantSize);
  EXPECT_TRUE(SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h));
  CloseHandle(h);
}

// Whatever the file, reading it costs what a 64 KiB one does.
void MemoryBounded(Hostile& t, const TreeManifest&) {
  EXPECT_LT(t.peakGrowth, size_t{32} << 20) << "the peak memory grew by " << t.peakGrowth << " bytes";
  std::printf("peak memory %zu KiB, grew by %zu KiB in the row\n", PeakMemory() >> 10, t.peakGrowth >> 10);
}

const HostileRow kGiantPasswordFileRows[] = {
    {"LockedWithALongFirstLine",
     [](Hostile& t) { Giant(t.Locked("big", "") + "\\mm.dat", kLongLine); },
     [](Hostile& t) {
       t.Drop(t.At("big."));
       EXPECT_EQ(t.ui().CurrentTab(), app::IndexOf(app::kUnlockTab));
       t.Unlock(std::string(15, 'a'));
     },
     kWrongPassword, MemoryBounded},
    {"ChangeWithALongFirstLine",
     [](Hostile& t) { Giant(t.Locked("big", "") + "\\mm.dat", kLongLine); },
     [](Hostile& t) { t.Change(t.At("big."), std::string(15, 'a'), "new"); }, kWrongOld, MemoryBounded},
    {"FolderOwnGiantFileWithALine",
     [](Hostile& t) { Giant(t.Plain("big") + "\\mm.dat", kLongLine); },
     [](Hostile& t) {
       t.Drop(t.At("big"));
       EXPECT_EQ(t.ui().CurrentTab(), app::IndexOf(app::kUnlockTab)) << "a first line: to the unlock tab";
       t.Unlock("a");
     },
     kNotLockedHoldsFile, MemoryBounded},
    {"FolderOwnGiantFileOfZeroBytes",
     [](Hostile& t) { Giant(t.Plain("big") + "\\mm.dat", 0); },
     [](Hostile& t) {
       t.Drop(t.At("big"));
       EXPECT_EQ(t.ui().CurrentTab(), app::IndexOf(app::kLockTab)) << "an empty first line: to the lock tab";
       t.Lock("abc");
     },
     kLockOwnFile, MemoryBounded},
    {"LockedWithZeroBytesUnlocksWithTheEmptyPassword",
     [](Hostile& t) { Giant(t.Locked("big", "") + "\\mm.dat", 0); },
     [](Hostile& t) {
       t.Drop(t.At("big."));
       t.Unlock("");
       t.ExpectUnlockedPrompt(t.At("big."));
     },
     kQuiet,
     [](Hostile& t, const TreeManifest& before) {
       MemoryBounded(t, before);
       TreeManifest expected;
       for (const auto& [name, e] : before) {
         if (name != "big.\\mm.dat") expected["big\\" + name.substr(5)] = e;
       }
       EXPECT_EQ(TreeDifference(expected, Manifest(t.here.path())), "") << "as a zero-byte mm.dat unlocks";
     }},
};

INSTANTIATE_TEST_SUITE_P(GiantPasswordFile, Hostile, ::testing::ValuesIn(kGiantPasswordFileRows), RowName);

// ---- a read-only mm.dat at unlock ---------------------------------------------------------

// The locked folder "private." unlocked: its content as before, without mm.dat.
void UnlockedWithout(Hostile& t, const TreeManifest& before, bool passwordKept) {
  TreeManifest expected;
  for (const auto& [name, e] : before) {
    if (name != "private.\\mm.dat" || passwordKept) expected["private\\" + name.substr(9)] = e;
  }
  EXPECT_EQ(TreeDifference(expected, Manifest(t.here.path())), "");
}

const HostileRow kReadOnlyPasswordFileRows[] = {
    {"ReadOnlyIsClearedAndTheFileDeleted",
     [](Hostile& t) { SetReadOnly(t.Locked("private", "abc") + "\\mm.dat", true); },
     [](Hostile& t) {
       t.Drop(t.At("private."));
       t.Unlock("abc");
       t.ExpectUnlockedPrompt(t.At("private."));
     },
     kQuiet, [](Hostile& t, const TreeManifest& before) { UnlockedWithout(t, before, false); }},
    {"ReadOnlyAndHeldOpenByAnotherProgram",
     // Held open, an empty mm.dat still reads as the empty password (one with
     // bytes in it would be refused as unreadable); Wine renames a folder
     // with a file open in it, and the delete is refused for real.
     [](Hostile& t) { SetReadOnly(t.Locked("private", "") + "\\mm.dat", true); },
     [](Hostile& t) {
       t.Drop(t.At("private."));
       HeldOpen held(t.At("private.\\mm.dat"));
       t.Unlock("");
       t.ExpectUnlockedPrompt(t.At("private."));
     },
     kUndeletable,
     [](Hostile& t, const TreeManifest& before) {
       UnlockedWithout(t, before, true);
       EXPECT_NE(GetFileAttributesW(Exact(t.At("private\\mm.dat")).c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
           << "left as it was found";
     }},
};

INSTANTIATE_TEST_SUITE_P(ReadOnlyPasswordFile, Hostile, ::testing::ValuesIn(kReadOnlyPasswordFileRows), RowName);

// ---- a look-up that fails after the rename -------------------------------------------------
// The rename is made; what follows it cannot be confirmed, and the user is
// told what to look at. Faults are armed after the drop, for the click alone.

const Seen kUndeletableUnconfirmed{"解密成功,但无法确认密码文件 mm.dat 是否已删除,请查看,如仍在请手动删除", "提示",
                                   platform::ui::Icon::Warning, false};
const Seen kLockedUnconfirmed{"文件夹已加密,但未能读回密码文件核对密码,如需确认,可在解密页用所输密码解密后重新加密",
                              "提示", platform::ui::Icon::Warning, false};

const HostileRow kFailedLookUpRows[] = {
    {"UnlockDeleteRefusedThenItsLookUpFails", [](Hostile& t) { t.Locked("private", "abc"); },
     [](Hostile& t) {
       t.Drop(t.At("private."));
       t.files.Reset();
       t.files.Fail(FaultyFiles::kDelete);
       t.files.Fail(FaultyFiles::kAttributes, 3);
       t.Unlock("abc");
       t.ExpectUnlockedPrompt(t.At("private."));
     },
     kUndeletableUnconfirmed, [](Hostile& t, const TreeManifest& before) { UnlockedWithout(t, before, true); }},
    {"LockReadBackFails", [](Hostile& t) { t.Plain("private"); },
     [](Hostile& t) {
       t.Drop(t.At("private"));
       t.files.Reset();
       t.files.Fail(FaultyFiles::kReadBlocks);
       t.files.Fail(FaultyFiles::kFileSize);
       t.Lock("abc");
       EXPECT_EQ(t.ui().Text(control::kLockPrompt), "路径  " + t.At("private") + "  已加密,未能核对密码");
     },
     kLockedUnconfirmed,
     [](Hostile& t, const TreeManifest& before) {
       // Locked under the password typed, as the message says.
       TreeManifest expected;
       for (const auto& [name, e] : before) {
         expected[name == "private" ? "private." : "private.\\" + name.substr(8)] = e;
       }
       TreeEntry written;
       written.size = 3;
       written.hash = BytesHash("abc");
       expected["private.\\mm.dat"] = written;
       EXPECT_EQ(TreeDifference(expected, Manifest(t.here.path())), "");
     }},
};

INSTANTIATE_TEST_SUITE_P(FailedLookUp, Hostile, ::testing::ValuesIn(kFailedLookUpRows), RowName);

// ---- passwords mm.dat cannot give back ----------------------------------------------------
// Put into the boxes as a paste puts them (the window's own text), then the
// click: refused before anything changes.

const Seen kUnstorable{expected::kUnstorablePassword, expected::kNoticeDots, platform::ui::Icon::Information, false};

struct PastedRow {
  const char* name;
  Op op;                 // kLock: both boxes; kChange: the new password's box
  std::string pasted;
  std::string kept;      // what the box holds of it
  Seen seen;
};

void PrintTo(const PastedRow& row, std::ostream* os) { *os << row.name; }

class PastedPasswords : public HostileTest, public ::testing::WithParamInterface<PastedRow> {};

TEST_P(PastedPasswords, RefusedBeforeAnythingChanges) {
  const PastedRow& row = GetParam();
  const std::string locked = Locked("private", "abc");
  const std::string plain = Plain("open");
  const TreeManifest before = Manifest(here.path());
  const char* box = row.op == Op::kLock ? control::kLockPassword : control::kChangeNew;
  if (row.op == Op::kLock) {
    Drop(plain);
    ui().SetText(control::kLockPassword, row.pasted);
    ui().SetText(control::kLockConfirm, row.pasted);
    EXPECT_EQ(Printable(ui().Text(box)), Printable(row.kept));
    support::Click(main, control::kLockButton);
  } else {
    ui().SetCurrentTab(app::IndexOf(app::kChangeTab));
    seam.folderAnswers = {locked};
    support::Click(main, control::kChangeBrowse);
    ui().SetText(control::kChangeOld, "abc");
    ui().SetText(control::kChangeNew, row.pasted);
    EXPECT_EQ(Printable(ui().Text(box)), Printable(row.kept));
    support::Click(main, control::kChangeButton);
  }
  ExpectSeen(row.seen);
  EXPECT_EQ(TreeHash(Manifest(here.path())), TreeHash(before)) << TreeDifference(before, Manifest(here.path()));
}

const PastedRow kPastedRows[] = {
    {"LockEndOfFileByte", Op::kLock, "ab\x1A" "cd", "ab\x1A" "cd", kUnstorable},
    {"LockLineFeed", Op::kLock, "ab\ncd", "ab\ncd", kUnstorable},
    {"LockTrailingCarriageReturn", Op::kLock, "abc\r", "abc\r", kUnstorable},
    {"LockTrailingLineEnd", Op::kLock, "abc\r\n", "abc\r\n", kUnstorable},
    {"ChangeEndOfFileByte", Op::kChange, "\x1A", "\x1A", kUnstorable},
    {"ChangeLineFeed", Op::kChange, "ab\ncd", "ab\ncd", kUnstorable},
    {"ChangeTrailingCarriageReturn", Op::kChange, "xyz\r", "xyz\r", kUnstorable},
};

INSTANTIATE_TEST_SUITE_P(Pasted, PastedPasswords, ::testing::ValuesIn(kPastedRows),
                         [](const ::testing::TestParamInfo<PastedRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace locktest
