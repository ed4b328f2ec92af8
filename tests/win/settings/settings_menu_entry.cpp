// The Explorer verb in the real registry of the test's prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/menu_entry.h"
#include "settings_support.h"

namespace settings_test {
namespace {

class MenuEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearMenuEntry(); }
  void TearDown() override { ClearMenuEntry(); }
};

// The verb key with no value of its own and the command key with only its
// default value.
std::string EntryDump(const std::string& verbKey, const std::string& command) {
  return "[" + verbKey + "]\n[" + verbKey + "\\command]\n  @ type 1 = " + command +
         std::string(1, '\0') + "\n";
}

TEST_F(MenuEntryTest, TheCommandReachesTheRegistryByteForByte) {
  struct Row {
    const char* label;
    std::string runDirectory, executable, command;
  } rows[] = {
      {"drive root", "D:", "lock.exe", "\"D:\\lock.exe\" \"%1\""},
      {"Chinese run directory", "C:\\加密\\工具", "文件.exe", "\"C:\\加密\\工具\\文件.exe\" \"%1\""},
      // 嘰 is 87 5C in code page 936: no byte of it may pair with the joining backslash.
      {"a character whose code page 936 trail byte is a backslash", "C:\\嘰", "Talvenor.exe",
       "\"C:\\嘰\\Talvenor.exe\" \"%1\""},
      // The registry keeps UTF-16: the command holds any path exactly.
      {"Hangul and an emoji", "C:\\도구 \xF0\x9F\x98\x80", "Talvenor.exe",
       "\"C:\\도구 \xF0\x9F\x98\x80\\Talvenor.exe\" \"%1\""},
      {"network path", "\\\\server\\share\\tools", "Talvenor.exe",
       "\"\\\\server\\share\\tools\\Talvenor.exe\" \"%1\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    Harness h(row.runDirectory, row.executable);

    EXPECT_TRUE(InstallMenuEntry(h.ctx));

    const StoredValue value = QueryValue(HKEY_CURRENT_USER, kUserCommandKey);
    EXPECT_TRUE(value.present);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.data.size(), row.command.size() + 1);
    EXPECT_EQ(value.data, WithZero(row.command));
    EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey), EntryDump(kUserVerbKey, row.command));
    EXPECT_TRUE(NoMachineWideVerb());
  }
}

TEST_F(MenuEntryTest, InstallingAgainLeavesOneEntryNamingTheLatestPlace) {
  Harness first("C:\\Tools");
  EXPECT_TRUE(InstallMenuEntry(first.ctx));
  EXPECT_TRUE(InstallMenuEntry(first.ctx));
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey),
            EntryDump(kUserVerbKey, "\"C:\\Tools\\Talvenor.exe\" \"%1\""));

  // The executable was moved and started again.
  Harness moved("D:\\Elsewhere");
  EXPECT_TRUE(InstallMenuEntry(moved.ctx));
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey),
            EntryDump(kUserVerbKey, "\"D:\\Elsewhere\\Talvenor.exe\" \"%1\""));

  // Moved to a folder whose path is just as long: the value is compared, not its length.
  Harness sameLength("D:\\Elsewhe2e");
  EXPECT_TRUE(InstallMenuEntry(sameLength.ctx));
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey),
            EntryDump(kUserVerbKey, "\"D:\\Elsewhe2e\\Talvenor.exe\" \"%1\""));
  EXPECT_TRUE(NoMachineWideVerb());
}

TEST_F(MenuEntryTest, RemovalDeletesCommandThenVerb) {
  Harness h("C:\\Tools");
  ASSERT_TRUE(InstallMenuEntry(h.ctx));
  const std::string shellBefore = DumpTree(HKEY_CURRENT_USER, "Software\\Classes\\Folder\\shell");
  ASSERT_NE(shellBefore.find("Talvenor"), std::string::npos);

  EXPECT_TRUE(RemoveMenuEntry(h.ctx));

  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
  // The rest of Folder\shell is untouched.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Classes\\Folder\\shell"));
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, "Software\\Classes\\Folder\\shell").find("Talvenor"), std::string::npos);
  EXPECT_EQ(h.log, (Log{"reg read HKLM Software\\Classes\\Folder\\shell\\Talvenor\\command\\",
                        "reg write HKCU Software\\Classes\\Folder\\shell\\Talvenor\\command\\ = "
                        "\"C:\\Tools\\Talvenor.exe\" \"%1\"",
                        "reg delete HKCU Software\\Classes\\Folder\\shell\\Talvenor\\command",
                        "reg delete HKCU Software\\Classes\\Folder\\shell\\Talvenor",
                        "reg read HKLM Software\\Classes\\Folder\\shell\\Talvenor\\command\\"}));
}

