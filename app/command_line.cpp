#include "app/command_line.h"

#include <algorithm>

#include "platform/text/path_root.h"

namespace app {
namespace {

using platform::text::IsDriveLetter;
using platform::text::IsPathSeparator;
using platform::text::ShareNameEnd;

// A unit that ends an argument outside quotes: a blank, a tab or a control.
bool IsBlank(unsigned c) { return c >= 0x01 && c <= 0x20; }

unsigned Unit(char c) { return static_cast<unsigned char>(c); }
unsigned Unit(wchar_t c) { return static_cast<unsigned>(c); }

template <class Char>
std::vector<std::basic_string<Char>> Split(std::basic_string_view<Char> line) {
  using String = std::basic_string<Char>;
  // The line ends at its first zero, as GetCommandLine's string would.
  line = line.substr(0, line.find(Char(0)));
  const size_t n = line.size();
  size_t i = 0;

  // The program name.
  if (n > 0 && Unit(line[0]) == '"') {
    i = 1;
    while (i < n && Unit(line[i]) != '"') ++i;
    if (i < n) ++i;                                  // the closing quote
    if (i < n && Unit(line[i]) == ' ') ++i;          // one blank after a quoted name
  } else {
    // A tab ends the name as a blank does, as Windows' own splitting has it.
    while (i < n && Unit(line[i]) != ' ' && Unit(line[i]) != '\t') ++i;
    if (i < n) ++i;
  }

  std::vector<String> args;
  while (i < n) {
    const unsigned c = Unit(line[i]);
    if (c == '"') {
      ++i;
      String arg;
      while (i < n && Unit(line[i]) != '"') {
        arg.push_back(line[i++]);
      }
      if (i < n && Unit(line[i]) == '"') ++i;
      args.push_back(std::move(arg));
    } else if (IsBlank(c)) {
      ++i;
    } else {
      String arg;
      while (i < n) {
        const unsigned d = Unit(line[i]);
        if (d == '"' || IsBlank(d)) break;
        arg.push_back(line[i++]);
      }
      args.push_back(std::move(arg));
    }
  }
  return args;
}

// The length of a full path's root: "X:\\" or "\\\\server\\share" (the share's
// name included); what ".." cannot take off.
size_t RootLength(std::string_view path) {
  if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) return ShareNameEnd(path);
  return std::min<size_t>(path.size(), 3);
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) { return Split(line); }

std::vector<std::wstring> SplitWideCommandLine(std::wstring_view line) { return Split(line); }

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

ModulePath SplitModulePath(std::string_view path) {
  const size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

}  // namespace app
