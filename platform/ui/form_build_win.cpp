// Building the window and its controls from the form table.
#include <windows.h>
#include <commctrl.h>

#include "platform/base/dpi_win.h"
#include "platform/ui/control_kinds_win.h"
#include "platform/text/system_text.h"
#include "platform/ui/form_window_win.h"

namespace platform::ui {
namespace {

// The same name finds an earlier registration in RegisterMainClass and names the window
// CreateMainWindow makes, so both calls must keep using this one constant.
const wchar_t kMainClass[] = L"TalvenorMainWindow";

// Loads icon resource 1 at the size the two system metrics give; the handle may be null, and
// CreateMainWindow sends WM_SETICON only for a non-null one.
HICON ProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), 0));
}

// The main window's class, registered once; false when it cannot be.
bool RegisterMainClass(HINSTANCE instance, WNDCLASSEXW& wc) {
  wc.cbSize = sizeof(wc);
  // When the class is already registered, wc is filled from that registration, so a second window
  // still gets its icons for WM_SETICON without loading them again.
  if (GetClassInfoExW(instance, kMainClass, &wc)) return true;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = FormWindow::Impl::MainProc;
  // One Impl pointer's worth of extra bytes: MainProc writes the object there at WM_NCCREATE and
  // reads it at offset 0 for every message.
  wc.cbWndExtra = sizeof(FormWindow::Impl*);
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kMainClass;
  wc.hIcon = ProgramIcon(instance, SM_CXICON, SM_CYICON);
  wc.hIconSm = ProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

// The order matters: the tab control is a child of the main window, and it is sized by the fonts
// CreateMainWindow sets up. The three vectors must be sized before MakePage indexes them. Only
// page 0 is made here; ShowPage makes each other page when it is first shown. A false return
// leaves whatever was made up to that point.
bool FormWindow::Impl::Create() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  greyBrush = base::GdiObject<HBRUSH>(CreateSolidBrush(kGrey));
  if (!CreateMainWindow()) return false;
  if (!CreateTabControl()) return false;
  // One handle per form row, each null until its page is made; one made flag and one failed flag
  // per tab.
  controls.assign(form.controlCount, nullptr);
  pagesMade.assign(static_cast<size_t>(form.tabCount), false);
  pagesFailed.assign(static_cast<size_t>(form.tabCount), false);
  shownPage = 0;
  // Selecting tab 0 matches shownPage = 0, so CreateControl makes page 0's rows visible and every
  // other page's rows hidden.
  SendMessageW(tab, TCM_SETCURSEL, 0, 0);
  return MakePage(0);
}

bool FormWindow::Impl::MakePage(int index) {
  // A missing tab control, an index out of range or a page already made all count as success, so
  // ShowPage can call this on every tab change.
  if (!tab || index < 0 || index >= form.tabCount || pagesMade[index]) return true;
  pagesMade[index] = true;  // what the making looks up is not made again
  pagesFailed[index] = false;
  for (size_t i = 0; i < form.controlCount; ++i) {
    if (form.controls[i].tab != index) continue;
    controls[i] = CreateControl(i);
    // A row whose kind has no window, such as DropTarget with its empty ControlKind, is null by
    // design; only a missing window that should exist fails the page.
    if (!controls[i] && KindOf(form.controls[i].kind).HasWindow()) {
      // DropPage destroys what this page made so far and clears its made flag, so a later ShowPage
      // tries the whole page again.
      DropPage(index);
      return false;
    }
  }
  // The labels go in front of their boxes after the tab stops have found
  // their places, so that each label stays right before its box.
  OrderTabStops(index);
  if (!NameBoxes(index)) {
    DropPage(index);
    return false;
  }
  // Raised only once every control of the page exists, in tab order and named.
  if (events.pageMade) events.pageMade(index);
  return true;
}

