// The command line and the module path: pure text rules, as tables.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using Args = std::vector<std::string>;

struct LineCase {
  const char* label;
  std::string line;
  Args expected;
};

// The executable name, quoted or not, is never among the results, and a quoted name ends at its
// closing quote even with no blank after it. A backslash is not an escape: in "\"D:\\\" x" the
// quote after the backslash closes the argument, giving "D:\" and "x". Every byte below 0x20
// separates arguments as a blank does.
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
  };
  // The label is streamed into each check so a failing row is named, and the loop goes on to the
  // remaining rows.
  for (const LineCase& c : cases) {
    EXPECT_EQ(app::SplitCommandLine(c.line), c.expected) << c.label;
  }
}

struct PathCase {
  const char* label;
  const char* path;
  const char* dir;
  const char* name;
};

// The directory keeps no trailing backslash, so a file at a drive root yields just "D:", and a
// network path keeps its leading "\\\\". The 表 row checks that the split works on UTF-8 bytes,
// where no lead or trail byte can be mistaken for a backslash.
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
    // Both halves are checked for every row, so a split one byte off fails in both fields.
    const app::ModulePath m = app::SplitModulePath(c.path);
    EXPECT_EQ(m.runDirectory, c.dir) << c.label;
    EXPECT_EQ(m.executableName, c.name) << c.label;
  }
}

}  // namespace