TEST_F(MenuEntryTest, RemovingWithoutAnEntryChangesNothing) {
  const std::string machine = DumpTree(HKEY_CLASSES_ROOT, "Folder");
  const std::string user = DumpTree(HKEY_CURRENT_USER, "Software\\Classes");
  Harness h("C:\\Tools");

  EXPECT_TRUE(RemoveMenuEntry(h.ctx));
  EXPECT_TRUE(RemoveMenuEntry(h.ctx));

  EXPECT_EQ(DumpTree(HKEY_CLASSES_ROOT, "Folder"), machine);
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, "Software\\Classes"), user);
}

TEST_F(MenuEntryTest, AVerbKeyWithSomebodyElsesSubkeyStays) {
  Harness h("C:\\Tools");
  ASSERT_TRUE(InstallMenuEntry(h.ctx));
  HKEY other = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Classes\\Folder\\shell\\Talvenor\\other", &other),
            ERROR_SUCCESS);
  RegCloseKey(other);

  EXPECT_TRUE(RemoveMenuEntry(h.ctx));  // no command of ours is left

  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserCommandKey));
  EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey),
            "[Software\\Classes\\Folder\\shell\\Talvenor]\n[Software\\Classes\\Folder\\shell\\Talvenor\\other]\n");
}

// ---- Machine-wide verbs ----

// Older versions wrote the verb machine-wide. Installing takes away one
// whose command names this very executable, and nothing else: another
// installation's verb, even of this program, serves every user of it.
TEST_F(MenuEntryTest, InstallingRemovesAMachineWideVerbOfOursOnly) {
  const std::string command = "\"C:\\Tools\\Talvenor.exe\" \"%1\"";
  struct Row {
    const char* label;
    const char* machineWide;
    bool removed;
  } const rows[] = {
      {"ours", "\"C:\\Tools\\Talvenor.exe\" \"%1\"", true},
      {"ours, the path in another case", "\"c:\\TOOLS\\TALVENOR.EXE\" \"%1\"", true},
      {"another installation's, elsewhere", "\"X:\\old\\Talvenor.exe\" \"%1\"", false},
      {"another program's", "\"C:\\Other\\locker.exe\" \"%1\"", false},
      {"a name that only ends like ours", "\"C:\\Tools\\MyTalvenor.exe\" \"%1\"", false},
      {"unquoted", "C:\\Tools\\Talvenor.exe %1", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    PlantMachineWideEntry(row.machineWide);
    Harness h("C:\\Tools");

    EXPECT_TRUE(InstallMenuEntry(h.ctx));

    EXPECT_EQ(KeyExists(HKEY_CLASSES_ROOT, kVerbKey), !row.removed);
    if (!row.removed) {
      EXPECT_EQ(MachineCommand(), WithZero(row.machineWide));
    }
    EXPECT_EQ(DumpTree(HKEY_CURRENT_USER, kUserVerbKey), EntryDump(kUserVerbKey, command));
  }
}

// A user who may not change the machine-wide verb still gets this user's.
TEST_F(MenuEntryTest, AMachineWideVerbThatCannotBeRemovedStaysAndTheUsersIsWritten) {
  const char old[] = "\"C:\\Tools\\Talvenor.exe\" \"%1\"";
  PlantMachineWideEntry(old);
  Harness h("C:\\Tools");
  h.registry.machineDeletesFail = true;

  EXPECT_TRUE(InstallMenuEntry(h.ctx));

  EXPECT_EQ(MachineCommand(), WithZero(old));
  EXPECT_EQ(UserCommand(), WithZero("\"C:\\Tools\\Talvenor.exe\" \"%1\""));
}

// Removal takes this user's verb, and a machine-wide one only when it names
// this very executable: an administrator's start never removes another
// installation's verb for every user.
TEST_F(MenuEntryTest, RemovalTakesAMachineWideVerbOfOursOnly) {
  const struct {
    const char* label;
    const char* machineWide;
    bool removed;
  } rows[] = {
      {"ours", "\"C:\\Tools\\Talvenor.exe\" \"%1\"", true},
      {"another installation's", "\"D:\\Tools\\Talvenor.exe\" \"%1\"", false},
      {"another program's", "\"D:\\Tools\\other.exe\" \"%1\"", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ClearMenuEntry();
    Harness h("C:\\Tools");
    ASSERT_TRUE(InstallMenuEntry(h.ctx));
    PlantMachineWideEntry(row.machineWide);

    EXPECT_TRUE(RemoveMenuEntry(h.ctx));

    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Classes"));
    EXPECT_EQ(KeyExists(HKEY_CLASSES_ROOT, kVerbKey), !row.removed);
    if (!row.removed) {
      EXPECT_EQ(MachineCommand(), WithZero(row.machineWide));
    }
  }
}

// Whether the verb was written or deleted is told: a refused write or
// delete of this user's verb is no success.
TEST_F(MenuEntryTest, ARefusedWriteOrDeleteIsNoSuccess) {
  Harness h("C:\\Tools");
  h.registry.userWritesFail = true;
  EXPECT_FALSE(InstallMenuEntry(h.ctx));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));

  h.registry.userWritesFail = false;
  ASSERT_TRUE(InstallMenuEntry(h.ctx));
  h.registry.userDeletesFail = true;
  EXPECT_FALSE(RemoveMenuEntry(h.ctx));
  EXPECT_EQ(UserCommand(), WithZero("\"C:\\Tools\\Talvenor.exe\" \"%1\""));
}

