// A small window with one control of each kind the skin engine colours,
// skin files written by hand (resources/skin_engine/FORMAT.md), and a
// capture of what a window shows on screen. Shared by the engine tests and
// the screenshot demo.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <string>

namespace testing_skin {

// Keys of the skin format.
enum Key : uint16_t {
  kName = 0x0001,
  kWindowBackground = 0x0010,
  kWindowText = 0x0011,
  kDisabledText = 0x0012,
  kBorder = 0x0013,
  kAccent = 0x0014,
  kEditBackground = 0x0020,
  kEditText = 0x0021,
  kButtonFace = 0x0030,
  kButtonHot = 0x0031,
  kButtonPressed = 0x0032,
  kButtonText = 0x0033,
  kButtonBorder = 0x0034,
  // Unlike the colour keys, this one is not filled by Colour(); the scale test writes a two-byte
  // value into entries for it directly.
  kButtonRadius = 0x0035,
  kTabBackground = 0x0040,
};

// Bitwise CRC-32, least significant bit first: it starts from all ones, folds in each byte and
// inverts at the end, so an empty string gives 0. In the inner step, 0u - (crc & 1u) is all ones
// when the low bit is set and zero otherwise, so the polynomial is XORed in without a branch.
inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Appends v little-endian, low byte first: 0x0035 becomes 35 00. Only the low 16 bits are kept, so
// 70000 is written as 4464.
inline void PutU16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// A skin as entries (key -> raw value); Bytes() lays it out as a file.
struct SkinSpec {
  // A map keeps keys sorted, so Bytes() writes entries in ascending key order whatever order they
  // were set in; setting a key twice keeps the last value.
  std::map<uint16_t, std::string> entries;
  unsigned char major = 1;

  // Stores the colour as three raw bytes (red, green, blue) and returns the spec so that calls
  // chain, as in LoudSkin().
  SkinSpec& Colour(uint16_t key, COLORREF c) {
    entries[key] = std::string{static_cast<char>(GetRValue(c)), static_cast<char>(GetGValue(c)),
                               static_cast<char>(GetBValue(c))};
    return *this;
  }
  // Layout: ".SHE", major, a zero byte, the entry count as u16, then for each entry its key and
  // length as u16 followed by the value, and last a CRC-32 of all of that, little-endian. One
  // three-byte colour entry makes 8 + 7 + 4 = 19 bytes.
  std::string Bytes() const {
    std::string out = ".SHE";
    out += static_cast<char>(major);
    out += '\0';
    PutU16(out, static_cast<unsigned>(entries.size()));
    for (const auto& [key, value] : entries) {
      PutU16(out, key);
      PutU16(out, static_cast<unsigned>(value.size()));
      out += value;
    }
    const uint32_t crc = Crc32(out);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((crc >> (8 * i)) & 0xFF);
    return out;
  }
  // at() throws std::out_of_range for a key that was never set. The first three bytes are taken as
  // red, green and blue, the order Colour() writes.
  COLORREF Get(uint16_t key) const {
    const std::string& v = entries.at(key);
    return RGB(static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]), static_cast<unsigned char>(v[2]));
  }
};

// Loud colours that no system colour matches, so every change shows.
inline SkinSpec LoudSkin() {
  SkinSpec s;
  s.Colour(kWindowBackground, RGB(40, 90, 140))
      .Colour(kWindowText, RGB(250, 240, 200))
      .Colour(kDisabledText, RGB(120, 121, 122))
      .Colour(kBorder, RGB(200, 30, 30))
      .Colour(kAccent, RGB(250, 200, 0))
      .Colour(kEditBackground, RGB(20, 20, 60))
      .Colour(kEditText, RGB(220, 250, 220))
      .Colour(kButtonFace, RGB(90, 160, 90))
      .Colour(kButtonHot, RGB(110, 180, 110))
      .Colour(kButtonPressed, RGB(60, 120, 60))
      .Colour(kButtonText, RGB(5, 5, 5))
      .Colour(kButtonBorder, RGB(10, 60, 10))
      .Colour(kTabBackground, RGB(150, 80, 150));
  s.entries[kName] = "Loud";
  return s;
}

