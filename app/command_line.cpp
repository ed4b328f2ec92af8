/*
 * Pure text path handling for start-up. SplitRelativePath separates a relative path's anchor from
 * its names. JoinPath resolves names onto a full base without climbing above its root.
 * PlainFullPath takes off a resolution prefix and resolves the rest through JoinPath.
 * SplitModulePath cuts an executable's path at its last backslash.
 */
#include "app/command_line.h"

#include <algorithm>

#include "lock/path_prefix.h"
#include "platform/text/path_root.h"

namespace app {
namespace {

using platform::text::IsDriveLetter;
using platform::text::IsPathSeparator;
using platform::text::ShareNameEnd;

// The length of a full path's root: "X:\\" or "\\\\server\\share" (the share's
// name included); what ".." cannot take off.
size_t RootLength(std::string_view path) {
  // For a share path the root runs to the end of the share's name; otherwise it is the first three
  // bytes, as in D:\, or the whole base when that is shorter.
  if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) return ShareNameEnd(path);
  return std::min<size_t>(path.size(), 3);
}

}  // namespace

std::vector<std::wstring> SplitWideCommandLine(std::wstring_view line) { return SplitCommandLine(line); }

std::optional<RelativePath> SplitRelativePath(std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (IsPathSeparator(path[0])) {
    // "\\server", "\\?\" and "\\.\" are absolute, and so is the object
    // manager's "\??\", which Windows passes on as it is.
    if (path.size() >= 2 && IsPathSeparator(path[1])) return std::nullopt;
    if (path.substr(0, 4) == "\\??\\") return std::nullopt;
    return RelativePath{"\\", std::string(path.substr(1))};
  }
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
    if (path.size() >= 3 && IsPathSeparator(path[2])) return std::nullopt;
    return RelativePath{std::string(path.substr(0, 2)), std::string(path.substr(2))};
  }
  return RelativePath{".", std::string(path)};
}

std::string JoinPath(std::string_view base, std::string_view rest) {
  std::string joined(base);
  const size_t root = RootLength(base);
  while (joined.size() > root && IsPathSeparator(joined.back())) joined.pop_back();
  size_t i = 0;
  while (i < rest.size()) {
    size_t end = i;
    while (end < rest.size() && !IsPathSeparator(rest[end])) ++end;
    const std::string_view name = rest.substr(i, end - i);
    i = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      // Up one name, never above the root.
      const size_t cut = joined.size() > root ? joined.find_last_of("\\/") : std::string::npos;
      if (cut != std::string::npos) joined.resize(cut < root ? root : cut);
      continue;
    }
    if (joined.empty() || !IsPathSeparator(joined.back())) joined += '\\';
    joined += name;
  }
  return joined;
}

std::optional<std::string> PlainFullPath(std::string_view path) {
  if (path.empty() || SplitRelativePath(path)) return std::nullopt;
  const std::optional<std::string> plain = lock::WithoutResolutionPrefix(path);
  if (!plain) return std::nullopt;
  const std::string_view p = *plain;
  // "\\?\D:" names the drive's root, not its current directory.
  if (p.size() >= 2 && IsDriveLetter(p[0]) && p[1] == ':') {
    return JoinPath(std::string(p.substr(0, 2)) + '\\', p.substr(2));
  }
  if (p.size() < 2 || !IsPathSeparator(p[0]) || !IsPathSeparator(p[1])) return std::nullopt;
  const size_t end = ShareNameEnd(p);
  std::string root(p.substr(0, end));
  std::replace(root.begin(), root.end(), '/', '\\');
  return JoinPath(root, p.substr(end));
}

ModulePath SplitModulePath(std::string_view path) {
  const size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

}  // namespace app
