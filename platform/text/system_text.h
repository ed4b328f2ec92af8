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

// The code page 936 bytes of a text of the program, as a Chinese Windows
// stores them (mm.dat, the settings file), or nothing when some character
// has no exact form there. Code page 936 is named, not taken from the
// system: the stored bytes are the same on every system.
std::optional<std::string> ToCodePage936(std::string_view text);

// The program's text of code page 936 bytes, or nothing when the bytes are
// not code page 936 text or the program's text cannot hold it exactly.
std::optional<std::string> FromCodePage936(std::string_view bytes);

// Shown (warning icon) when a folder handed over is refused for that reason.
constexpr char kInexactPathMessage[] = "路径中含有系统编码无法表示的字符,请重命名后再试";
constexpr char kInexactPathTitle[] = "提示";

}  // namespace platform
