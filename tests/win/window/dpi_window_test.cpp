// The main window at the display scale of the prefix (TALVENOR_LOGPIXELS,
// set by the test runner): the form's 96-dpi layout scaled, texts unchanged,
// fonts grown, and a change of scale while the window is open.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "support/main_form.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/form.h"
#include "platform/base/dpi.h"
#include "platform/base/dpi_win.h"
#include "platform/ui/window.h"
#include "support/messages.h"
#include "app/change_tab.h"
#include "app/lock_tab.h"
#include "app/start_tab.h"
#include "app/unlock_tab.h"
#include "app/settings_tab.h"
#include "app/tab_list.h"

namespace control = app::control;

namespace {

using platform::ui::form::Kind;

// The scale the runner gave the prefix; 96 when run without one.
int PrefixDpi() {
  const char* v = std::getenv("TALVENOR_LOGPIXELS");
  return v && *v ? std::atoi(v) : 96;
}

std::string TextOf(HWND w) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(w, buffer, 1024);
  return support::Narrow(buffer);
}

RECT RectIn(HWND w, HWND parent) {
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Height and width of `text` in the font the control was given.
SIZE Extent(HWND w, const char* text) {
  HDC dc = GetDC(w);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)));
  SIZE s{};
  const std::wstring wide = support::Wide(text);
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &s);
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  return s;
}

TEST(DpiArithmetic, ScalesAsMulDivRounds) {
  for (int dpi : {96, 120, 144, 168, 192, 288}) {
    for (int v : {0, 1, 2, 3, 5, 6, 7, 11, 12, 13, 22, 59, 98, 186, 227, 336, 352, 370, -1, -3, -7}) {
      EXPECT_EQ(platform::base::dpi::Scale(v, dpi), MulDiv(v, dpi, 96)) << v << " at " << dpi;
    }
  }
  EXPECT_EQ(platform::base::dpi::Thickness(1, 120), 1);
  EXPECT_EQ(platform::base::dpi::Thickness(1, 144), 2);
  EXPECT_EQ(platform::base::dpi::Thickness(1, 192), 2);
  EXPECT_EQ(platform::base::dpi::Thickness(0, 192), 0);
}

// At 96 dpi the outer size is the form's, whatever frame the system draws.
TEST(DpiArithmetic, OuterSize) {
  const platform::base::dpi::Size form{370, 227};
  const platform::base::dpi::Size at96 = platform::base::dpi::OuterSize(form, {6, 29}, {8, 40}, 96);
  EXPECT_EQ(at96.width, 370);
  EXPECT_EQ(at96.height, 227);
  const platform::base::dpi::Size at144 = platform::base::dpi::OuterSize(form, {6, 29}, {8, 40}, 144);
  EXPECT_EQ(at144.width, 546 + 8);   // client 364 -> 546
  EXPECT_EQ(at144.height, 297 + 40); // client 198 -> 297
}

struct DpiWindow : support::MainFormTest {};