// ---- The registry layer's path convention ----

TEST(RegistryLayer, PathsNameValuesOrKeys) {
  platform::system::Registry& registry = platform::system::RealRegistry();
  const auto root = platform::system::RegistryRoot::CurrentUser;
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TalvenorTest");

  // Missing parents are created; the last part names the value.
  EXPECT_TRUE(registry.WriteText(root, "Software\\TalvenorTest\\a\\b\\", "default"));
  EXPECT_TRUE(registry.WriteText(root, "Software\\TalvenorTest\\a\\b", "named"));
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, "Software\\TalvenorTest\\a\\b").data,
            WithZero("default"));
  EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, "Software\\TalvenorTest\\a", "b").data,
            WithZero("named"));

  using platform::system::Deleted;
  // A value of that name goes first, and only the value.
  EXPECT_EQ(registry.Delete(root, "Software\\TalvenorTest\\a\\b"), Deleted::Yes);
  EXPECT_FALSE(QueryValue(HKEY_CURRENT_USER, "Software\\TalvenorTest\\a", "b").present);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\TalvenorTest\\a\\b"));
  // Then the key of that name.
  EXPECT_EQ(registry.Delete(root, "Software\\TalvenorTest\\a\\b"), Deleted::Yes);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\TalvenorTest\\a\\b"));
  // Nothing left of either name, nor of its parent.
  EXPECT_EQ(registry.Delete(root, "Software\\TalvenorTest\\a\\b"), Deleted::NotThere);
  EXPECT_EQ(registry.Delete(root, "Software\\TalvenorTest\\none\\b"), Deleted::NotThere);

  // A key with a subkey is not deleted.
  EXPECT_TRUE(registry.WriteText(root, "Software\\TalvenorTest\\a\\c\\", "x"));
  EXPECT_EQ(registry.Delete(root, "Software\\TalvenorTest\\a"), Deleted::No);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\TalvenorTest\\a\\c"));

  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TalvenorTest");
}

// The one reader: texts as they are stored, whatever their length, and
// nothing for what is not a text or not there.
TEST(RegistryLayer, ReadsTextsAndNothingElse) {
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TalvenorTest");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\TalvenorTest\\r", &key), ERROR_SUCCESS);
  const std::string longText(3000, 'x');
  const DWORD number = 7;
  const auto set = [&](const char* name, DWORD type, const void* data, size_t size) {
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  };
  // The registry keeps UTF-16: texts go in wide, as Windows stores them.
  RegSetValueExW(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"默认"), sizeof L"默认");
  RegSetValueExW(key, L"text", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"文字"), sizeof L"文字");
  set("long", REG_SZ, longText.c_str(), longText.size() + 1);
  set("unterminated", REG_SZ, "abc", 3);
  set("expand", REG_EXPAND_SZ, "%WINDIR%\\x", sizeof "%WINDIR%\\x");
  set("number", REG_DWORD, &number, sizeof number);
  RegCloseKey(key);
  char windir[MAX_PATH] = {};
  GetEnvironmentVariableA("WINDIR", windir, sizeof windir);

  struct Row {
    const char* path;
    std::optional<std::string> expected;
  };
  const Row rows[] = {
      {"Software\\TalvenorTest\\r\\", "默认"},
      {"Software\\TalvenorTest\\r\\text", "文字"},
      {"Software\\TalvenorTest\\r\\long", longText},
      {"Software\\TalvenorTest\\r\\unterminated", "abc"},
      {"Software\\TalvenorTest\\r\\expand", std::string(windir) + "\\x"},
      {"Software\\TalvenorTest\\r\\number", std::nullopt},
      {"Software\\TalvenorTest\\r\\missing", std::nullopt},
      {"Software\\TalvenorTest\\nokey\\text", std::nullopt},
  };
  for (const Row& row : rows)
    EXPECT_EQ(platform::system::ReadRegistryText(platform::system::RegistryRoot::CurrentUser, row.path), row.expected)
        << row.path;
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TalvenorTest");
}

}  // namespace
}  // namespace settings_test
