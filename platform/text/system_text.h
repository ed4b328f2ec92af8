// The program's text and Windows' own. Inside, every text is UTF-8 in a
// std::string (docs/text.md); Windows takes and gives UTF-16. This is the one
// conversion between them, and the one to the bytes stored on disk. No
// Windows headers: app code includes this.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The UTF-16 form of a text of the program, for the wide functions of
// Windows.
std::wstring ToWide(std::string_view text);

// The program's text of a UTF-16 text from Windows, or nothing when it is no
// valid UTF-16 (a lone surrogate, which a file name may hold): such a text
// cannot be named again exactly. Any length.
[[nodiscard]] std::optional<std::string> FromWide(std::wstring_view wide);

// The code page 936 bytes of a text of the program, as a Chinese Windows
// stores them (mm.dat, the settings file), or nothing when some character
// has no exact form there. Code page 936 is named, not taken from the
// system: the stored bytes are the same on every system.
[[nodiscard]] std::optional<std::string> ToCodePage936(std::string_view text);

// The number of bytes a text from Windows takes in code page 936 as an ANSI
// edit box on a Chinese system counts them: a character the code page lacks
// (or a lone surrogate) is the one byte '?' it would become there.
size_t CodePage936Size(std::wstring_view wide);

// The program's text of code page 936 bytes, or nothing when the bytes are
// not code page 936 text.
[[nodiscard]] std::optional<std::string> FromCodePage936(std::string_view bytes);

// The system code page's bytes of a text of the program, exactly, or
// nothing: only for an outside library that takes nothing else.
[[nodiscard]] std::optional<std::string> ToSystemCodePage(std::string_view text);

}  // namespace platform::text
