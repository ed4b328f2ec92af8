/*
 * Converts between a path's ordinary form and the "\\?\" forms that switch Windows resolution off.
 * Also trims trailing separators while keeping a root's own. Each function works on text alone,
 * taking its separator, drive and share tests from the platform's path-root helpers.
 */
#include "lock/path_prefix.h"

#include "platform/text/path_root.h"

namespace lock {

namespace {

using platform::text::IsDriveLetter;
using platform::text::IsPathSeparator;
using platform::text::ShareNameEnd;

// "\\?\" or "\\.\" with either kind of slash, as Windows reads them.
bool StartsWithPrefix(std::string_view path, char marker) {
  return path.size() >= 4 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]) && path[2] == marker &&
         IsPathSeparator(path[3]);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // ASCII-only case folding, which is all the "UNC" marker needs.
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> WithoutResolutionPrefix(std::string_view path) {
  if (StartsWithPrefix(path, '.')) return std::nullopt;
  // The object manager's own "\??\" is passed on as it is: backslashes only.
  const bool objectManager = path.substr(0, 4) == "\\??\\";
  if (!StartsWithPrefix(path, '?') && !objectManager) return std::string(path);
  const std::string_view rest = path.substr(4);
  // X: followed by a separator or nothing.
  if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == ':' &&
      (rest.size() == 2 || IsPathSeparator(rest[2]))) {
    // "\\?\D:\data" gives "D:\data", and "\\?\D:" gives "D:".
    return std::string(rest);
  }
  // UNC\server\share...
  if (rest.size() > 4 && EqualsIgnoringCase(rest.substr(0, 3), "UNC") && IsPathSeparator(rest[3]) &&
      !IsPathSeparator(rest[4])) {
    return "\\\\" + std::string(rest.substr(4));
  }
  return std::nullopt;
}

std::string WithoutTrailingSeparator(std::string_view path) {
  size_t root = 0;
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsPathSeparator(path[2])) {
    root = 3;
  } else if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
    // A share's root keeps its separator as a drive's does: "\\server\share\".
    const size_t share = ShareNameEnd(path);
    // The separator after the share name stays, so "\\srv\sh\\" trims to "\\srv\sh\". Without one,
    // the root is the whole text and nothing is trimmed.
    root = share == path.size() ? share : share + 1;
  } else if (!path.empty() && IsPathSeparator(path[0])) {
    root = 1;
  }
  size_t end = path.size();
  while (end > root && IsPathSeparator(path[end - 1])) --end;
  return std::string(path.substr(0, end));
}

std::string WithResolutionPrefix(std::string_view path) {
  if (path.find('/') != std::string_view::npos) return std::string();
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    return "\\\\?\\" + std::string(path);
  }
  // Excluding '?', '.' and a third backslash leaves already-prefixed and device paths empty.
  if (path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '?' && path[2] != '.' &&
      path[2] != '\\') {
    return "\\\\?\\UNC\\" + std::string(path.substr(2));
  }
  return std::string();
}

}  // namespace lock
