// Splitting the process command line and the executable's path. Pure text
// rules, no Windows headers: also built natively for the fuzzers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The arguments after the program name. A blank or a tab ends an unquoted
// program name. Quotes group; nothing inside quotes
// is special (no backslash escapes); an empty quoted argument is an empty
// text; units 0x01..0x20 separate. The rules look at ASCII only, so the
// UTF-8 line and the wide line split alike (no byte or unit of a character
// of several is ASCII).
std::vector<std::string> SplitCommandLine(std::string_view line);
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

struct ModulePath {
  std::string runDirectory;    // before the last backslash; D:\lock.exe gives D:
  std::string executableName;  // after it
};

// Cuts a module's full path at its last backslash.
ModulePath SplitModulePath(std::string_view path);

}  // namespace app
