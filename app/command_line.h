// Splitting the process command line and the executable's path. Pure text
// rules, no Windows headers: also built natively for the fuzzers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

namespace command_line {

// A unit that ends an argument outside quotes: a blank, a tab or a control.
inline bool IsBlank(unsigned c) { return c >= 0x01 && c <= 0x20; }

inline unsigned Unit(char c) { return static_cast<unsigned char>(c); }
inline unsigned Unit(wchar_t c) { return static_cast<unsigned>(c); }

}  // namespace command_line

// The arguments after the program name. A blank or a tab ends an unquoted
// program name. Quotes group; nothing inside quotes
// is special (no backslash escapes); an empty quoted argument is an empty
// text; units 0x01..0x20 separate. The rules look at ASCII only, so the
// UTF-8 line and the wide line split alike (no byte or unit of a character
// of several is ASCII). The program splits the wide line
// (SplitWideCommandLine); the rules are one template so that the UTF-8 line
// splits by the very same code.
template <class Char>
std::vector<std::basic_string<Char>> SplitCommandLine(std::basic_string_view<Char> line) {
  using String = std::basic_string<Char>;
  // The line ends at its first zero, as GetCommandLine's string would.
  line = line.substr(0, line.find(Char(0)));
  const size_t n = line.size();
  size_t i = 0;

  // The program name.
  if (n > 0 && command_line::Unit(line[0]) == '"') {
    i = 1;
    while (i < n && command_line::Unit(line[i]) != '"') ++i;
    if (i < n) ++i;                                        // the closing quote
    if (i < n && command_line::Unit(line[i]) == ' ') ++i;  // one blank after a quoted name
  } else {
    // A tab ends the name as a blank does, as Windows' own splitting has it.
    while (i < n && command_line::Unit(line[i]) != ' ' && command_line::Unit(line[i]) != '\t') ++i;
    if (i < n) ++i;
  }

  std::vector<String> args;
  while (i < n) {
    const unsigned c = command_line::Unit(line[i]);
    if (c == '"') {
      ++i;
      String arg;
      while (i < n && command_line::Unit(line[i]) != '"') {
        arg.push_back(line[i++]);
      }
      if (i < n && command_line::Unit(line[i]) == '"') ++i;
      args.push_back(std::move(arg));
    } else if (command_line::IsBlank(c)) {
      ++i;
    } else {
      String arg;
      while (i < n) {
        const unsigned d = command_line::Unit(line[i]);
        if (d == '"' || command_line::IsBlank(d)) break;
        arg.push_back(line[i++]);
      }
      args.push_back(std::move(arg));
    }
  }
  return args;
}

std::vector<std::wstring> SplitWideCommandLine(std::wstring_view line);

// A relative path: where it starts from and the names after that.
struct RelativePath {
  // "." the current directory ("data", "..\\data"), "\\" the root of the
  // current directory's drive ("\\data"), "X:" the current directory of
  // drive X ("X:data").
  std::string anchor;
  std::string rest;
};

// Nothing for an empty or a full path ("X:\\...", "\\\\server\\...",
// "\\\\?\\...", "\\??\\...").
std::optional<RelativePath> SplitRelativePath(std::string_view path);

// The full path `base` followed by the names of `rest`: "." is dropped,
// ".." takes off the name before it but never the root ("X:\\" or
// "\\\\server\\share"), and the names are joined by single backslashes. Every
// other name is kept byte for byte: a trailing dot or blank is what makes a
// locked folder's path.
std::string JoinPath(std::string_view base, std::string_view rest);

// A full path in the plain form the program shows and routes: "\\?\" and
// "\??\" taken off (lock::WithoutResolutionPrefix), a forward slash read as a
// backslash, and its names resolved as JoinPath resolves them ("D:/data",
// "D:\\data" and "D:\data\..\data" are all "D:\data"); every other name is
// kept byte for byte ("D:\data.\" is "D:\data."). Nothing for an empty or
// a relative path, and for a prefixed one that names no drive or share.
[[nodiscard]] std::optional<std::string> PlainFullPath(std::string_view path);

struct ModulePath {
  std::string runDirectory;    // before the last backslash; D:\lock.exe gives D:
  std::string executableName;  // after it
};

// Cuts a module's full path at its last backslash.
ModulePath SplitModulePath(std::string_view path);

}  // namespace app
