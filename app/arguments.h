// The command line as start-up takes it: the arguments in the program's
// text, and the full path that the first one names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup.h"

namespace app {

// The full path of where a relative path starts ("." the current directory,
// "\" its drive's root, "X:" the current directory of drive X), as the
// process found it at start; nothing when it cannot be had.
using StartOfRelative = std::function<std::optional<std::string>(const std::string& anchor)>;

// The arguments of the wide command line `line`. Only the first is used, so
// only the first is marked inexact: when the program's text cannot hold it,
// or when it is relative and its start cannot be had. Any later argument
// that the text cannot hold is an empty text. A relative first argument
// gets its full path, its start joined with its names; the current
// directory moves to the run directory before it is routed.
Arguments ProgramArguments(std::wstring_view line, const StartOfRelative& start);

}  // namespace app
