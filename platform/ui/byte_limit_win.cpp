#include "platform/ui/byte_limit_win.h"

#include <commctrl.h>

#include <string>

#include "platform/text/system_text.h"

namespace platform::ui {
namespace {

constexpr UINT_PTR kByteLimitSubclassId = 0x7462;

std::wstring TextOf(HWND edit) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Lets the box take the input, then puts the text and selection back if the
// limit is passed. Input that does not lengthen the text stands: a text the
// program set past the limit can still be shortened, and a key that only
// moves the caret is never undone.
LRESULT WithinLimit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, size_t limit) {
  const std::wstring before = TextOf(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
  const size_t after = text::CodePage936Size(TextOf(edit));
  if (after > limit && after > text::CodePage936Size(before)) {
    SetWindowTextW(edit, before.c_str());
    SendMessageW(edit, EM_SETSEL, start, end);
    MessageBeep(MB_OK);
  }
  return result;
}

LRESULT CALLBACK ByteLimitProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR limit) {
  switch (message) {
    case WM_CHAR:
    case WM_PASTE:
    case EM_REPLACESEL:
    // Wine's box pastes on Shift+Insert itself, without a WM_PASTE.
    case WM_KEYDOWN:
      return WithinLimit(edit, message, wParam, lParam, static_cast<size_t>(limit));
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, ByteLimitProc, kByteLimitSubclassId);
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void LimitStoredBytes(HWND edit, int bytes) {
  SetWindowSubclass(edit, ByteLimitProc, kByteLimitSubclassId, static_cast<DWORD_PTR>(bytes));
}

}  // namespace platform::ui
