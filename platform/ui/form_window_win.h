// The inside of FormWindow, shared by the files that build, place, paint,
// page and dispatch it. Only for platform/ui.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "platform/base/dpi.h"
#include "platform/base/owners_win.h"
#include "platform/ui/form_fonts_win.h"
#include "platform/ui/window.h"

namespace platform::ui {

struct FormWindow::Impl {
  const form::Window& form;
  WindowEvents events;
  HWND hwnd = nullptr;
  HWND tab = nullptr;
  std::vector<HWND> controls;   // parallel to form.controls; nullptr for windowless kinds and unmade pages
  std::vector<bool> pagesMade;  // by tab: its controls have been made
  // By tab: its last making failed; only its next showing tries again, so a
  // lookup meanwhile finds none of its controls.
  std::vector<bool> pagesFailed;
  int shownPage = 0;            // the tab whose controls are shown
  FormFonts fonts;              // at the window's DPI; the form is in 96-dpi units
  base::GdiObject<HBRUSH> greyBrush;
  HWND savedFocus = nullptr;

  Impl(const form::Window& f, WindowEvents e);
  ~Impl();

  // Lookup (window_win.cpp).
  int IndexOf(const char* name) const;
  int IndexOf(HWND child) const;
  // The control's window; its page is made first when it has not been yet.
  HWND Handle(const char* name);
  int Scaled(int v) const;

  // Building (form_build_win.cpp).
  [[nodiscard]] bool Create();
  [[nodiscard]] bool CreateMainWindow();
  [[nodiscard]] bool CreateTabControl();
  // A page's controls are made when the page is first shown or one of them
  // is first asked for: the window shows sooner, and a page never opened
  // costs nothing. False when one of them could not be made.
  [[nodiscard]] bool MakePage(int index);
  // A page that could not be made whole: what was made of it goes.
  void DropPage(int index);
  [[nodiscard]] HWND CreateControl(size_t index);

  // Screen readers' names for the boxes of one page (form_names_win.cpp).
  [[nodiscard]] bool NameBoxes(int page);

  // Placement at the current DPI (form_placement_win.cpp).
  base::dpi::Size OuterSize() const;
  // The top-left corner that centres a window of this outer size on the
  // primary screen, the one place that rule is spelt.
  static POINT CentredOrigin(base::dpi::Size outer);
  void CentreOnScreen();
  void PlaceControls();
  void Rescale(int newDpi, const RECT& suggested);

  // Painting (form_paint_win.cpp).
  void PaintTransparentLabels(HRGN update);
  HBRUSH ControlColours(HDC dc, HWND child);

  // Paging and focus (form_paging_win.cpp).
  void OrderTabStops(int page);
  void ShowPage(int index);
  void KeepFocus();
  [[nodiscard]] bool RestoreFocus();

  // Window procedures (form_procs_win.cpp).
  LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(HWND child, int code);
  LRESULT OnNotify(const NMHDR& header);
  LRESULT OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnActivate(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnHotkey(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroy();
  LRESULT OnNcDestroy(UINT message, WPARAM wParam, LPARAM lParam);
  void AttachTabPainter();
  LRESULT OnTabForward(HWND w, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnTabPaint(HWND w, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnLabelFeedback(int index, WPARAM wParam, LPARAM lParam);
  static LRESULT OnTransparentLabelPaint(HWND label);

  static LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TabProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  static LRESULT CALLBACK LabelProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp sent to `window` or
// one of its children: selects the next or previous tab of its tab control as
// a click would, and true; false for any other message (tab_keys_win.cpp).
[[nodiscard]] bool TranslateTabKey(HWND window, const MSG& msg);

// The main window's style, which its outer size is computed for.
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kFirstControlId = 1000;
constexpr COLORREF kGrey = RGB(236, 236, 236);
constexpr UINT_PTR kTabSubclassId = 1;
constexpr UINT_PTR kLabelSubclassId = 2;

}  // namespace platform::ui
