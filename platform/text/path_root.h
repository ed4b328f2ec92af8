// The parts of a Windows path that no name after them changes: its drive or
// share. Pure text rules, no Windows headers, so that the command line's
// path joining and the lock's path forms read roots alike and the native
// fuzz build takes them too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// Windows reads either slash as a separator wherever it resolves a path.
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// A drive's letter, in either case: ASCII only, as Windows takes it.
inline bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// For a path that starts with two separators, "\\server\share...": the
// index just after the share's name (where its separator stands), or the
// path's size when nothing follows that name.
inline size_t ShareNameEnd(std::string_view path) {
  size_t i = 2;
  while (i < path.size() && !IsPathSeparator(path[i])) ++i;
  if (i < path.size()) ++i;
  while (i < path.size() && !IsPathSeparator(path[i])) ++i;
  return i;
}

// A drive's bare name ("D:", which means that drive's current directory to
// Windows) as its root, "D:\"; any other folder as it is. The run directory
// of a program started from a drive's root is cut that way.
inline std::string AsDriveRoot(const std::string& folder) {
  return folder.size() == 2 && folder[1] == ':' ? folder + "\\" : folder;
}

}  // namespace platform::text
