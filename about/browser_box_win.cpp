// The about tab's HTML browser box: a window of its own that holds the
// WebBrowser control (web_host_win.cpp) and hands every address to it. A SWF
// address needs a Flash player inside the control; where none is registered,
// or the control cannot be created at all, the box draws the movie's scene
// itself (movie_view_win.cpp), so that the about tab still shows it.
#include "about/browser_box.h"

#include <windows.h>

#include <string>

#include "about/movie_view_win.h"
#include "about/web_host_win.h"
#include "platform/text/system_text.h"

namespace about {
namespace {

using platform::base::WindowHandle;
using platform::text::ToWide;

constexpr wchar_t kClassName[] = L"TalvenorBrowserBox";
// The WebBrowser control's libraries take longer to load than the rest of the
// window takes to build: the control is made once the message loop runs. The
// box posts this to itself only, so the number is the box class's own; it
// stays in the range platform/base/window_messages.h leaves to the parts
// above it.
constexpr UINT kCreateControl = 0x8000 + 0x42;

// A mouse message's client coordinates, signed as GET_X_LPARAM gives them.
int MouseX(LPARAM lp) { return static_cast<short>(LOWORD(lp)); }
int MouseY(LPARAM lp) { return static_cast<short>(HIWORD(lp)); }

bool IsSwfAddress(const std::string& address) {
  if (address.size() < 4) return false;
  std::string tail = address.substr(address.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".swf";
}

struct Box {
  explicit Box(HWND h) : hwnd(h), view(h) {}
  HWND hwnd;
  HWND site = nullptr;  // the control's parent; hidden while the box draws the scene
  std::string address;
  bool controlTried = false;
  WebHost web;
  MovieView view;
};

// The box object is kept in the class's extra bytes, which only we know of;
// GWLP_USERDATA is open to anyone who subclasses the window.
Box* BoxOf(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongPtrW(hwnd, 0)); }

// The box behind a handle given from outside, which may name any window (or
// none): another class's extra bytes are no Box.
Box* BoxBehind(HWND hwnd) {
  wchar_t name[sizeof kClassName / sizeof kClassName[0] + 1] = {};
  if (!hwnd || !GetClassNameW(hwnd, name, static_cast<int>(sizeof name / sizeof name[0]))) return nullptr;
  return lstrcmpW(name, kClassName) == 0 ? BoxOf(hwnd) : nullptr;
}

void Layout(Box& box) {
  RECT r = {};
  GetClientRect(box.hwnd, &r);
  MoveWindow(box.site, 0, 0, r.right, r.bottom, TRUE);
  box.web.Fit(r);
}

void OnCreate(Box& box) {
  box.site = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, box.hwnd,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  Layout(box);
  PostMessageW(box.hwnd, kCreateControl, 0, 0);
}

// Shows the address: in the control, or as the movie's scene drawn here.
void Present(Box& box) {
  // Decided before navigating: the control's BeforeNavigate2 reads it.
  const bool drawsScene =
      IsSwfAddress(box.address) && !(box.web.HostsControl() && FlashPlayerRegistered());
  box.view.SetShown(drawsScene);
  box.web.CancelNavigations(drawsScene);
  ShowWindow(box.site, drawsScene || !box.web.HostsControl() ? SW_HIDE : SW_SHOW);
  InvalidateRect(box.hwnd, nullptr, FALSE);
  if (!drawsScene) box.view.StopAnimation();
  box.web.Navigate(box.address);
}

void CreateControl(Box& box) {
  if (box.controlTried) return;
  box.controlTried = true;
  box.web.Create(box.site);
  Layout(box);
  if (!box.address.empty()) Present(box);
}

void OnPaint(Box& box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(box.hwnd, &ps);
  box.view.Paint(dc);
  EndPaint(box.hwnd, &ps);
  box.view.StartAnimation();
}

LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Box* box = BoxOf(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new Box(hwnd)));
      break;
    case WM_CREATE:
      OnCreate(*box);
      return 0;
    case kCreateControl:
      CreateControl(*box);
      return 0;
    case WM_SIZE:
      if (box) Layout(*box);
      break;
    case WM_ERASEBKGND:
      return 1;  // all painted in WM_PAINT
    case WM_PAINT:
      OnPaint(*box);
      return 0;
    case WM_PRINTCLIENT:
      box->view.Paint(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_SHOWWINDOW:
      // Shown on screen before the posted message came (not merely created
      // visible inside a window that is not shown yet).
      if (box && wp && IsWindowVisible(GetParent(hwnd))) CreateControl(*box);
      if (box && !wp) {
        box->view.StopAnimation();
        box->view.PointerLeft();
      }
      break;
    case WM_MOUSEMOVE:
      box->view.PointerMoved(MouseX(lp), MouseY(lp));
      return 0;
    case WM_MOUSELEAVE:
      box->view.PointerLeft();
      return 0;
    case WM_TIMER:
      if (box->view.OnTimer(wp)) return 0;
      break;
    case WM_DESTROY:
      box->view.StopAnimation();
      box->web.Destroy();
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, 0, 0);
      delete box;
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

bool RegisterBoxClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BoxProc;
    wc.cbWndExtra = sizeof(Box*);  // NOLINT(bugprone-sizeof-expression): the extra bytes hold the pointer
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

WindowHandle CreateBrowserBox(WindowHandle parent, int x, int y, int width, int height, int id) {
  if (!RegisterBoxClass()) return nullptr;
  return CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

void SetBrowserBoxAddress(WindowHandle handle, const std::string& address) {
  Box* box = BoxBehind(handle);
  if (!box) return;
  box->address = address;
  // The box's text is its address, for whoever reads windows from outside
  // (a screen reader, a spy tool).
  SetWindowTextW(box->hwnd, ToWide(address).c_str());
  // Before the control exists the scene is the stand-in; the choice is made
  // again, and the address navigated to, once it does.
  Present(*box);
}

}  // namespace about
