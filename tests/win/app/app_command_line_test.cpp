// The command line and the module path: pure text rules, as tables.
#include <gtest/gtest.h>

#include "app/arguments.h"
#include "app/command_line.h"

namespace {

using Args = std::vector<std::string>;

struct LineCase {
  const char* label;
  std::string line;
  Args expected;
};

TEST(SplitCommandLine, Table) {
  const LineCase cases[] = {
      {"quoted name, no arguments", "\"C:\\t\\Talvenor.exe\"", {}},
      {"quoted name and one blank", "\"C:\\t\\Talvenor.exe\" ", {}},
      {"unquoted name", "Talvenor.exe D:\\data", {"D:\\data"}},
      {"quoted argument with a blank", "\"a.exe\" \"D:\\my data\"", {"D:\\my data"}},
      {"unquoted argument stops at a blank", "\"a.exe\" D:\\my data", {"D:\\my", "data"}},
      {"empty quotes are an empty argument", "\"a.exe\" \"\" D:\\x", {"", "D:\\x"}},
      {"quote ends an unquoted argument", "\"a.exe\" ab\"c d\"e", {"ab", "c d", "e"}},
      {"unterminated quote runs to the end", "\"a.exe\" \"D:\\open", {"D:\\open"}},
      {"backslash before the closing quote stays", "\"a.exe\" \"D:\\\" x", {"D:\\", "x"}},
      {"tabs and control bytes separate", "\"a.exe\"\tone\x01two\x1fthree", {"one", "two", "three"}},
      {"several blanks", "\"a.exe\"    x     y  ", {"x", "y"}},
      {"Chinese path", "\"a.exe\" \"D:\\私人资料\"", {"D:\\私人资料"}},
      // No byte of a UTF-8 character of several is a quote or a separator.
      {"Hangul and emoji before the closing quote", "\"a.exe\" \"D:\\한\xF0\x9F\x98\x80\" x",
       {"D:\\한\xF0\x9F\x98\x80", "x"}},
      {"euro sign at the very end", "\"a.exe\" ab€", {"ab€"}},
      {"empty line", "", {}},
      {"name only, unquoted", "a.exe", {}},
      {"quoted name without blank before argument", "\"a.exe\"x", {"x"}},
      {"unquoted name followed by a quote", "a.exe \"q\"", {"q"}},
      // As CommandLineToArgvW reads it: a tab ends the name as a blank does.
      {"unquoted name followed by a tab", "Talvenor.exe\tD:\\data", {"D:\\data"}},
      // Only a blank or a tab: other control bytes, which separate
      // arguments, belong to an unquoted name, and so does the quote after.
      {"a control byte inside an unquoted name", "Talvenor.exe\x01\"D:\\data\"", {}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(app::SplitCommandLine<char>(c.line), c.expected) << c.label;
  }
}

struct PathCase {
  const char* label;
  const char* path;
  const char* dir;
  const char* name;
};

TEST(SplitModulePath, Table) {
  const PathCase cases[] = {
      {"drive root", "D:\\lock.exe", "D:", "lock.exe"},
      {"nested folders", "C:\\Program Files\\Tools\\Talvenor.exe", "C:\\Program Files\\Tools", "Talvenor.exe"},
      // 表 has the trail byte 0x5C in code page 936; in UTF-8 no byte of it is one.
      {"a character whose code page 936 trail byte is a backslash", "C:\\表\\Talvenor.exe", "C:\\表",
       "Talvenor.exe"},
      {"Hangul and emoji", "D:\\한\xF0\x9F\x98\x80\\Talvenor.exe", "D:\\한\xF0\x9F\x98\x80", "Talvenor.exe"},
      {"network path", "\\\\server\\share\\Talvenor.exe", "\\\\server\\share", "Talvenor.exe"},
  };
  for (const PathCase& c : cases) {
    const app::ModulePath m = app::SplitModulePath(c.path);
    EXPECT_EQ(m.runDirectory, c.dir) << c.label;
    EXPECT_EQ(m.executableName, c.name) << c.label;
  }
}

// A relative path's start and names, and the full path they make.
TEST(RelativePath, SplitAndJoin) {
  const struct {
    const char* label;
    const char* path;
    const char* anchor;  // nullptr: a full path, not split
    const char* base;
    const char* joined;
  } cases[] = {
      {"a name", "data", ".", "D:\\work", "D:\\work\\data"},
      {"dot first", ".\\data", ".", "D:\\work", "D:\\work\\data"},
      {"the parent", "..\\data", ".", "D:\\work\\sub", "D:\\work\\data"},
      {"never above the root", "..\\..\\..\\data", ".", "D:\\work", "D:\\data"},
      {"from a drive root", "data", ".", "D:\\", "D:\\data"},
      {"a name below a name", "sub\\data", ".", "D:\\work", "D:\\work\\sub\\data"},
      {"forward slashes and doubled separators", "sub//data/", ".", "D:\\work", "D:\\work\\sub\\data"},
      {"the current directory itself", ".", ".", "D:\\work", "D:\\work"},
      {"the drive's root", "\\data", "\\", "D:\\", "D:\\data"},
      {"drive-relative", "D:data", "D:", "D:\\work", "D:\\work\\data"},
      {"drive-relative, the drive alone", "E:", "E:", "E:\\other", "E:\\other"},
      // A locked folder's path ends in a dot: its names are kept as they are.
      {"a locked name keeps its dot", "data.", ".", "D:\\work", "D:\\work\\data."},
      {"a name of dots and a trailing blank", "a..\\b ", ".", "D:\\w", "D:\\w\\a..\\b "},
      {"Chinese names", "私人\\资料", ".", "D:\\表", "D:\\表\\私人\\资料"},
      {"on a share, never above the share", "..\\..\\x", ".", "\\\\s\\share\\a", "\\\\s\\share\\x"},
      {"a share's root", "\\x", "\\", "\\\\s\\share\\", "\\\\s\\share\\x"},
      {"full: a drive path", "D:\\data", nullptr, "", ""},
      {"full: forward slash", "D:/data", nullptr, "", ""},
      {"full: a share", "\\\\s\\share", nullptr, "", ""},
      {"full: \\\\?\\", "\\\\?\\D:\\data", nullptr, "", ""},
      {"full: \\??\\", "\\??\\D:\\data", nullptr, "", ""},
      {"empty", "", nullptr, "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<app::RelativePath> relative = app::SplitRelativePath(c.path);
    ASSERT_EQ(relative.has_value(), c.anchor != nullptr) << c.label;
    if (!relative) continue;
    EXPECT_EQ(relative->anchor, c.anchor) << c.label;
    EXPECT_EQ(app::JoinPath(c.base, relative->rest), c.joined) << c.label;
  }
}

// The arguments start-up gets from the wide command line: only the first is
// looked at, so only the first decides the refusal; a relative first one is
// joined to where the process started.
TEST(ProgramArguments, Table) {
  const struct {
    const char* label;
    std::wstring line;
    Args expected;
    bool firstInexact;
    const char* firstPath;
  } cases[] = {
      {"a full path", L"a.exe \"D:\\data\"", {"D:\\data"}, false, "D:\\data"},
      {"a lone surrogate after the path", L"a.exe \"D:\\data\" \xD800", {"D:\\data", ""}, false, "D:\\data"},
      {"a lone surrogate first", L"a.exe \"D:\\\xDE00\" D:\\x", {"", "D:\\x"}, true, ""},
      {"relative", L"a.exe data", {"data"}, false, "C:\\start\\data"},
      {"relative to another drive", L"a.exe E:data", {"E:data"}, false, "E:\\there\\data"},
      {"the drive's root", L"a.exe \\data", {"\\data"}, false, "C:\\data"},
      {"as given, three bytes", L"a.exe a\\b", {"a\\b"}, false, "C:\\start\\a\\b"},
      {"a start that cannot be had", L"a.exe F:data", {"F:data"}, true, "F:data"},
      // Z: is where Wine puts the Unix root: a letter at the end of the range.
      {"a full path on drive Z", L"a.exe Z:\\data", {"Z:\\data"}, false, "Z:\\data"},
      {"drive-relative on drive Z", L"a.exe Z:data", {"Z:data"}, false, "Z:\\there\\data"},
      // A full path is shown and routed in its plain form: one spelling per folder.
      {"forward slashes", L"a.exe D:/data", {"D:/data"}, false, "D:\\data"},
      {"a doubled backslash", L"a.exe D:\\\\data", {"D:\\\\data"}, false, "D:\\data"},
      {"down and up again", L"a.exe D:\\data\\..\\data", {"D:\\data\\..\\data"}, false, "D:\\data"},
      {"a dot name and a trailing backslash", L"a.exe D:\\data\\.\\", {"D:\\data\\.\\"}, false, "D:\\data"},
      {"a locked name keeps its dot", L"a.exe D:\\data.\\", {"D:\\data.\\"}, false, "D:\\data."},
      {"the object manager's drive root", L"a.exe \\??\\D:\\", {"\\??\\D:\\"}, false, "D:\\"},
      {"a share through \\\\?\\UNC", L"a.exe \\\\?\\UNC\\s\\share\\x", {"\\\\?\\UNC\\s\\share\\x"}, false,
       "\\\\s\\share\\x"},
      {"a device path stays as given", L"a.exe \\\\.\\D:\\x", {"\\\\.\\D:\\x"}, false, "\\\\.\\D:\\x"},
      {"no arguments", L"a.exe", {}, false, nullptr},
  };
  std::vector<std::string> asked;
  const app::StartOfRelative start = [&](const std::string& anchor) -> std::optional<std::string> {
    asked.push_back(anchor);
    if (anchor == ".") return "C:\\start";
    if (anchor == "\\") return "C:\\";
    if (anchor == "E:") return "E:\\there";
    if (anchor == "Z:") return "Z:\\there";
    return std::nullopt;
  };
  for (const auto& c : cases) {
    const app::Arguments a = app::ProgramArguments(c.line, start);
    EXPECT_EQ(a.list, c.expected) << c.label;
    EXPECT_EQ(a.firstInexact, c.firstInexact) << c.label;
    if (c.firstPath) {
      EXPECT_EQ(a.FirstPath(), c.firstPath) << c.label;
    }
  }
  const std::vector<std::string> anchors = {".", "E:", "\\", ".", "F:", "Z:"};
  EXPECT_EQ(asked, anchors) << "a full path asks for no start";
}

}  // namespace