// Wine takes the prefix's LogPixels as the one system DPI, and the manifest
// makes the process aware of it per monitor.
TEST_F(DpiWindow, TheProcessSeesThePrefixScale) {
  EXPECT_EQ(platform::base::SystemDpi(), PrefixDpi());
  EXPECT_EQ(platform::base::WindowDpi(Main()), PrefixDpi());
  using GetContext = HANDLE(WINAPI*)();
  using AwarenessOf = int(WINAPI*)(HANDLE);
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto get = reinterpret_cast<GetContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_TRUE(get && awareness);
  EXPECT_EQ(awareness(get()), 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
}

// The client area is the form's 96-dpi client area scaled; the frame is
// whatever the system draws at this scale.
TEST_F(DpiWindow, MainWindowSize) {
  const int dpi = PrefixDpi();
  const platform::ui::form::Window& f = app::MainForm();
  const platform::base::dpi::Frame frame96 =
      platform::base::FrameForDpi(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 96);
  const platform::base::dpi::Frame frame =
      platform::base::FrameForDpi(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, dpi);
  RECT outer, client;
  GetWindowRect(Main(), &outer);
  GetClientRect(Main(), &client);
  EXPECT_NEAR(client.right, platform::base::dpi::Scale(f.outerWidth - frame96.width, dpi), 1);
  EXPECT_NEAR(client.bottom, platform::base::dpi::Scale(f.outerHeight - frame96.height, dpi), 1);
  EXPECT_EQ(outer.right - outer.left, client.right + frame.width);
  EXPECT_EQ(outer.bottom - outer.top, client.bottom + frame.height);
  if (dpi == 96) {
    EXPECT_EQ(outer.right - outer.left, f.outerWidth);
    EXPECT_EQ(outer.bottom - outer.top, f.outerHeight);
  }
  // Wine's borders keep their 96-dpi width, so the outer size trails the
  // scaled one by the part of the frame that does not grow.
  EXPECT_NEAR(outer.right - outer.left, platform::base::dpi::Scale(f.outerWidth, dpi),
              2 + std::abs(platform::base::dpi::Scale(frame96.width, dpi) - frame.width));
  EXPECT_NEAR(outer.bottom - outer.top, platform::base::dpi::Scale(f.outerHeight, dpi),
              2 + std::abs(platform::base::dpi::Scale(frame96.height, dpi) - frame.height));
  EXPECT_NEAR((outer.left + outer.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((outer.top + outer.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_EQ(TextOf(Main()), f.title);
}

// The tab control and every control where the form puts them, scaled.
void ExpectLayout(HWND main, HWND tab, platform::ui::FormWindow& window, int dpi) {
  const platform::ui::form::Window& f = app::MainForm();
  const auto expectAt = [dpi](const RECT& r, int x, int y, int w, int h) {
    EXPECT_NEAR(r.left, platform::base::dpi::Scale(x, dpi), 2);
    EXPECT_NEAR(r.top, platform::base::dpi::Scale(y, dpi), 2);
    EXPECT_NEAR(r.right - r.left, platform::base::dpi::Scale(w, dpi), 2);
    EXPECT_NEAR(r.bottom - r.top, platform::base::dpi::Scale(h, dpi), 2);
  };
  {
    SCOPED_TRACE("tab control");
    expectAt(RectIn(tab, main), f.tabX, f.tabY, f.tabWidth, f.tabHeight);
  }
  for (size_t i = 0; i < f.controlCount; ++i) {
    const platform::ui::form::Control& c = f.controls[i];
    HWND w = static_cast<HWND>(window.WindowHandle(c.name));
    if (c.kind == Kind::DropTarget) continue;
    SCOPED_TRACE(c.name);
    ASSERT_NE(w, nullptr);
    expectAt(RectIn(w, tab), c.x, c.y, c.width, c.height);
  }
}

TEST_F(DpiWindow, TabAndControlsScaled) { ExpectLayout(Main(), Tab(), window, PrefixDpi()); }

TEST_F(DpiWindow, TextsUnchanged) {
  const platform::ui::form::Window& f = app::MainForm();
  ASSERT_EQ(SendMessageA(Tab(), TCM_GETITEMCOUNT, 0, 0), f.tabCount);
  for (int i = 0; i < f.tabCount; ++i) {
    wchar_t wide[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = wide;
    item.cchTextMax = 64;
    SendMessageW(Tab(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    const std::string buffer = support::Narrow(wide);
    EXPECT_EQ(buffer, f.tabCaptions[i]);
  }
  for (size_t i = 0; i < f.controlCount; ++i) {
    const platform::ui::form::Control& c = f.controls[i];
    if (c.kind == Kind::DropTarget || c.kind == Kind::Browser) continue;
    EXPECT_EQ(TextOf(Control(c.name)), c.text ? c.text : "") << c.name;
  }
  // Each tab still gives the focus to its first control in form order.
  const struct {
    const app::TabDefinition& tab;
    const char* focus;
  } pages[] = {{app::kLockTab, control::kLockConfirm},
               {app::kUnlockTab, control::kUnlockButton},
               {app::kChangeTab, control::kChangeButton},
               {app::kSettingsTab, control::kExitBox},
               {app::kStartTab, control::kStartBrowse}};
  for (const auto& p : pages) {
    window.SetCurrentTab(app::IndexOf(p.tab));
    EXPECT_EQ(GetFocus(), Control(p.focus)) << p.focus;
  }
  // The password boxes still stop at 15 characters.
  window.SetCurrentTab(app::IndexOf(app::kLockTab));
  for (int i = 0; i < 20; ++i) SendMessageA(Control(control::kLockPassword), WM_CHAR, 'a', 1);
  EXPECT_EQ(window.Text(control::kLockPassword).size(), 15u);
}

// The first line of a control's text as the control draws it, against the
// same face at its 96-dpi height, scaled: a font left at 96 dpi (or scaled
// twice) is off by a third at 144 dpi.
TEST_F(DpiWindow, FontsScaled) {
  const int dpi = PrefixDpi();
  const platform::ui::form::Window& f = app::MainForm();
  LOGFONTA stock{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
  for (size_t i = 0; i < f.controlCount; ++i) {
    const platform::ui::form::Control& c = f.controls[i];
    if (!c.text || c.kind == Kind::Browser) continue;
    SCOPED_TRACE(c.name);
    std::string line = c.text;
    line = line.substr(line.find_first_not_of("\r\n"));
    line = line.substr(0, line.find('\r'));
    HWND w = Control(c.name);
    LOGFONTA lf{};
    ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)), sizeof lf, &lf));
    LOGFONTA at96 = lf;
    at96.lfHeight = c.font ? -c.font->pixelHeight : MulDiv(stock.lfHeight, 96, platform::base::SystemDpi());
    HFONT reference = CreateFontIndirectA(&at96);
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, reference);
    SIZE base{};
    const std::wstring wideLine = support::Wide(line);
    GetTextExtentPoint32W(dc, wideLine.c_str(), static_cast<int>(wideLine.size()), &base);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    DeleteObject(reference);
    const SIZE got = Extent(w, line.c_str());
    EXPECT_NEAR(got.cy, platform::base::dpi::Scale(base.cy, dpi), 2);
    EXPECT_NEAR(got.cx, platform::base::dpi::Scale(base.cx, dpi), 2 + platform::base::dpi::Scale(base.cx, dpi) / 25);
    // Captions of buttons and check boxes fit their control.
    if (c.kind == Kind::Button || c.kind == Kind::CheckBox) {
      RECT client;
      GetClientRect(w, &client);
      const int box =
          c.kind == Kind::CheckBox ? platform::base::dpi::Scale(16, dpi) : platform::base::dpi::Scale(8, dpi);
      EXPECT_LE(got.cx + box, client.right);
    }
  }
  // The tab strip's captions are written in the tab font, scaled.
  RECT item;
  ASSERT_TRUE(SendMessageA(Tab(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_GE(item.bottom - item.top, Extent(Tab(), f.tabCaptions[0]).cy);
  EXPECT_GE(item.right - item.left, Extent(Tab(), f.tabCaptions[0]).cx);
}

// The grey boxes show as many lines as at 96 dpi: the welcome text down to
// its third paragraph, each prompt down to its last line.
TEST_F(DpiWindow, PromptBoxesShowEveryLine) {
  const struct {
    const char* name;
    int lines;
  } cases[] = {
      {control::kWelcome, 7}, {control::kLockPrompt, 5}, {control::kUnlockPrompt, 5}, {control::kChangePrompt, 5}};
  for (const auto& c : cases) {
    HWND w = Control(c.name);
    RECT format{};
    SendMessageA(w, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    ASSERT_GT(tm.tmHeight, 0);
    EXPECT_GE((format.bottom - format.top) / tm.tmHeight, c.lines) << c.name;
  }
}

// Wine never moves a window between scales, so the message the system sends
// then is sent here: the window takes the suggested rectangle, lays the
// controls out again and changes its fonts; going back restores every pixel.
TEST_F(DpiWindow, ScaleChangeWhileOpen) {
  const int dpi = PrefixDpi();
  const int other = dpi == 144 ? 96 : 144;
  RECT before;
  GetWindowRect(Main(), &before);
  RECT suggested = {100, 50, 100 + platform::base::dpi::Scale(370, other), 50 + platform::base::dpi::Scale(227, other)};
  SendMessageA(Main(), WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
  support::PumpMessages();
  RECT now;
  GetWindowRect(Main(), &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(now.right, suggested.right);
  EXPECT_EQ(now.bottom, suggested.bottom);
  ExpectLayout(Main(), Tab(), window, other);
  LOGFONTA lf{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Control(control::kWelcome), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_NEAR(lf.lfHeight, -platform::base::dpi::Scale(14, other), 2);  // a face with a tall cell comes a size smaller
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Tab(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_NEAR(lf.lfHeight, -platform::base::dpi::Scale(12, other), 2);
  EXPECT_NEAR(Extent(Control(control::kStartBrowse), "浏览..").cy, platform::base::dpi::Scale(14, other), 2);

  SendMessageA(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&before));
  support::PumpMessages();
  GetWindowRect(Main(), &now);
  EXPECT_TRUE(EqualRect(&now, &before));
  const platform::ui::form::Window& f = app::MainForm();
  for (size_t i = 0; i < f.controlCount; ++i) {
    const platform::ui::form::Control& c = f.controls[i];
    if (c.kind == Kind::DropTarget) continue;
    const RECT r = RectIn(Control(c.name), Tab());
    EXPECT_EQ(r.left, platform::base::dpi::Scale(c.x, dpi)) << c.name;
    EXPECT_EQ(r.top, platform::base::dpi::Scale(c.y, dpi)) << c.name;
    EXPECT_EQ(r.right - r.left, platform::base::dpi::Scale(c.width, dpi)) << c.name;
    EXPECT_EQ(r.bottom - r.top, platform::base::dpi::Scale(c.height, dpi)) << c.name;
  }
  // The window still works: paging and texts.
  window.SetCurrentTab(app::IndexOf(app::kChangeTab));
  EXPECT_TRUE(IsWindowVisible(Control(control::kChangeButton)));
  EXPECT_EQ(TextOf(Control(control::kChangeButton)), "修改密码");
}

}  // namespace
