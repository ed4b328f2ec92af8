// The resources inside the built Talvenor.exe: the seven-image icon and the
// version texts as Windows reads them back. The executable's path comes as
// the first argument (a Unix path, reached through Wine's drive Z:).
#include <windows.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds the executable's path in the form Windows accepts. main sets it before RUN_ALL_TESTS, so
// every test reads it already converted.
std::string g_exe;

#pragma pack(push, 2)
// Packed to two bytes so the struct is 14 bytes and matches a group icon directory entry in the
// resource. GroupHeader is then 6 bytes, and header + 1 lands on the first entry.
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct GroupHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

TEST(Executable, IconHasSevenImages) {
  // Loading as a data file maps the resources without running any of the executable's code.
  HMODULE module = LoadLibraryExA(g_exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << g_exe << " error " << GetLastError();
  HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
  ASSERT_NE(res, nullptr);
  const auto* header = static_cast<const GroupHeader*>(LockResource(LoadResource(module, res)));
  ASSERT_NE(header, nullptr);
  const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
  std::multiset<std::pair<int, int>> images;
  // A width byte cannot hold 256, so a zero width stands for 256. Each image is keyed by (width,
  // bit count), and a multiset keeps repeated sizes.
  for (int i = 0; i < header->count; ++i) images.insert({entries[i].width ? entries[i].width : 256, entries[i].bitCount});
  const std::multiset<std::pair<int, int>> expected = {{48, 8}, {32, 8}, {16, 8}, {128, 32}, {48, 32}, {32, 32}, {16, 32}};
  EXPECT_EQ(images, expected);
  FreeLibrary(module);
}

// The 128 and 48 px images are stored as PNG; Windows must still make an
// icon of each, at its size.
TEST(Executable, PngIconImagesLoad) {
  HMODULE module = LoadLibraryExA(g_exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << g_exe << " error " << GetLastError();
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  auto* dir = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
  for (const int size : {128, 48}) {
    SCOPED_TRACE(size);
    // Asks Windows which image of the group it would pick for this size. The comparison against
    // PNG below shows it chose the stored PNG image.
    const int id = LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0);
    HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON);
    ASSERT_NE(image, nullptr);
    const DWORD bytes = SizeofResource(module, image);
    auto* data = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
    // A PNG signature has one byte before the letters "PNG", so the check reads three characters
    // starting at offset 1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data) + 1, 3), "PNG");
    HICON icon = CreateIconFromResourceEx(data, bytes, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    // A monochrome icon has no colour bitmap, only a mask, so the width is read from whichever
    // bitmap exists.
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, size);
    // GetIconInfo creates both bitmaps for the caller, so each is deleted here before the icon is
    // destroyed.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(module);
}

TEST(Executable, VersionTexts) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(g_exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(g_exe.c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  // The root query "\\" returns the fixed block, not a string.
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 1));
  struct { const char* key; const char* value; } rows[] = {
      {"FileDescription", "加密文件夹"}, {"ProductName", "OskaranTalvenor"},
      {"CompanyName", "Oskaran"}, {"Comments", "Talvenor"}, {"FileVersion", "1.0.1.0"}};
  for (const auto& r : rows) {
    wchar_t* value = nullptr;
    const std::wstring query = support::Wide(std::string("\\StringFileInfo\\080404b0\\") + r.key);
    ASSERT_TRUE(VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &len)) << r.key;
    EXPECT_EQ(support::Narrow(value), r.value) << r.key;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: app_exe_resources_test PATH-TO-Talvenor.exe\n");
    return 2;
  }
  g_exe = argv[1];
  // A Unix path is reached through drive Z: with its separators flipped. For example,
  // /build/Talvenor.exe becomes Z:\build\Talvenor.exe.
  if (!g_exe.empty() && g_exe[0] == '/') {
    std::replace(g_exe.begin(), g_exe.end(), '/', '\\');
    g_exe = "Z:" + g_exe;
  }
  return RUN_ALL_TESTS();
}
