// A real edit box held to 15 code page 936 bytes, fed the way a user pastes:
// WM_PASTE (the context menu's Paste, and Ctrl+V through it) and the
// Shift+Insert key, with real text on the clipboard.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/byte_limit_win.h"
#include "support/shown_tip.h"

namespace {

constexpr int kLimit = 15;

bool PutOnClipboard(const std::wstring& text) {
  const size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  memcpy(GlobalLock(memory), text.c_str(), size);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!put) GlobalFree(memory);
  CloseClipboard();
  return put;
}

std::wstring TextOf(HWND edit) {
  wchar_t buffer[256] = {};
  GetWindowTextW(edit, buffer, 256);
  return buffer;
}

// Shift+Insert as the box receives it: the key down with Shift held in the
// thread's key state, which is where the box looks for it.
void ShiftInsert(HWND edit) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE shift = keys[VK_SHIFT];
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(edit, WM_KEYDOWN, VK_INSERT, 0x01520001);
  SendMessageW(edit, WM_KEYUP, VK_INSERT, 0xC1520001);
  keys[VK_SHIFT] = shift;
  SetKeyboardState(keys);
}

void Paste(HWND edit) { SendMessageW(edit, WM_PASTE, 0, 0); }
void CtrlV(HWND edit) { SendMessageW(edit, WM_CHAR, 0x16, 0x002F0001); }

constexpr char kTipTitle[] = "密码最多 15 个字节";
constexpr char kTipText[] = "超出的输入未被接受";

// The balloon tips the box is asked to show, as the box receives them.
std::vector<std::wstring> g_tips;
LRESULT CALLBACK TipSpy(HWND w, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == EM_SHOWBALLOONTIP) g_tips.push_back(reinterpret_cast<const EDITBALLOONTIP*>(lParam)->pszText);
  return DefSubclassProc(w, message, wParam, lParam);
}

struct LimitedBox : ::testing::Test {
  HWND edit = nullptr;
  void SetUp() override {
    edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 24, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    platform::ui::LimitStoredBytes(edit, kLimit, {kTipTitle, kTipText});
    SetWindowSubclass(edit, TipSpy, 1, 0);
    g_tips.clear();
    SetFocus(edit);
  }
  void TearDown() override {
    RemoveWindowSubclass(edit, TipSpy, 1);
    DestroyWindow(edit);
  }
};

TEST_F(LimitedBox, PastedTextPastTheLimitLeavesTheBoxAsItWas) {
  const std::wstring seven(7, L'\x5BC6');  // 密: two bytes each
  const std::wstring eight(8, L'\x5BC6');
  const struct {
    const char* label;
    void (*paste)(HWND);
    std::wstring before;
    bool selected;  // the whole text before, else the caret at its end
    std::wstring clip;
    std::wstring after;
  } rows[] = {
      {"Paste, 16 bytes", Paste, L"", false, eight, L""},
      {"Paste, 14 bytes", Paste, L"", false, seven, seven},
      {"Paste, 14 bytes after 2", Paste, L"ab", false, seven, L"ab"},
      {"Paste, 14 bytes over 2 selected", Paste, L"ab", true, seven, seven},
      {"Shift+Insert, 16 bytes", ShiftInsert, L"", false, eight, L""},
      {"Shift+Insert, 14 bytes", ShiftInsert, L"", false, seven, seven},
      {"Shift+Insert, 16 bytes after 1", ShiftInsert, L"a", false, eight, L"a"},
      {"Shift+Insert, 14 bytes after 1: 15", ShiftInsert, L"a", false, seven, L"a" + seven},
      {"Ctrl+V, 16 bytes", CtrlV, L"", false, eight, L""},
      {"Ctrl+V, 14 bytes", CtrlV, L"", false, seven, seven},
  };
  for (const auto& row : rows) {
    SetWindowTextW(edit, row.before.c_str());
    const WPARAM end = row.before.size();
    SendMessageW(edit, EM_SETSEL, row.selected ? 0 : end, static_cast<LPARAM>(end));
    ASSERT_TRUE(PutOnClipboard(row.clip)) << row.label;
    row.paste(edit);
    EXPECT_EQ(TextOf(edit), row.after) << row.label;
    // A refused paste leaves the caret or the selection where it was; a
    // taken one puts the caret after the pasted text, at the end here.
    DWORD start = 0, stop = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&stop));
    const bool refused = row.after == row.before;
    const DWORD caret = static_cast<DWORD>(refused ? end : row.after.size());
    EXPECT_EQ(start, refused && row.selected ? 0u : caret) << row.label;
    EXPECT_EQ(stop, caret) << row.label;
  }
}

