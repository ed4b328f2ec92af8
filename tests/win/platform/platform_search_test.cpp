// After RestrictLibrarySearch a bare library name is found in System32 only:
// no longer in the current directory, along PATH or beside the executable.
// A system library the program loads late comes from System32 even when one
// of its name stands beside the executable.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/base/system_calls_win.h"
#include "support/temp_dir.h"

namespace {

// The build hands over the Unix path of a DLL that loads; Wine sees the Unix
// root as drive Z:.
std::string TestLibrary() {
  std::string path = std::string("Z:") + TEST_LIBRARY;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string ExecutableFolder() {
  char self[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path(self, n);
  return path.substr(0, path.rfind('\\'));
}

bool LoadsByName(const char* name) {
  HMODULE m = LoadLibraryA(name);
  if (m) FreeLibrary(m);
  return m != nullptr;
}

TEST(RestrictLibrarySearch, OnlySystem32) {
  support::TempDir current{"cwdlib"}, onPath{"pathlib"};
  ASSERT_TRUE(current.created() && onPath.created());
  const std::string beside = ExecutableFolder() + "\\search_beside.dll";
  ASSERT_TRUE(CopyFileA(TestLibrary().c_str(), (current / "search_cwd.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(TestLibrary().c_str(), (onPath / "search_path.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(TestLibrary().c_str(), beside.c_str(), FALSE));
  ASSERT_TRUE(SetCurrentDirectoryA(current.path().c_str()));
  char oldPath[32768] = {};
  GetEnvironmentVariableA("PATH", oldPath, sizeof(oldPath));
  SetEnvironmentVariableA("PATH", (onPath.path() + ";" + oldPath).c_str());

  // Found everywhere before, so that the refusals below mean something.
  EXPECT_TRUE(LoadsByName("search_cwd.dll"));
  EXPECT_TRUE(LoadsByName("search_path.dll"));
  EXPECT_TRUE(LoadsByName("search_beside.dll"));
  // A system library is looked for in System32 alone, even before the
  // restriction: one of its name beside the executable, or in the current
  // directory, is never taken.
  EXPECT_EQ(platform::base::SystemLibrary(L"search_beside.dll"), nullptr);
  EXPECT_EQ(platform::base::SystemLibrary(L"search_cwd.dll"), nullptr);

  platform::base::RestrictLibrarySearch();
  EXPECT_FALSE(LoadsByName("search_cwd.dll"));
  EXPECT_FALSE(LoadsByName("search_path.dll"));
  EXPECT_FALSE(LoadsByName("search_beside.dll"));
  EXPECT_EQ(platform::base::SystemLibrary(L"search_beside.dll"), nullptr);
  // The system's own libraries still load by name, and a full path still loads.
  EXPECT_TRUE(LoadsByName("mpr.dll"));
  EXPECT_NE(platform::base::SystemLibrary(L"shell32.dll"), nullptr);
  EXPECT_NE(platform::base::LateFunction<void*>(L"ole32.dll", "OleInitialize"), nullptr);
  EXPECT_TRUE(LoadsByName((current / "search_cwd.dll").c_str()));

  SetEnvironmentVariableA("PATH", oldPath);
  SetCurrentDirectoryA(ExecutableFolder().c_str());
  DeleteFileA(beside.c_str());
}

}  // namespace
