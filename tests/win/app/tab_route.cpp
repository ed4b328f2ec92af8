// Routing a path to the lock or the unlock tab.
#include <functional>

#include "tab_fixture.h"
#include "support/expected_texts.h"
#include "app/lock_tab.h"
#include "app/start_tab.h"
#include "app/unlock_tab.h"
#include "app/tab_list.h"

namespace control = app::control;

namespace locktest {
namespace {

enum class Route { Refused, LockTab, UnlockTab, Both };

class RoutePathTest : public LockTest {
 protected:
  void SetUp() override {
    // A dot anywhere in the path routes to the unlock tab, so the rows'
    // outcomes assume none in the temporary folder's own path.
    ASSERT_EQ(root.path().find('.'), std::string::npos) << root.path();
  }

  // Earlier content of the two tabs, to see which ones a routing touched.
  static FakeSurface Before() {
    FakeSurface s;
    s.texts[control::kLockPath] = "earlier lock path";
    s.texts[control::kLockPrompt] = "earlier lock prompt";
    s.texts[control::kUnlockPath] = "earlier unlock path";
    s.texts[control::kUnlockPrompt] = "earlier unlock prompt";
    s.texts[control::kStartPath] = "start box";
    return s;
  }

  static FakeSurface Expected(Route route, const std::string& x) {
    FakeSurface s = Before();
    if (route == Route::LockTab || route == Route::Both) {
      s.tab = app::IndexOf(app::kLockTab);
      s.texts[control::kLockPath] = x;
      s.texts[control::kLockPrompt] = "请为路径 " + x + "  文件夹输入加密密码";
      s.focus = control::kLockPassword;
    }
    if (route == Route::UnlockTab || route == Route::Both) {
      s.tab = app::IndexOf(app::kUnlockTab);
      s.texts[control::kUnlockPath] = x;
      s.texts[control::kUnlockPrompt] = "请为路径 " + x + "  文件夹输入解密密码";
      s.focus = control::kUnlockPassword;
    }
    return s;
  }