// A page with some of its boxes would read as empty where a box is missing.
void FormWindow::Impl::DropPage(int index) {
  for (size_t i = 0; i < form.controlCount; ++i) {
    if (form.controls[i].tab != index || !controls[i]) continue;
    // Cleared so that savedFocus never names a window this page destroyed.
    if (savedFocus == controls[i]) savedFocus = nullptr;
    DestroyWindow(controls[i]);
    controls[i] = nullptr;
  }
  pagesMade[index] = false;
  pagesFailed[index] = true;
}

bool FormWindow::Impl::CreateMainWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  if (!RegisterMainClass(instance, wc)) return false;
  // Centred on the screen; at 96 dpi the window keeps its outer size exactly.
  fonts = FormFonts(base::SystemDpi());
  const base::dpi::Size outer = OuterSize();
  const POINT origin = CentredOrigin(outer);
  // this becomes the creation parameter that MainProc stores at WM_NCCREATE.
  hwnd = CreateWindowExW(0, kMainClass, text::ToWide(form.title).c_str(), kMainStyle, origin.x, origin.y, outer.width,
                         outer.height, nullptr, nullptr, instance, this);
  if (!hwnd) return false;
  // The monitor it landed on may have a scale of its own.
  if (base::WindowDpi(hwnd) != fonts.Dpi()) {
    fonts = FormFonts(base::WindowDpi(hwnd));
    CentreOnScreen();
  }
  if (wc.hIcon) SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(wc.hIcon));
  if (wc.hIconSm) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(wc.hIconSm));
  return true;
}

bool FormWindow::Impl::CreateTabControl() {
  // Every control is a child of the tab control; WS_EX_CONTROLPARENT lets the dialog manager's Tab
  // key walk into them.
  tab = CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
                        Scaled(form.tabX), Scaled(form.tabY), Scaled(form.tabWidth), Scaled(form.tabHeight), hwnd,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tab) return false;
  SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(form.tabFont)), FALSE);
  for (int i = 0; i < form.tabCount; ++i) {
    std::wstring caption = text::ToWide(form.tabCaptions[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  AttachTabPainter();
  return true;
}

HWND FormWindow::Impl::CreateControl(size_t index) {
  const form::Control& c = form.controls[index];
  const ControlKind& kind = KindOf(c.kind);
  if (!kind.HasWindow()) return nullptr;
  const int id = kFirstControlId + static_cast<int>(index);
  // Only rows of the page being shown start visible, and a kInvisible row never does.
  const bool visible = c.tab == shownPage && !(c.flags & form::kInvisible);
  HWND w = nullptr;
  if (kind.madeByForm) {
    // Without a makeBrowser the handle stays null, and since Browser has a window by kind,
    // MakePage then fails the page.
    if (form.makeBrowser) w = form.makeBrowser(tab, Scaled(c.x), Scaled(c.y), Scaled(c.width), Scaled(c.height), id);
    // The Tab key reaches it as any other control of its page.
    if (w && kind.style) SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) | kind.style);
    if (w && !visible) ShowWindow(w, SW_HIDE);
  } else {
    // For example, an Edit row flagged kMultiLine and kPassword on the shown page gets WS_CHILD,
    // WS_VISIBLE, WS_TABSTOP, ES_MULTILINE and ES_PASSWORD.
    const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0) | ((c.flags & form::kDisabled) ? WS_DISABLED : 0) |
                        kind.style | (kind.flagStyle ? kind.flagStyle(c.flags) : 0);
    w = CreateWindowExW(kind.exStyle, kind.windowClass, text::ToWide(c.text ? c.text : "").c_str(), style, Scaled(c.x),
                        Scaled(c.y), Scaled(c.width), Scaled(c.height), tab,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  }
  if (!w) return nullptr;
  if (kind.hasFont) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(c.font)), FALSE);
  if (kind.afterCreate) kind.afterCreate(w, c, form);
  // LabelProc gets this object as its data.
  if (kind.raisesFeedback) SetWindowSubclass(w, LabelProc, kLabelSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return w;
}

}  // namespace platform::ui
