// The verb's text rules: path split, backslash collapse and the command.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/registry.h"
#include "settings/menu_text.h"

namespace {

// 嘰 is 87 5C in code page 936: its trail byte is a backslash.
constexpr char kTrail5C[] = "嘰";

// Each row expects the path to split at its last backslash that is a separator, with the part
// before as key and the part after as value. For example, "Folder\\shell\\Talvenor\\command" gives
// key "Folder\\shell\\Talvenor" and value "command", while a trailing backslash leaves an empty
// value. A backslash that is a trail byte is passed over, so the split falls on the real separator
// beyond it.
TEST(RegistryPathSplit, SplitsAtTheLastBackslashOutsideCharacters) {
  struct Row {
    const char* label;
    // An empty key means a value of the root, as "Talvenor" with no backslash gives; an empty path
    // gives both parts empty.
    std::string path, key, value;
  } rows[] = {
      {"trailing backslash names the default value", "Folder\\shell\\Talvenor\\command\\",
       "Folder\\shell\\Talvenor\\command", ""},
      {"last part names a value", "Folder\\shell\\Talvenor\\command", "Folder\\shell\\Talvenor",
       "command"},
      {"trail byte 5C is not a separator", std::string("Soft\\a") + kTrail5C + "b",
       "Soft", std::string("a") + kTrail5C + "b"},
      {"trail byte 5C just before the last backslash", std::string("a") + kTrail5C + "\\v",
       std::string("a") + kTrail5C, "v"},
      {"no backslash: a value of the root", "Talvenor", "", "Talvenor"},
      {"empty path", "", "", ""},
  };
  for (const auto& row : rows) {
    // Names the row in any failure; EXPECT keeps the loop going, so every failing row is reported.
    SCOPED_TRACE(row.label);
    const platform::system::RegistryPath parts = platform::system::SplitRegistryPath(row.path);
    EXPECT_EQ(parts.key, row.key);
    EXPECT_EQ(parts.value, row.value);
  }
}

// Doubled backslashes collapse pairwise, counted from character boundaries: two become one, three
// become two (a pair plus a lone one), four become two. The trail byte 5C and the backslash after
// it are not a pair, so only a real pair after the character shrinks.
TEST(CollapseDoubledBackslashes, PairsBecomeOneOnCharacterBoundaries) {
  struct Row {
    const char* label;
    std::string in, out;
    // The number of leading bytes copied untouched: with keep 3, "\"\\\\srv\\\\x" keeps the quote
    // and the network pair and collapses only the later pair. A keep past the end leaves the whole
    // text as it is.
    size_t keep;
  } rows[] = {
      {"no pair", "D:\\a\\b.exe", "D:\\a\\b.exe", 0},
      {"two become one", "a\\\\b", "a\\b", 0},
      {"three become two", "a\\\\\\b", "a\\\\b", 0},
      {"four become two", "a\\\\\\\\b", "a\\\\b", 0},
      {"pair at the end", "a\\\\", "a\\", 0},
      {"trail byte 5C before a backslash", std::string("a") + kTrail5C + "\\b",
       std::string("a") + kTrail5C + "\\b", 0},
      {"trail byte 5C before a pair", std::string("a") + kTrail5C + "\\\\b",
       std::string("a") + kTrail5C + "\\b", 0},
      {"lone lead byte at the end", "a\\\\\x87", "a\\\x87", 0},
      {"kept prefix is not collapsed", "\"\\\\srv\\\\x", "\"\\\\srv\\x", 3},
      {"keep beyond the end", "\\\\", "\\\\", 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(settings::CollapseDoubledBackslashes(row.in, row.keep), row.out);
  }
}

// The command is the quoted executable path plus a quoted "%1". The join adds one backslash unless
// the folder already ends in one, so "D:\\Tools\\" gives "D:\\Tools\\lock.exe". A network folder
// keeps its leading pair while later pairs collapse, so "\\\\server\\\\share" gives
// "\\\\server\\share".
TEST(MenuCommandText, QuotesTheExecutableAndTheFolderArgument) {
  struct Row {
    const char* label;
    // The expected command is the whole text, quotes and argument included.
    std::string runDirectory, executable, command;
  } rows[] = {
      {"ordinary folder", "D:\\Tools\\Lock", "lock.exe", "\"D:\\Tools\\Lock\\lock.exe\" \"%1\""},
      {"drive root", "D:", "lock.exe", "\"D:\\lock.exe\" \"%1\""},
      {"Chinese folder", "C:\\工具\\加密", "加密.exe", "\"C:\\工具\\加密\\加密.exe\" \"%1\""},
      {"trail byte 5C before the joining backslash", std::string("C:\\") + kTrail5C,
       "Talvenor.exe", std::string("\"C:\\") + kTrail5C + "\\Talvenor.exe\" \"%1\""},
      {"network path keeps its leading pair", "\\\\server\\share\\tools", "Talvenor.exe",
       "\"\\\\server\\share\\tools\\Talvenor.exe\" \"%1\""},
      {"network path: later pairs still collapse", "\\\\server\\\\share", "Talvenor.exe",
       "\"\\\\server\\share\\Talvenor.exe\" \"%1\""},
      {"trailing separator is not doubled", "D:\\Tools\\", "lock.exe",
       "\"D:\\Tools\\lock.exe\" \"%1\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(settings::MenuCommandText(row.runDirectory, row.executable), row.command);
  }
}

// Whether a verb's command is ours: it starts this very executable, by its
// full path. Another installation of the program, in another folder, is not.
TEST(CommandNamesProgram, TheQuotedFullPathDecides) {
  // These rows expect a match only when the first quoted token is the executable's full path in
  // runDirectory, compared without case. Whatever follows the closing quote does not count.
  // Unquoted, unclosed and empty commands are expected not to match. So are other files in the
  // folder and deeper folders.
  struct Row {
    const char* label;
    std::string command, runDirectory, executable;
    // Several rows build their command with MenuCommandText. This checks that the text the program
    // writes is taken as its own at a drive root and on a network path.
    bool ours;
  } rows[] = {
      {"the command this program writes", settings::MenuCommandText("D:\\Tools", "Talvenor.exe"), "D:\\Tools",
       "Talvenor.exe", true},
      {"at a drive root", settings::MenuCommandText("D:", "Talvenor.exe"), "D:", "Talvenor.exe", true},
      {"on a network path", settings::MenuCommandText("\\\\server\\share", "Talvenor.exe"), "\\\\server\\share",
       "Talvenor.exe", true},
      {"the same path in another case", "\"d:\\TOOLS\\TALVENOR.exe\" \"%1\"", "D:\\Tools", "Talvenor.exe", true},
      {"other arguments", "\"D:\\Tools\\Talvenor.exe\" %1", "D:\\Tools", "Talvenor.exe", true},
      {"Chinese name", "\"C:\\工具\\加密.exe\" \"%1\"", "C:\\工具", "加密.exe", true},
      {"another installation, another folder", "\"X:\\old\\Talvenor.exe\" \"%1\"", "D:\\Tools", "Talvenor.exe",
       false},
      {"another installation in a folder below ours", "\"D:\\Tools\\x\\Talvenor.exe\" \"%1\"", "D:\\Tools",
       "Talvenor.exe", false},
      {"another program beside ours", "\"D:\\Tools\\locker.exe\" \"%1\"", "D:\\Tools", "Talvenor.exe", false},
      {"a name that ends like ours", "\"D:\\Tools\\MyTalvenor.exe\" \"%1\"", "D:\\Tools", "Talvenor.exe", false},
      {"our path in the argument only", "\"D:\\other.exe\" \"D:\\Tools\\Talvenor.exe\"", "D:\\Tools",
       "Talvenor.exe", false},
      {"unquoted", "D:\\Tools\\Talvenor.exe %1", "D:\\Tools", "Talvenor.exe", false},
      {"no closing quote", "\"D:\\Tools\\Talvenor.exe", "D:\\Tools", "Talvenor.exe", false},
      {"empty", "", "D:\\Tools", "Talvenor.exe", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(settings::CommandNamesProgram(row.command, row.runDirectory, row.executable), row.ours);
  }
}

}  // namespace
