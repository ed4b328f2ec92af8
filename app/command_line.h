// Splitting the process command line and the executable's path. Pure text
// rules, no Windows headers: also built natively for the fuzzers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The arguments after the program name. Quotes group; nothing inside quotes
// is special (no backslash escapes); an empty quoted argument is an empty
// text; bytes 0x01..0x20 separate; a lead byte takes its trail byte along.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The same rules on the wide command line, where no unit takes another along.
std::vector<std::wstring> SplitWideCommandLine(std::wstring_view line);

// The system code page's exact form of a wide text, or nothing
// (platform::ExactSystemText in the program).
using ExactConversion = std::function<std::optional<std::string>(std::wstring_view)>;

// Whether the ANSI line's first argument is the exact form of the wide
// line's: the system turns a character that the code page lacks into '?',
// a wildcard, and such an argument must not be taken for a path. No
// arguments on either side agree.
bool FirstArgumentIsExact(const std::vector<std::string>& ansi, const std::vector<std::wstring>& wide,
                          const ExactConversion& exact);

struct ModulePath {
  std::string runDirectory;    // before the last backslash; D:\lock.exe gives D:
  std::string executableName;  // after it
};

// Cuts a module's full path at its last backslash, stepping over the trail
// bytes of two-byte characters.
ModulePath SplitModulePath(std::string_view path);

}  // namespace app
