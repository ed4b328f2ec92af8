// The window toolkit over USER32 and the common controls: FormWindow's
// surface. Every control of a form is a child of the tab control, placed
// relative to its top-left corner; the tab control passes its children's
// notifications up to the main window. Building, placement, painting, paging
// and the window procedures are in the form_*_win.cpp files beside this one.
#include "platform/ui/window.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <type_traits>

#include "platform/text/system_text.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {

static_assert(std::is_same_v<HWND, base::WindowHandle>, "an HWND is the declared handle type");

FormWindow::Impl::Impl(const form::Window& f, WindowEvents e)
    : form(f), events(std::move(e)), fonts(base::dpi::kBase) {}

FormWindow::Impl::~Impl() {
  if (hwnd) DestroyWindow(hwnd);
}

int FormWindow::Impl::IndexOf(const char* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < form.controlCount; ++i)
    if (std::strcmp(form.controls[i].name, name) == 0) return static_cast<int>(i);
  return -1;
}

int FormWindow::Impl::IndexOf(HWND child) const {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i] && controls[i] == child) return static_cast<int>(i);
  return -1;
}

HWND FormWindow::Impl::Handle(const char* name) {
  if (!name) return hwnd;
  const int i = IndexOf(name);
  if (i >= 0) {
    // A page that cannot be made keeps none of its controls: they answer
    // nullptr, as every caller expects, and the page is told of when shown.
    if (!pagesFailed[form.controls[i].tab]) (void)MakePage(form.controls[i].tab);
    return controls[i];
  }
  return tab && form.tabName && std::strcmp(name, form.tabName) == 0 ? tab : nullptr;
}

// The subclass that draws the transparent labels goes on top of whatever
// subclassed the tab control since (a skin may paint it itself).
void FormWindow::Impl::AttachTabPainter() {
  RemoveWindowSubclass(tab, TabProc, kTabSubclassId);
  SetWindowSubclass(tab, TabProc, kTabSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

FormWindow::FormWindow(const form::Window& f, WindowEvents events)
    : impl_(std::make_unique<Impl>(f, std::move(events))) {}

FormWindow::~FormWindow() = default;

bool FormWindow::Load(bool show, const std::function<bool()>& created) {
  if (!impl_->Create()) {
    Destroy();
    return false;
  }
  const std::function<bool()>& onCreated = created ? created : impl_->events.created;
  if (onCreated && !onCreated()) {
    Destroy();
    return false;
  }
  // A skin attached by the created handler may paint the tab control itself;
  // our subclass goes back on top so that the labels' captions still follow.
  if (impl_->tab) {
    impl_->AttachTabPainter();
    InvalidateRect(impl_->tab, nullptr, TRUE);
  }
  if (show && impl_->hwnd) {
    ShowWindow(impl_->hwnd, SW_SHOW);
    UpdateWindow(impl_->hwnd);
  }
  return impl_->hwnd != nullptr;
}

// Ahead of need, while the window waits: a page that cannot be made now is
// tried again, and told of, when it is shown.
void FormWindow::MakePage(int tab) { (void)impl_->MakePage(tab); }

bool FormWindow::TabMade(int tab) { return PageMade(tab); }

bool FormWindow::PageMade(int tab) const {
  return tab >= 0 && static_cast<size_t>(tab) < impl_->pagesMade.size() && impl_->pagesMade[tab];
}

void FormWindow::Destroy() {
  if (impl_->hwnd) DestroyWindow(impl_->hwnd);
  impl_->hwnd = nullptr;
}

namespace {

// Where the first surrogate without its partner stands, or the length.
size_t FirstLoneSurrogate(std::wstring_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return i;
    }
  }
  return s.size();
}

}  // namespace

std::string FormWindow::Text(ui::Name control) {
  HWND w = impl_->Handle(control);
  if (!w) return std::string();
  const int n = GetWindowTextLengthW(w);
  if (n <= 0) return std::string();
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(w, &s[0], n + 1);
  s.resize(got > 0 ? static_cast<size_t>(got) : 0);
  // A lone surrogate (half an emoji) cannot be held: the text reads as typed
  // up to it.
  if (std::optional<std::string> text = text::FromWide(s)) return *text;
  return text::FromWide(s.substr(0, FirstLoneSurrogate(s))).value_or(std::string());
}

void FormWindow::SetText(ui::Name control, const std::string& value) {
  if (HWND w = impl_->Handle(control)) SetWindowTextW(w, text::ToWide(value).c_str());
}

bool FormWindow::Checked(ui::Name control) {
  HWND w = impl_->Handle(control);
  return w && SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormWindow::SetChecked(ui::Name control, bool checked) {
  // BM_SETCHECK sends no BN_CLICKED, so no clicked handler runs.
  if (HWND w = impl_->Handle(control)) SendMessageW(w, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int FormWindow::CurrentTab() {
  return impl_->tab ? static_cast<int>(SendMessageW(impl_->tab, TCM_GETCURSEL, 0, 0)) : 0;
}

void FormWindow::SetCurrentTab(int index) {
  if (!impl_->tab) return;
  const int last = impl_->form.tabCount - 1;
  index = index < 0 ? 0 : (index > last ? last : index);
  SendMessageW(impl_->tab, TCM_SETCURSEL, index, 0);  // sends no TCN_SELCHANGE
  impl_->ShowPage(index);
}

void FormWindow::SetAlwaysOnTop(bool on) {
  if (impl_->hwnd)
    SetWindowPos(impl_->hwnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FormWindow::SetFocus(ui::Name control) {
  HWND w = impl_->Handle(control);
  if (!w) return;
  if (w != impl_->hwnd) impl_->savedFocus = w;
  else impl_->savedFocus = nullptr;
  ::SetFocus(w);
}

base::WindowHandle FormWindow::WindowHandle(ui::Name control) { return impl_->Handle(control); }

void FormWindow::Close() {
  if (impl_->hwnd) PostMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
}

void SendLabelFeedback(base::WindowHandle label, intptr_t first, intptr_t second) {
  SendMessageW(label, base::kLabelFeedbackMessage, static_cast<WPARAM>(first), second);
}

void QuitMessageLoop(int code) { PostQuitMessage(code); }

int RunMessageLoop(base::WindowHandle dialog) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (dialog && IsWindow(dialog) && (TranslateTabKey(dialog, msg) || IsDialogMessageW(dialog, &msg))) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace platform::ui