// Reads a skin file back into entries (no checks beyond the layout).
inline bool ParseSkinSpec(const std::string& bytes, SkinSpec& out) {
  // Twelve bytes is the smallest file Bytes() can make: the eight-byte header and the four-byte
  // CRC, with no entries.
  if (bytes.size() < 12 || bytes.compare(0, 4, ".SHE") != 0) return false;
  auto u16 = [&bytes](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  // out is reset before reading, so after a false return it holds the entries read up to the
  // failure.
  out = SkinSpec();
  out.major = static_cast<unsigned char>(bytes[4]);
  size_t at = 8;
  for (unsigned i = 0, n = u16(6); i < n; ++i) {
    // bytes.size() - 4 is where the CRC starts, and each entry header and value must end before
    // it. The size is at least 12, so this does not wrap. The CRC itself is never compared.
    if (at + 4 > bytes.size() - 4) return false;
    const unsigned key = u16(at), length = u16(at + 2);
    if (at + 4 + length > bytes.size() - 4) return false;
    out.entries[static_cast<uint16_t>(key)] = bytes.substr(at + 4, length);
    at += 4 + length;
  }
  // The entries must end exactly at the CRC; a count that stops early and leaves bytes over gives
  // false.
  return at == bytes.size() - 4;
}

// What a window shows, copied off its own DC (children included).
class Capture {
 public:
  // The window's DC is blitted into a memory DC holding a 32-bit DIB section. The bits are then
  // copied out, so every GDI object is released before the constructor returns.
  explicit Capture(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    width_ = rc.right;
    height_ = rc.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height makes row 0 the top row, so pixel (x, y) sits at index y * width + x in
    // At().
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
    // The blit must have finished before the section's bits are read.
    GdiFlush();
    pixels_.assign(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + width_ * height_);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(hwnd, screen);
  }
  COLORREF At(POINT p) const {
    // Points outside the capture give CLR_INVALID. No pixel can equal it because RGB() never sets
    // the top byte, so RunOf stops at the edge.
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return CLR_INVALID;
    const uint32_t v = pixels_[static_cast<size_t>(p.y) * width_ + p.x];
    // The section holds 0x00RRGGBB per pixel, while COLORREF is 0x00BBGGRR, so the channels are
    // unpacked and repacked with RGB().
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

 private:
  int width_ = 0, height_ = 0;
  std::basic_string<uint32_t> pixels_;
};

// CLR_INVALID prints as #FFFFFF, the same as white.
inline std::string Hex(COLORREF c) {
  char text[16];
  wsprintfA(text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Dispatches every queued message, sleeps 10 ms and repeats until the time is up, so the body
// always runs at least once. The signed difference keeps the comparison right when GetTickCount
// wraps.
inline void Pump(DWORD milliseconds) {
  const DWORD until = GetTickCount() + milliseconds;
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  } while (static_cast<int>(until - GetTickCount()) > 0);
}

// Paints the frame and every child at once, with erasing, then pumps for 150 ms. Messages posted
// while painting are handled before any capture is taken.
inline void Redraw(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(150);
}

// The grey that the main window gives its prompt boxes itself.
constexpr COLORREF kPromptGrey = RGB(236, 236, 236);
constexpr COLORREF kPromptText = RGB(128, 0, 0);

enum ControlId { kLabel = 101, kEdit, kPrompt, kButton, kCheck, kTab };

// The test window: a frame (system face background) with a label, an edit
// box, a prompt box whose colours the frame answers itself, a push button,
// a check box and a tab control.
class TestFrame {
 public:
  static constexpr int kWidth = 420, kHeight = 300;

  // The children sit at fixed client positions that the tests read pixels from, such as the edit
  // box at 10,40 of 150 x 24. Moving a child breaks those probes.
  TestFrame(const char* className, int x, int y, const char* title = "Skin test") {
    Register(className);
    RECT rc = {0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&rc, kStyle, FALSE, 0);
    hwnd_ = CreateWindowExA(0, className, title, kStyle, x, y, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    auto add = [&](DWORD ex, const char* cls, const char* text, DWORD style, int cx, int cy, int w, int h, int id) {
      HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, cx, cy, w, h, hwnd_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
      SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      return c;
    };
    add(0, "Static", "标签", SS_LEFT, 10, 10, 150, 20, kLabel);
    add(WS_EX_CLIENTEDGE, "Edit", "", ES_AUTOHSCROLL, 10, 40, 150, 24, kEdit);
    add(WS_EX_CLIENTEDGE, "Edit", "", ES_MULTILINE | ES_READONLY, 10, 74, 150, 40, kPrompt);
    add(0, "Button", "确定", BS_PUSHBUTTON, 180, 10, 100, 28, kButton);
    add(0, "Button", "置前", BS_AUTOCHECKBOX, 180, 50, 100, 20, kCheck);
    HWND tab = add(0, WC_TABCONTROLA, "", WS_CLIPSIBLINGS, 10, 130, 400, 160, kTab);
    const char* const tabs[] = {" 加 密 ", " 解 密 ", " 关 于.. "};
    for (int i = 0; i < 3; ++i) {
      TCITEMA item = {};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(tabs[i]);
      SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
  }
  ~TestFrame() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  TestFrame(const TestFrame&) = delete;
  TestFrame& operator=(const TestFrame&) = delete;

  HWND hwnd() const { return hwnd_; }
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }

  void Show() {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    Redraw(hwnd_);
  }

  // Points that show one colour each, in client coordinates of the frame.
  struct Probes {
    POINT background, label, edit, prompt, buttonFace, checkSquare, tabPage, otherTab;
  };
  // The second tab's rectangle comes in the tab control's coordinates, so it is shifted by the
  // control's position (10, 130) and moved 3 pixels in from its lower-left corner. An item with
  // left 60 and bottom 20 gives (73, 147).
  Probes Points() const {
    Probes p;
    p.background = {400, 60};
    p.label = {150, 20};     // right of the label's short text
    p.edit = {120, 52};
    p.prompt = {120, 94};
    p.buttonFace = {186, 16};  // left of the centred caption
    p.checkSquare = {186, 60};
    p.tabPage = {200, 260};
    RECT item = {};
    SendMessageA(Control(kTab), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    p.otherTab = {10 + item.left + 3, 130 + item.bottom - 3};
    return p;
  }

 private:
  // The same style goes to AdjustWindowRectEx and CreateWindowExA, so the client area comes out
  // kWidth x kHeight.
  static constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

  // Only the prompt box gets the grey brush and kPromptText; its read-only edit asks the parent
  // with WM_CTLCOLORSTATIC. The brush is made on first use and kept afterwards. Every other
  // message goes to DefWindowProcA.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lp)) == kPrompt) {
      static HBRUSH grey = CreateSolidBrush(kPromptGrey);
      SetBkColor(reinterpret_cast<HDC>(wp), kPromptGrey);
      SetTextColor(reinterpret_cast<HDC>(wp), kPromptText);
      return reinterpret_cast<LRESULT>(grey);
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }

  // When a class of this name already exists in the module, its first registration stands, so
  // several frames can share one class name.
  static void Register(const char* className) {
    WNDCLASSA wc = {};
    if (GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) return;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
  }

  HWND hwnd_ = nullptr;
};

}  // namespace testing_skin
