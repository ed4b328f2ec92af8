// Another program that puts a text on the clipboard, as a password manager
// or an editor does before the user pastes: the UTF-8 bytes given in hex,
// control bytes included, as Unicode text. Exits 0 once the clipboard
// holds it.
//   clip_text HEX
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 || std::strlen(argv[1]) % 2 != 0) return 2;
  std::string bytes;
  for (const char* p = argv[1]; *p; p += 2) {
    const char pair[3] = {p[0], p[1], 0};
    bytes += static_cast<char>(std::strtoul(pair, nullptr, 16));
  }
  const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t));
  if (!memory) return 1;
  auto* text = static_cast<wchar_t*>(GlobalLock(memory));
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text, n);
  text[n] = L'\0';
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) return 1;
  EmptyClipboard();
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return set ? 0 : 1;
}
