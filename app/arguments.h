// The command line as start-up takes it: the arguments in the program's
// text, and the full path that the first one names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// The command line's arguments after the program's name, and what start-up
// needs to know of the first: only the first is ever used.
struct Arguments {
  Arguments() = default;
  Arguments(std::vector<std::string> arguments) : list(std::move(arguments)) {}
  Arguments(std::initializer_list<std::string> arguments) : list(arguments) {}

  bool empty() const { return list.empty(); }
  const std::string& front() const { return list.front(); }
  // The first argument's full path: firstFullPath when it has one.
  const std::string& FirstPath() const { return firstFullPath.empty() ? front() : firstFullPath; }

  std::vector<std::string> list;
  // The first argument has no exact form in the program's text (a lone
  // surrogate, which a file name may hold): it is refused, never routed.
  bool firstInexact = false;
  // The first argument's full path in its plain form (PlainFullPath): a
  // relative one joined to where the process started. Empty when the first
  // argument has none (a device path, which the routing refuses as given).
  // Whether it is routed is decided by the folder it names.
  std::string firstFullPath;
};

// The full path of where a relative path starts ("." the current directory,
// "\" its drive's root, "X:" the current directory of drive X), as the
// process found it at start; nothing when it cannot be had.
using StartOfRelative = std::function<std::optional<std::string>(const std::string& anchor)>;

// The arguments of the wide command line `line`. Only the first is used, so
// only the first is marked inexact: when the program's text cannot hold it,
// or when it is relative and its start cannot be had. Any later argument
// that the text cannot hold is an empty text. A relative first argument
// gets its full path, its start joined with its names (the current
// directory moves to the run directory before it is routed); a full one
// gets its plain form.
Arguments ProgramArguments(std::wstring_view line, const StartOfRelative& start);

}  // namespace app
