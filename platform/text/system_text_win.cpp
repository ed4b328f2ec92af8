#include "platform/text/system_text.h"

#include <windows.h>

namespace platform {

std::wstring ToWide(std::string_view text) {
  if (text.empty() || text.size() > 0x7FFFFFFF) return std::wstring();
  const int bytes = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, &wide[0], n);
  return wide;
}

std::optional<std::string> ExactSystemText(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  if (wide.size() > 0x7FFFFFFF / 2) return std::nullopt;
  const int units = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr,
                                    &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<size_t>(n), '\0');
  usedDefault = FALSE;
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, &bytes[0], n, nullptr,
                          &usedDefault) != n ||
      usedDefault)
    return std::nullopt;
  // The flags catch most losses; the way back catches the rest (a lone
  // surrogate, a character the table maps one way only).
  const int back = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), n, nullptr, 0);
  if (back != units) return std::nullopt;
  std::wstring again(static_cast<size_t>(back), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), n, &again[0], back);
  if (std::wstring_view(again) != wide) return std::nullopt;
  return bytes;
}

}  // namespace platform
