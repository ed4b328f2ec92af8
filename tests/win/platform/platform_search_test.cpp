// After HardenLibrarySearch a bare library name is found beside the
// executable, and no longer in the current directory or along PATH.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/system/module.h"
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

TEST(HardenLibrarySearch, OnlyBesideTheExecutable) {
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

  platform::system::HardenLibrarySearch();
  EXPECT_FALSE(LoadsByName("search_cwd.dll"));
  EXPECT_FALSE(LoadsByName("search_path.dll"));
  EXPECT_TRUE(LoadsByName("search_beside.dll"));
  // A full path still loads.
  EXPECT_TRUE(LoadsByName((current / "search_cwd.dll").c_str()));

  SetEnvironmentVariableA("PATH", oldPath);
  SetCurrentDirectoryA(ExecutableFolder().c_str());
  DeleteFileA(beside.c_str());
}

}  // namespace
