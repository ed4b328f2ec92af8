#include "platform/ui/byte_limit_win.h"

#include <commctrl.h>

#include <string>

#include "platform/text/system_text.h"

namespace platform::ui {
namespace {

constexpr UINT_PTR kByteLimitSubclassId = 0x7462;

constexpr UINT_PTR kHideTipTimer = 0x7463;
constexpr UINT kTipShownMilliseconds = 10000;

// What the subclass holds for its box, from LimitStoredBytes to WM_NCDESTROY.
struct Limit {
  size_t bytes;
  std::wstring tipTitle;
  std::wstring tipText;
  HWND balloon = nullptr;  // our own tip, where the box shows none itself
};

TOOLINFOW ToolOf(HWND edit, Limit& limit) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
  tool.hwnd = edit;
  tool.uId = reinterpret_cast<UINT_PTR>(edit);
  tool.lpszText = limit.tipText.data();
  return tool;
}

void HideOwnBalloon(HWND edit, Limit& limit) {
  if (!limit.balloon) return;
  TOOLINFOW tool = ToolOf(edit, limit);
  SendMessageW(limit.balloon, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  KillTimer(edit, kHideTipTimer);
}

// The balloon a box that knows no EM_SHOWBALLOONTIP (Wine's) does not show:
// the same tip, below the box, until the next key, the focus leaving or a
// few seconds passing.
void ShowOwnBalloon(HWND edit, Limit& limit) {
  if (!limit.balloon) {
    limit.balloon = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, edit, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    if (!limit.balloon) return;
    TOOLINFOW tool = ToolOf(edit, limit);
    SendMessageW(limit.balloon, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(limit.balloon, TTM_SETMAXTIPWIDTH, 0, 320);
    SendMessageW(limit.balloon, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(limit.tipTitle.c_str()));
  }
  RECT box{};
  GetWindowRect(edit, &box);
  TOOLINFOW tool = ToolOf(edit, limit);
  SendMessageW(limit.balloon, TTM_TRACKPOSITION, 0, MAKELPARAM((box.left + box.right) / 2, box.bottom));
  SendMessageW(limit.balloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  SetTimer(edit, kHideTipTimer, kTipShownMilliseconds, nullptr);
}

std::wstring TextOf(HWND edit) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Lets the box take the input, then puts the text and selection back if the
// limit is passed. Input that does not lengthen the text stands: a text the
// program set past the limit can still be shortened, and a key that only
// moves the caret is never undone.
// The refusal said where the user looks, as the box says a character it
// refuses; a screen reader reads the tip as it appears.
void ShowRefusal(HWND edit, Limit& limit) {
  if (limit.tipText.empty()) return;
  EDITBALLOONTIP tip{};
  tip.cbStruct = sizeof(tip);
  tip.pszTitle = limit.tipTitle.c_str();
  tip.pszText = limit.tipText.c_str();
  tip.ttiIcon = TTI_INFO;
  if (!SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) ShowOwnBalloon(edit, limit);
}

LRESULT WithinLimit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, Limit& limit) {
  HideOwnBalloon(edit, limit);
  const std::wstring before = TextOf(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
  const size_t after = text::CodePage936Size(TextOf(edit));
  if (after > limit.bytes && after > text::CodePage936Size(before)) {
    SetWindowTextW(edit, before.c_str());
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    MessageBeep(MB_OK);
    ShowRefusal(edit, limit);
  }
  return result;
}

LRESULT CALLBACK ByteLimitProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  Limit* limit = reinterpret_cast<Limit*>(data);
  switch (message) {
    case WM_CHAR:
    case WM_PASTE:
    case EM_REPLACESEL:
    // Wine's box pastes on Shift+Insert itself, without a WM_PASTE.
    case WM_KEYDOWN:
      return WithinLimit(edit, message, wParam, lParam, *limit);
    case WM_KILLFOCUS:
      HideOwnBalloon(edit, *limit);
      break;
    case WM_TIMER:
      if (wParam != kHideTipTimer) break;
      HideOwnBalloon(edit, *limit);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, ByteLimitProc, kByteLimitSubclassId);
      if (limit->balloon) DestroyWindow(limit->balloon);
      delete limit;
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void LimitStoredBytes(HWND edit, int bytes, LimitTip tip) {
  auto* limit = new Limit{static_cast<size_t>(bytes), text::ToWide(tip.title ? tip.title : ""),
                          text::ToWide(tip.text ? tip.text : "")};
  if (!SetWindowSubclass(edit, ByteLimitProc, kByteLimitSubclassId, reinterpret_cast<DWORD_PTR>(limit))) delete limit;
}

}  // namespace platform::ui
