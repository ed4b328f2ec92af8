#include "settings/menu_text.h"

#include "platform/text/text.h"

namespace settings {

std::string CollapseDoubledBackslashes(std::string_view text, size_t keep) {
  if (keep > text.size()) keep = text.size();
  std::string out(text.substr(0, keep));
  out.reserve(text.size());
  for (size_t i = keep; i < text.size(); ++i) {
    const char c = text[i];
    out += c;
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\\') ++i;
  }
  return out;
}

std::string MenuCommandText(std::string_view runDirectory, std::string_view executableName) {
  const std::string joined =
      platform::text::Join({"\"", runDirectory, "\\", executableName, "\" \"%1\""});
  const bool network = runDirectory.substr(0, 2) == "\\\\";
  // The opening quote, and for a network path the two backslashes after it.
  return CollapseDoubledBackslashes(joined, network ? 3 : 1);
}

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The text between the command's opening quote and the next; nothing when
// it does not start with a quoted text.
std::string_view QuotedProgram(std::string_view command) {
  if (command.size() < 2 || command[0] != '"') return {};
  const size_t close = command.find('"', 1);
  return close == std::string_view::npos ? std::string_view() : command.substr(1, close - 1);
}

}  // namespace

bool CommandNamesProgram(std::string_view command, std::string_view runDirectory, std::string_view executableName) {
  if (executableName.empty()) return false;
  const std::string ours = MenuCommandText(runDirectory, executableName);
  const std::string_view program = QuotedProgram(command);
  return !program.empty() && SameName(program, QuotedProgram(ours));
}

}  // namespace settings
