#include "app/command_line.h"

namespace app {
namespace {

bool IsSeparator(unsigned c) { return c >= 0x01 && c <= 0x20; }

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
    while (i < n && Unit(line[i]) != ' ') ++i;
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
    } else if (IsSeparator(c)) {
      ++i;
    } else {
      String arg;
      while (i < n) {
        const unsigned d = Unit(line[i]);
        if (d == '"' || IsSeparator(d)) break;
        arg.push_back(line[i++]);
      }
      args.push_back(std::move(arg));
    }
  }
  return args;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) { return Split(line); }

std::vector<std::wstring> SplitWideCommandLine(std::wstring_view line) { return Split(line); }

ModulePath SplitModulePath(std::string_view path) {
  const size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

}  // namespace app
