// The settings file's bytes through the real file functions: the table of
// cases measured from the system's profile functions, checked against our
// reader and writer and, where the system code page is 936, against the
// system's own functions once more (for a write, where they agree: they
// rewrite the whole file, ours changes only the key's bytes); and the file
// in each encoding an editor saves it in.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "platform/text/system_text.h"
#include "settings_support.h"
#include "tests/pure/ini_cases.h"

namespace settings_test {
namespace {

// The program's text of a name or value spelt in a file's encoding.
std::string ProgramText(const std::string& bytes, bool utf8) {
  if (!utf8) return platform::text::FromCodePage936(bytes).value();
  return platform::text::FromWide(support::Wide(bytes)).value();
}

bool IsUtf8File(const std::optional<std::string>& file) { return file && file->rfind("\xEF\xBB\xBF", 0) == 0; }

// One key read, and one written, through the real files.
std::string ReadValue(const std::string& section, const std::string& key, const std::string& path) {
  return settings::RealIniFile().Read(platform::system::RealFiles(), section, {key}, path).at(0);
}

bool WriteValue(const std::string& section, const std::string& key, const std::string& value,
                const std::string& path) {
  return settings::RealIniFile().Write(platform::system::RealFiles(), section, key, value, path);
}

// The system's functions take the system code page: only 936 spells the
// table's bytes.
bool SystemSpeaks936() { return GetACP() == 936; }

TEST(SettingsFile, WritesEachCase) {
  TempDir dir("-ini-write");
  int n = 0;
  for (const ini_cases::WriteCase& row : ini_cases::WriteCases()) {
    SCOPED_TRACE(row.label);
    // A file of its own per row: the system keeps a parsed file cached and
    // takes an equal write time for an unchanged file.
    const std::string ours = dir.path() + "\\ours" + std::to_string(++n) + ".ini";
    const std::string system = dir.path() + "\\system" + std::to_string(n) + ".ini";
    const bool utf8 = IsUtf8File(row.before);
    for (const std::string& path : {ours, system}) {
      DeleteFileW(support::Wide(path).c_str());
      if (row.before) {
        WriteBytes(path, *row.before);
        EXPECT_TRUE(support::AgeFile(path));
      }
    }
    const ULONGLONG aged = row.before ? support::WriteTime(ours) : 0;

    EXPECT_TRUE(WriteValue(ProgramText(row.section, utf8), ProgramText(row.key, utf8),
                                              ProgramText(row.value, utf8), ours));
    EXPECT_EQ(BytesOf(ours), row.after);
    if (!row.changes) {
      EXPECT_EQ(support::WriteTime(ours), aged);
    }

    if (!SystemSpeaks936() || !row.asWindows) continue;
    const auto bytes = [utf8](const std::string& s) {
      return utf8 ? *platform::text::ToCodePage936(ProgramText(s, true)) : s;
    };
    EXPECT_TRUE(WritePrivateProfileStringA(bytes(row.section).c_str(), bytes(row.key).c_str(),
                                           bytes(row.value).c_str(), system.c_str()));
    EXPECT_EQ(BytesOf(system), row.after) << "the system's own functions";
  }
}

TEST(SettingsFile, ReadsEachCaseAsTheSystemDoes) {
  TempDir dir("-ini-read");
  int n = 0;
  for (const ini_cases::ReadCase& row : ini_cases::ReadCases()) {
    SCOPED_TRACE(row.label);
    const std::string path = dir.path() + "\\read" + std::to_string(++n) + ".ini";
    WriteBytes(path, row.file);
    const std::string expected = row.value ? ProgramText(*row.value, false) : std::string();
    EXPECT_EQ(ReadValue(ProgramText(row.section, false), ProgramText(row.key, false), path),
              expected);
    if (!SystemSpeaks936()) continue;
    char buffer[10240] = {};
    const DWORD got = GetPrivateProfileStringA(row.section.c_str(), row.key.c_str(), nullptr, buffer, sizeof buffer,
                                             path.c_str());
    EXPECT_EQ(std::string(buffer, got), row.value.value_or("")) << "the system's own functions";
  }
}

// 配置 置前=真 in UTF-16 after the file's own line.
const std::string kUtf16Before("\xFF\xFE[\0a\0]\0\r\0\n\0", 12);
const std::string kUtf16After = kUtf16Before + std::string("[\0\x4D\x91\x6E\x7F]\0\r\0\n\0\x6E\x7F\x4D\x52=\0\x1F\x77\r\0\n\0", 24);

TEST(SettingsFile, AUtf16FileStaysUtf16) {
  TempDir dir("-ini-utf16");
  const std::string path = dir.path() + "\\wide.ini";
  WriteBytes(path, kUtf16Before);
  EXPECT_TRUE(WriteValue("配置", "置前", "真", path));
  EXPECT_EQ(BytesOf(path), kUtf16After);
  EXPECT_EQ(ReadValue("配置", "置前", path), "真");
}

TEST(SettingsFile, KeepsEachEncodingAndEveryOtherByte) {
  TempDir dir("-ini-encodings");
  int n = 0;
  for (const ini_cases::EncodingCase& row : ini_cases::EncodingCases()) {
    SCOPED_TRACE(row.label);
    const std::string path = dir.path() + "\\saved" + std::to_string(++n) + ".ini";
    WriteBytes(path, row.before);
    EXPECT_EQ(ReadValue("配置", "置前", path), row.onTop.value_or(""));
    EXPECT_TRUE(WriteValue("配置", row.key, row.value, path));
    EXPECT_EQ(BytesOf(path), row.after);
    EXPECT_EQ(ReadValue("配置", row.key, path), row.value);
  }
}

TEST(SettingsFile, WhatCannotBeReadIsNeverWritten) {
  TempDir dir("-ini-unreadable");
  const std::string folder = dir.path() + "\\folder.ini";
  ASSERT_TRUE(CreateDirectoryW(support::Wide(folder).c_str(), nullptr));
  EXPECT_FALSE(WriteValue("配置", "置前", "真", folder));
  EXPECT_EQ(ReadValue("配置", "置前", folder), "");
  EXPECT_TRUE(GetFileAttributesW(support::Wide(folder).c_str()) & FILE_ATTRIBUTE_DIRECTORY);

  // UTF-16 that does not convert (an odd last byte, a lone surrogate) could
  // not be written back as it was: it reads as empty and stays.
  for (const std::string& broken : {kUtf16Before + "x", kUtf16Before + std::string(";\0\x00\xD8\r\0\n\0", 8)}) {
    const std::string path = dir.path() + "\\broken.ini";
    WriteBytes(path, broken);
    EXPECT_EQ(ReadValue("配置", "置前", path), "");
    EXPECT_FALSE(WriteValue("配置", "置前", "真", path));
    EXPECT_EQ(BytesOf(path), broken);
  }

  // A missing folder on the way is no missing file: nothing is created.
  EXPECT_FALSE(WriteValue("配置", "置前", "真", dir.path() + "\\none\\a.ini"));
}

// The options as they were when a write cannot be made whole: a disk that
// cuts the write short leaves no temporary file either, and a file made
// read-only is not replaced.
TEST(SettingsFile, AWriteThatCannotBeWholeLeavesTheFileAsItWas) {
  TempDir dir("-ini-whole");
  const std::string path = dir.path() + "\\settings.ini";
  const std::string before = platform::text::ToCodePage936("[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=假\r\n").value();
  {
    SCOPED_TRACE("cut short");
    WriteBytes(path, before);
    GuardedFiles files;
    files.writesCutShort = true;
    EXPECT_FALSE(settings::RealIniFile().Write(files, "配置", "置前", "真", path));
    EXPECT_EQ(BytesOf(path), before);
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW(support::Wide(dir.path() + "\\*.tmp").c_str(), &found);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file was left";
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
  }
  {
    SCOPED_TRACE("read-only");
    ASSERT_TRUE(SetFileAttributesW(support::Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteValue("配置", "置前", "真", path));
    EXPECT_EQ(BytesOf(path), before);
    SetFileAttributesW(support::Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// BMP text in UTF-32, from its UTF-16 units.
std::string Utf32(const std::string& utf8, bool bigEndian) {
  const std::string units = ini_cases::Utf16(utf8, bigEndian);
  std::string out;
  for (size_t i = 0; i + 1 < units.size(); i += 2) {
    const std::string zeros(2, '\0');
    out += bigEndian ? zeros + units.substr(i, 2) : units.substr(i, 2) + zeros;
  }
  return out;
}

// 置前=真 in a file that is no settings file a person keeps: larger than the
// limit, or bytes that are not what their mark says. It reads as empty and
// is never written, whatever else the file holds. Nor is a file the write
// would take past the limit.
TEST(SettingsFile, AFileTooLargeOrNotWhatItsMarkSaysIsUnreadable) {
  const std::string text = "[配置]\r\n置前=真\r\n";
  const std::string chinese = platform::text::ToCodePage936(text).value();
  const std::string bom = "\xEF\xBB\xBF", le = "\xFF\xFE", be = "\xFE\xFF";
  const size_t limit = static_cast<size_t>(settings::kLargestIniFile);
  struct Row {
    const char* label;
    std::string bytes;
    bool readable;
    bool writable = readable;
  } const rows[] = {
      {"exactly the limit is read, but not grown", chinese + std::string(limit - chinese.size(), '\n'), true, false},
      {"one byte over the limit", chinese + std::string(limit + 1 - chinese.size(), '\n'), false},
      {"30 MiB", chinese + std::string(30u << 20, '\n'), false},
      {"a UTF-8 mark before code page 936", bom + chinese, false},
      {"a UTF-8 mark before one byte that is no UTF-8", bom + text + "\xFF\r\n", false},
      {"a UTF-8 mark before a surrogate", bom + text + "\xED\xA0\x80\r\n", false},
      {"two UTF-8 marks", bom + bom + text, false},
      {"two UTF-16 LE marks", le + le + ini_cases::Utf16(text, false), false},
      {"two UTF-16 BE marks", be + be + ini_cases::Utf16(text, true), false},
      {"UTF-32 LE, which begins like UTF-16 LE", std::string("\xFF\xFE\0\0", 4) + Utf32(text, false), false},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4) + Utf32(text, true), false},
      {"a UTF-8 mark before UTF-8", bom + text, true},
  };
  TempDir dir("-ini-lying");
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const std::string path = dir.path() + "\\lying" + std::to_string(++n) + ".ini";
    WriteBytes(path, row.bytes);
    EXPECT_EQ(ReadValue("配置", "置前", path), row.readable ? "真" : "");
    EXPECT_EQ(WriteValue("配置", "退出", "真", path), row.writable);
    if (!row.writable) {
      EXPECT_TRUE(BytesOf(path) == row.bytes) << "the file was written";
    }
  }
}

}  // namespace
}  // namespace settings_test
