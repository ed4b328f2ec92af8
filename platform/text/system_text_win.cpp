#include "platform/text/system_text.h"

#include <windows.h>

namespace platform::text {
namespace {

constexpr UINT kStoredCodePage = 936;

// UTF-16 of `bytes` in `codePage`; nothing when some bytes are no character
// there (with MB_ERR_INVALID_CHARS; without it they become U+FFFD). The empty
// text converts to itself.
std::optional<std::wstring> WideOf(UINT codePage, std::string_view bytes, DWORD flags = MB_ERR_INVALID_CHARS) {
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > 0x7FFFFFFF) return std::nullopt;
  const int n = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(codePage, flags, bytes.data(), n, nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(units), L'\0');
  if (MultiByteToWideChar(codePage, flags, bytes.data(), n, &wide[0], units) != units) return std::nullopt;
  return wide;
}

// The bytes of `wide` in `codePage`, or nothing when some character has no
// exact form there: UTF-8 refuses a lone surrogate (WC_ERR_INVALID_CHARS);
// a code page takes no best fit and no default character. Converting the
// bytes back must give `wide` again.
std::optional<std::string> ExactBytes(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (wide.size() > 0x7FFFFFFF / 4) return std::nullopt;
  const int units = static_cast<int>(wide.size());
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* const defaulted = utf8 ? nullptr : &usedDefault;
  const int n = WideCharToMultiByte(codePage, flags, wide.data(), units, nullptr, 0, nullptr, defaulted);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(n), '\0');
  if (WideCharToMultiByte(codePage, flags, wide.data(), units, &bytes[0], n, nullptr, defaulted) != n ||
      usedDefault)
    return std::nullopt;
  const std::optional<std::wstring> again = WideOf(codePage, bytes);
  if (!again || std::wstring_view(*again) != wide) return std::nullopt;
  return bytes;
}

}  // namespace

std::wstring ToWide(std::string_view text) { return WideOf(CP_UTF8, text, 0).value_or(std::wstring()); }

std::optional<std::string> FromWide(std::wstring_view wide) { return ExactBytes(CP_UTF8, wide); }

std::optional<std::string> ToCodePage936(std::string_view text) {
  const std::optional<std::wstring> wide = WideOf(CP_UTF8, text);
  if (!wide) return std::nullopt;
  return ExactBytes(kStoredCodePage, *wide);
}

size_t CodePage936Size(std::wstring_view wide) {
  if (wide.empty()) return 0;
  // No text of Windows is this long; it would be past any limit anyway.
  if (wide.size() > 0x7FFFFFFF / 2) return wide.size();
  const int n = WideCharToMultiByte(kStoredCodePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  return n > 0 ? static_cast<size_t>(n) : wide.size();
}

std::optional<std::string> FromCodePage936(std::string_view bytes) {
  const std::optional<std::wstring> wide = WideOf(kStoredCodePage, bytes);
  if (!wide) return std::nullopt;
  return FromWide(*wide);
}

std::optional<std::string> ToSystemCodePage(std::string_view text) {
  const std::optional<std::wstring> wide = WideOf(CP_UTF8, text);
  if (!wide) return std::nullopt;
  return ExactBytes(CP_ACP, *wide);
}

}  // namespace platform::text
