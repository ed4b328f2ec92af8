// Paths as Windows hands them over. Windows keeps paths as UTF-16; the
// program works on code page 936 bytes. Every path that comes from outside
// (the module's own, the command line, dropped files, the folder browser) is
// read with the wide function and converted here, strictly: a character
// without an exact form would otherwise arrive as '?', a wildcard that can
// name another folder. No Windows headers: app code includes this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The UTF-16 form of a text of the program, for the wide functions of
// Windows. This and ExactSystemText below are the one conversion between the
// program's text and Windows' own.
std::wstring ToWide(std::string_view text);

// The system code page's bytes of `wide`, or nothing when some character has
// no exact form there (no best fit, no default character, and converting the
// bytes back gives `wide` again). Any length.
std::optional<std::string> ExactSystemText(std::wstring_view wide);

}  // namespace platform
