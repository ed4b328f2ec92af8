// Helpers for the program's texts (UTF-8) and for the code page 936 bytes it
// stores. No Windows headers: this file is also built natively for the
// fuzzers and sanitizers.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::text {

// Code page 936's lead bytes are 0x81-0xFE (the stored bytes: mm.dat and the
// settings file). 0x80 (the euro sign) and 0xFF
// stand alone: taking them for lead bytes would swallow the dot, quote or
// backslash after them. The system answers the same (IsDBCSLeadByteEx on
// 936); the rule is written out so that this file stays free of Windows.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Equality of two texts as zero-terminated byte strings: the comparison stops
// at the first zero byte, like strcmp, and is case-sensitive.
inline bool Equal(std::string_view a, std::string_view b) {
  const size_t za = a.find('\0');
  const size_t zb = b.find('\0');
  return a.substr(0, za) == b.substr(0, zb);
}

// Joins texts in order; no separator is added.
inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  size_t n = 0;
  for (auto p : parts) n += p.size();
  out.reserve(n);
  for (auto p : parts) out.append(p.data(), p.size());
  return out;
}

// The program's text is UTF-8: no byte of a character of several bytes is
// ASCII, so a plain search finds the dot, backslash or quote it looks for.
inline bool HasDot(std::string_view s) { return s.find('.') != std::string_view::npos; }

}  // namespace platform::text
