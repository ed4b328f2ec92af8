// Splitting the process command line and the executable's path. Pure text
// rules, no Windows headers: also built natively for the fuzzers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The arguments after the program name. Quotes group; nothing inside quotes
// is special (no backslash escapes); an empty quoted argument is an empty
// text; units 0x01..0x20 separate. The rules look at ASCII only, so the
// UTF-8 line and the wide line split alike (no byte or unit of a character
// of several is ASCII).
std::vector<std::string> SplitCommandLine(std::string_view line);
std::vector<std::wstring> SplitWideCommandLine(std::wstring_view line);

struct ModulePath {
  std::string runDirectory;    // before the last backslash; D:\lock.exe gives D:
  std::string executableName;  // after it
};

// Cuts a module's full path at its last backslash.
ModulePath SplitModulePath(std::string_view path);

}  // namespace app
