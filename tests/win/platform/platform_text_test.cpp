// Texts as Windows hands them over and as they are stored: the lead-byte rule
// of the stored bytes against the system's, the strict conversions from
// UTF-16 and to and from code page 936.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/system/process.h"
#include "platform/text/system_text.h"
#include "platform/text/text.h"
#include "support/temp_dir.h"

namespace {

TEST(LeadByte, AgreesWithTheSystem) {
  for (unsigned b = 0; b < 256; ++b) {
    EXPECT_EQ(platform::text::IsLeadByte(static_cast<unsigned char>(b)),
              IsDBCSLeadByteEx(936, static_cast<BYTE>(b)) != FALSE)
        << "byte " << b;
  }
}

const std::wstring kEmoji = L"\xD83D\xDE00";  // U+1F600
const std::wstring kHangul = L"\xD55C\xAE00";
const std::wstring kChinese = L"\x79C1\x4EBA";  // 私人

TEST(FromWide, Table) {
  const std::wstring longChinese = L"D:\\" + std::wstring(150, L'\x6587');  // 303 bytes, 153 characters
  const std::wstring longAscii = L"D:\\" + std::wstring(300, L'a');
  const struct {
    const char* label;
    std::wstring wide;
    bool exact;
    std::string bytes;
  } rows[] = {
      {"empty", L"", true, ""},
      {"ASCII", L"D:\\data", true, "D:\\data"},
      {"Chinese", L"D:\\" + kChinese, true, "D:\\私人"},
      {"euro sign", L"D:\\a\x20AC", true, "D:\\a€"},
      {"over 260 bytes", longChinese, true, "D:\\" + [] {
         std::string s;
         for (int i = 0; i < 150; ++i) s += "文";
         return s;
       }()},
      {"over 260 characters", longAscii, true, "D:\\" + std::string(300, 'a')},
      {"emoji", L"D:\\a" + kEmoji, true, "D:\\a\xF0\x9F\x98\x80"},
      {"Hangul", L"D:\\" + kHangul, true, "D:\\한글"},
      {"A with grave", L"D:\\\x00C0", true, "D:\\À"},
      {"lone high surrogate", L"D:\\a\xD83D", false, ""},
      {"lone low surrogate", L"D:\\\xDE00" L"a", false, ""},
      {"emoji after a long Chinese path, then a lone surrogate", longChinese + kEmoji + L"\xD83D", false, ""},
  };
  for (const auto& row : rows) {
    const std::optional<std::string> got = platform::text::FromWide(row.wide);
    EXPECT_EQ(got.has_value(), row.exact) << row.label;
    if (got && row.exact) {
      EXPECT_EQ(*got, row.bytes) << row.label;
    }
  }
}

// The stored form: code page 936 whatever the system's, exact or nothing.
TEST(CodePage936, BothWaysExactOrNothing) {
  const struct {
    const char* label;
    std::wstring wide;     // the program's text of it, where it can hold it
    std::string stored;    // its code page 936 bytes; empty: none
  } rows[] = {
      {"ASCII", L"abc", "abc"},
      {"Chinese", kChinese, "\xCB\xBD\xC8\xCB"},
      {"the euro sign is one byte", L"a\x20AC", "a\x80"},
      {"full-width blank", L"\x3000", "\xA1\xA1"},
      {"Hangul has none", kHangul, ""},
      {"emoji has none", kEmoji, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const std::optional<std::string> text = platform::text::FromWide(row.wide);
    if (!text) continue;  // the program's text cannot hold it on this system
    const std::optional<std::string> stored = platform::text::ToCodePage936(*text);
    EXPECT_EQ(stored.value_or(""), row.stored);
    EXPECT_EQ(stored.has_value(), !row.stored.empty());
    if (stored) {
      EXPECT_EQ(platform::text::FromCodePage936(*stored), text);
    }
  }
  EXPECT_EQ(platform::text::ToCodePage936(""), std::string());
  EXPECT_EQ(platform::text::FromCodePage936(""), std::string());
  // Bytes that are no code page 936 text have no program text either.
  EXPECT_FALSE(platform::text::FromCodePage936("a\x81"));
  EXPECT_FALSE(platform::text::FromCodePage936("\x81\x7F"));
}

TEST(ModuleFileName, IsTheWholePath) {
  wchar_t wide[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, wide, MAX_PATH * 4);
  const std::optional<std::string> path = platform::system::ModuleFileName();
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, support::Narrow(std::wstring(wide, n)));
}

// What GetModuleFileNameW may answer, and what the program is told: a failed
// call or a path that never fits is no path at all, not an empty one.
TEST(ModuleFileName, AnswersOfTheSystem) {
  struct Row {
    const char* label;
    std::wstring path;  // what the call writes
    bool fails;         // returns 0
    bool neverFits;     // always fills the buffer, as a cut path does
    std::optional<std::string> expected;
    platform::system::ModulePathProblem problem;
  };
  const std::wstring longPath = L"C:\\" + std::wstring(400, L'a') + L"\\t.exe";
  const Row rows[] = {
      {"a path", L"C:\\t\\Talvenor.exe", false, false, "C:\\t\\Talvenor.exe",
       platform::system::ModulePathProblem::None},
      {"longer than MAX_PATH", longPath, false, false, support::Narrow(longPath),
       platform::system::ModulePathProblem::None},
      {"the call fails", L"", true, false, std::nullopt, platform::system::ModulePathProblem::Unavailable},
      {"never fits", L"C:\\x", false, true, std::nullopt, platform::system::ModulePathProblem::Unavailable},
      {"a lone surrogate", L"C:\\\xD800.exe", false, false, std::nullopt, platform::system::ModulePathProblem::Inexact},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const platform::system::ModuleNameCall call = [&row](wchar_t* buffer, uint32_t size) -> uint32_t {
      if (row.fails) return 0;
      if (row.neverFits || row.path.size() >= size) {
        std::fill(buffer, buffer + size, L'x');
        buffer[size - 1] = L'\0';
        return size;
      }
      std::copy(row.path.begin(), row.path.end(), buffer);
      buffer[row.path.size()] = L'\0';
      return static_cast<uint32_t>(row.path.size());
    };
    platform::system::ModulePathProblem problem = platform::system::ModulePathProblem::None;
    EXPECT_EQ(platform::system::ModuleFileNameBy(call, &problem), row.expected);
    EXPECT_EQ(problem, row.problem);
  }
}

TEST(ChangeCurrentDirectory, BareDriveIsItsRoot) {
  support::TempDir dir{"cwd"};
  ASSERT_TRUE(dir.created());
  ASSERT_TRUE(platform::system::ChangeCurrentDirectory(dir.path()));
  const std::string drive = dir.path().substr(0, 2);
  ASSERT_TRUE(platform::system::ChangeCurrentDirectory(drive));
  char now[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, now);
  EXPECT_EQ(std::string(now), drive + "\\");
}

}  // namespace