  // `routed` is the path the tabs show, when it is not `x` as handed over.
  void Check(const char* label, const std::string& x, Route route, std::string routed = {}) {
    SCOPED_TRACE(label);
    if (routed.empty()) routed = x;
    ui = Before();
    seam = RecordingInteraction();
    const auto before = Tree(root.path());
    RoutePath(tabs, x);
    EXPECT_TRUE(ui == Expected(route, routed)) << label << ": tab " << ui.tab << ", focus "
                                               << ui.focus.value_or("none") << ", lock path "
                                               << ui.texts[control::kLockPath] << ", unlock path "
                                               << ui.texts[control::kUnlockPath];
    if (route == Route::Refused) {
      ExpectMessage(expected::kFoldersOnly, "提示", platform::ui::Icon::Information);
    } else {
      ExpectNoMessage();
    }
    EXPECT_EQ(Tree(root.path()), before) << label << ": routing changed the disk";
  }
};

TEST_F(RoutePathTest, Table) {
  struct Row {
    const char* label;
    std::function<std::string()> make;
    Route route;
  } rows[] = {
      {"a file", [&] { WriteBytes(At("notes.txt"), "x"); return At("notes.txt"); }, Route::Refused},
      {"a folder, no mm.dat, no dot", [&] { return MakeFolder("private"); }, Route::LockTab},
      {"a Chinese folder name", [&] { return MakeFolder("私人资料"); }, Route::LockTab},
      {"the shell's path of a locked folder", [&] { return MakeLocked("locked", "abc"); },
       Route::Both},
      {"a dot in a parent's name",
       [&] { MakeDir(At("my.docs")); MakeDir(At("my.docs\\notes")); return At("my.docs\\notes"); },
       Route::Both},
      {"mm.dat with the first line abc",
       [&] { MakeDir(At("own")); WriteBytes(At("own\\mm.dat"), "abc\r\nx"); return At("own"); },
       Route::UnlockTab},
      // The shortest password there is: one byte is a stored password too.
      {"mm.dat holding the one-byte password a",
       [&] { MakeDir(At("one")); WriteBytes(At("one\\mm.dat"), "a"); return At("one"); },
       Route::UnlockTab},
      {"a zero-byte mm.dat",
       [&] { MakeDir(At("zero")); WriteBytes(At("zero\\mm.dat"), ""); return At("zero"); },
       Route::LockTab},
      {"mm.dat with an empty first line",
       [&] { MakeDir(At("blank")); WriteBytes(At("blank\\mm.dat"), "\nabc"); return At("blank"); },
       Route::LockTab},
      {"a path that names nothing", [&] { return At("missing"); }, Route::LockTab},
      {"a path with a dot that names nothing", [&] { return At("missing.d"); }, Route::Both},
      {"below a missing parent", [&] { return At("gone\\child"); }, Route::LockTab},
  };
  for (const Row& row : rows) Check(row.label, row.make(), row.route);
}

// Other forms of a folder's path that Windows or a script may hand over.
// Each is routed as the folder's own path: the lock's rename would give the
// folder the name it is routed under, and a "\\?\" path keeps the dots the
// lock relies on losing.
TEST_F(RoutePathTest, OtherFormsOfAFolderAreRoutedAsTheFolderItself) {
  const std::string folder = MakeFolder("My Long Folder Name");
  const std::string locked = MakeLocked("Locked Long Name", "abc");
  MakeDir(At("Long Parent Folder"));
  const std::string lockedBelow = MakeLocked("Long Parent Folder\\Locked", "abc");
  const std::string shortParent = ShortForm(At("Long Parent Folder"));
  ASSERT_NE(shortParent, At("Long Parent Folder")) << "no short name to test with";
  const std::string shortFolder = ShortForm(folder);
  ASSERT_NE(shortFolder, "");
  ASSERT_NE(shortFolder, folder) << "no short name to test with";
  struct Row {
    const char* label;
    std::string handed, routed;
    Route route;
  } rows[] = {
      {"\\\\?\\ before a drive path", "\\\\?\\" + folder, folder, Route::LockTab},
      {"\\\\?\\ before a locked path", "\\\\?\\" + locked, locked, Route::Both},
      {"\\\\?\\UNC\\ before a share", "\\\\?\\UNC\\nohost\\share\\x", "\\\\nohost\\share\\x", Route::LockTab},
      {"\\??\\ before a drive path", "\\??\\" + folder, folder, Route::LockTab},
      {"\\??\\ before a locked path", "\\??\\" + locked, locked, Route::Both},
      {"\\??\\UNC\\ before a share", "\\??\\UNC\\nohost\\share\\x", "\\\\nohost\\share\\x", Route::LockTab},
      {"//?/ before a drive path", "//?/" + folder, folder, Route::LockTab},
      // A separator at the end names the same folder.
      {"a trailing backslash", folder + "\\", folder, Route::LockTab},
      {"trailing separators of both kinds", folder + "\\/\\", folder, Route::LockTab},
      {"a locked path with a trailing backslash", locked + "\\", locked, Route::Both},
      {"\\\\?\\ before a trailing backslash", "\\\\?\\" + folder + "\\", folder, Route::LockTab},
      {"\\??\\ before a locked path and a backslash", "\\??\\" + locked + "\\", locked, Route::Both},
      {"a share's root keeps its backslash", "\\\\nohost\\share\\", "\\\\nohost\\share\\", Route::LockTab},
      {"\\??\\UNC\\ before a share's root", "\\??\\UNC\\nohost\\share\\", "\\\\nohost\\share\\", Route::LockTab},
      {"the short (8.3) name", shortFolder, folder, Route::LockTab},
      {"the last name in another letter case", root.path() + "\\MY LONG folder name", folder, Route::LockTab},
      {"a locked path below a short parent", shortParent + "\\Locked.", lockedBelow, Route::Both},
      {"a locked path in another letter case", root.path() + "\\LOCKED long NAME.", locked, Route::Both},
      {"a locked path that names nothing keeps its form", root.path() + "\\Gone.", root.path() + "\\Gone.",
       Route::Both},
      {"a path that names nothing keeps its form", root.path() + "\\MISSING", root.path() + "\\MISSING",
       Route::LockTab},
  };
  for (const Row& row : rows) Check(row.label, row.handed, row.route, row.routed);

  for (const std::string& device : {"\\\\.\\" + folder, std::string("\\\\.\\PhysicalDrive0"),
                                    std::string("\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\"),
                                    std::string("\\??\\Volume{00000000-0000-0000-0000-000000000000}\\"),
                                    std::string("\\??\\PhysicalDrive0")}) {
    Check("a device path", device, Route::Refused);
  }
}

// Locked and unlocked through its short name, the folder keeps its own name
// byte for byte.
TEST_F(RoutePathTest, ALockThroughTheShortNameKeepsTheLongOne) {
  const std::string folder = MakeFolder("My Long Folder Name");
  const auto disk = Tree(root.path());
  LockAsUser(ShortForm(folder), "abc");
  ExpectNoMessage();
  EXPECT_TRUE(IsDir(folder + ".")) << "locked under its long name";
  UnlockAsUser(folder + ".", "abc");
  ExpectNoMessage();
  EXPECT_EQ(Tree(root.path()), disk);
}

// Locked through the prefixed forms and with a separator at the end, the
// folder gets its locked name, and its own path unlocks it again.
TEST_F(RoutePathTest, PrefixedAndTrailingFormsLockAndUnlock) {
  const std::string folder = MakeFolder("ntp");
  const auto disk = Tree(root.path());
  for (const std::string& form : {"\\??\\" + folder, "\\\\?\\" + folder, folder + "\\", "\\??\\" + folder + "\\"}) {
    SCOPED_TRACE(form);
    seam = RecordingInteraction();
    LockAsUser(form, "abc");
    seam = RecordingInteraction();
    EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"ntp."}) << "locked under its own name";
    UnlockAsUser("\\??\\" + folder + ".\\", "abc");
    ExpectNoMessage();
    EXPECT_EQ(Tree(root.path()), disk);
  }
}

// A drive root's path ends in its backslash, so the password file's text has
// two: C:\\mm.dat, which Windows reads as C:\mm.dat.
TEST_F(RoutePathTest, DriveRoot) {
  ASSERT_FALSE(IsFile("C:\\mm.dat")) << "the test prefix's C: drive holds an mm.dat";
  Check("C:\\ without mm.dat", "C:\\", Route::LockTab);
  Check("\\\\?\\C:\\ keeps the root's backslash", "\\\\?\\C:\\", Route::LockTab, "C:\\");
  Check("\\??\\C:\\ keeps the root's backslash", "\\??\\C:\\", Route::LockTab, "C:\\");

  WriteBytes("C:\\mm.dat", "abc");
  Check("C:\\ with mm.dat abc", "C:\\", Route::UnlockTab);
  DeleteFileA("C:\\mm.dat");
}

}  // namespace
}  // namespace locktest