// Only input that lengthens the text past the limit is undone: a text the
// program set past it can still be shortened, and the caret moved in it.
TEST_F(LimitedBox, TheProgramsOwnLongTextCanBeShortened) {
  SetWindowTextW(edit, std::wstring(8, L'\x5BC6').c_str());
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_END, 0x014F0001);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 8u) << "End moves the caret";
  SendMessageW(edit, WM_CHAR, VK_BACK, 0x000E0001);
  EXPECT_EQ(TextOf(edit), std::wstring(7, L'\x5BC6')) << "Backspace";
}

}  // namespace

namespace {

std::wstring AccessibleName(HWND w) {
  IAccessible* acc = nullptr;
  if (FAILED(AccessibleObjectFromWindow(w, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&acc))) || !acc)
    return L"(no object)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring result = L"(no name)";
  if (acc->get_accName(self, &name) == S_OK && name) result.assign(name, SysStringLen(name));
  SysFreeString(name);
  acc->Release();
  return result;
}

// Each refused input is said once at the box, in a balloon naming the limit;
// a taken one says nothing.
TEST_F(LimitedBox, EachRefusalIsSaidInABalloonTip) {
  const std::wstring tip = L"\x8D85\x51FA\x7684\x8F93\x5165\x672A\x88AB\x63A5\x53D7";  // kTipText
  const struct {
    const char* label;
    std::wstring before;
    void (*input)(HWND);
    std::wstring clip;
    size_t tips;
  } rows[] = {
      {"8 Chinese characters pasted", L"", Paste, std::wstring(8, L'\x5BC6'), 1},
      {"7 of them pasted", L"", Paste, std::wstring(7, L'\x5BC6'), 0},
      {"Shift+Insert past the limit", L"a", ShiftInsert, std::wstring(8, L'\x5BC6'), 1},
      {"a sixteenth letter typed", std::wstring(15, L'a'),
       [](HWND e) { SendMessageW(e, WM_CHAR, 'b', 0x00300001); }, L"x", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    SetWindowTextW(edit, row.before.c_str());
    SendMessageW(edit, EM_SETSEL, row.before.size(), static_cast<LPARAM>(row.before.size()));
    ASSERT_TRUE(PutOnClipboard(row.clip));
    g_tips.clear();
    row.input(edit);
    EXPECT_EQ(TextOf(edit), row.tips ? row.before : row.before + row.clip);
    ASSERT_EQ(g_tips.size(), row.tips);
    if (row.tips) {
      EXPECT_EQ(g_tips[0], tip);
    }
  }
  // The tip is a window a screen reader finds and reads as it appears.
  SetWindowTextW(edit, L"");
  ASSERT_TRUE(PutOnClipboard(std::wstring(8, L'\x5BC6')));
  Paste(edit);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  HWND shown = support::ShownTip();
  ASSERT_NE(shown, nullptr) << "no balloon tip on screen";
  wchar_t text[128] = {};
  GetWindowTextW(shown, text, 128);
  EXPECT_EQ(std::wstring(text), tip);
  EXPECT_NE(AccessibleName(shown).find(tip), std::wstring::npos) << "a screen reader reads it";
}

}  // namespace
