/*
 * Splits the wide command line and converts each argument to the program's text. Only the first
 * goes on to a full path: anchored to where it starts when it is relative, and given its plain
 * form when it is full.
 */
#include "app/arguments.h"

#include "app/command_line.h"
#include "platform/text/system_text.h"

namespace app {

Arguments ProgramArguments(std::wstring_view line, const StartOfRelative& start) {
  const std::vector<std::wstring> wide = SplitWideCommandLine(line);
  Arguments arguments;
  for (const std::wstring& each : wide)
    arguments.list.push_back(platform::text::FromWide(each).value_or(std::string()));
  if (wide.empty()) return arguments;
  // Converted once more because a failed conversion left an empty text in the list, which cannot
  // be told from an empty quoted argument.
  arguments.firstInexact = !platform::text::FromWide(wide.front());
  if (arguments.firstInexact) return arguments;
  const std::optional<RelativePath> relative = SplitRelativePath(arguments.front());
  if (!relative) {
    // Refused by the routing when it names no drive or share.
    arguments.firstFullPath = PlainFullPath(arguments.front()).value_or(std::string());
    return arguments;
  }
  const std::optional<std::string> base = start(relative->anchor);
  if (!base) {
    arguments.firstInexact = true;
    return arguments;
  }
  arguments.firstFullPath = JoinPath(*base, relative->rest);
  return arguments;
}

}  // namespace app
