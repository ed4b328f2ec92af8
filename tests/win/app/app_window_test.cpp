// The real main window built in-process from the form: every control's
// place, size, class, style, text and visibility, tab paging and focus.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/main_form.h"
#include "support/temp_dir.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "about/browser_box.h"
#include "app/form.h"
#include "support/browser_box_view.h"
#include "support/doubles.h"
#include "app/controls.h"
#include "platform/ui/window.h"
#include "support/expected_texts.h"
#include "support/messages.h"
#include "support/shown_tip.h"
#include "app/about_tab.h"
#include "app/settings_tab.h"
#include "app/intake.h"
#include "app/tab_list.h"
#include "app/change_tab.h"
#include "app/lock_tab.h"
#include "app/start_tab.h"
#include "app/unlock_tab.h"

namespace control = app::control;

namespace {

using platform::ui::form::Kind;

std::string ClassOf(HWND w) {
  char buffer[64] = {};
  GetClassNameA(w, buffer, sizeof(buffer));
  return buffer;
}

std::string TextOf(HWND w) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(w, buffer, 1024);
  return support::Narrow(buffer);
}

struct WindowFixture : support::MainFormTest {
  WindowFixture()
      : MainFormTest(platform::ui::WindowEvents{
            nullptr, [this](const char* c) { clicked.push_back(c); },
            [this](const char* c, intptr_t, intptr_t) { feedback.push_back(c); }, nullptr, nullptr}) {}
  std::vector<std::string> clicked;
  std::vector<std::string> feedback;
};

TEST(Form, IsValid) { EXPECT_TRUE(app::FormIsValid(app::MainForm())); }

// A tab whose button, browse button or Enter could reach nothing, or a first
// tab left to be made later, is refused before the window is built.
TEST(Tabs, TheListIsWholeAndBrokenTabsAreRefused) {
  EXPECT_TRUE(app::TabsAreWhole(app::TabList()));
  const auto run = [](app::FolderTabs&) {};
  struct Row {
    const char* label;
    void (*breakIt)(app::TabDefinition&);
    bool first;  // the broken tab leads the list
  };
  const Row rows[] = {
      {"no caption", [](app::TabDefinition& t) { t.caption = nullptr; }, false},
      {"a button without its operation", [](app::TabDefinition& t) { t.run = nullptr; }, false},
      {"an operation without its button", [](app::TabDefinition& t) { t.button = nullptr; }, false},
      {"Enter with no operation", [](app::TabDefinition& t) { t.button = nullptr, t.run = nullptr; }, false},
      {"a button of another tab", [](app::TabDefinition& t) { t.button = control::kUnlockButton; }, false},
      {"a browse button of another tab", [](app::TabDefinition& t) { t.browse = control::kStartBrowse; }, false},
      {"a locked folder kept without a browse button",
       [](app::TabDefinition& t) { t.browse = nullptr, t.browseKeepsLocked = true; }, false},
      {"the first tab made only when shown", [](app::TabDefinition& t) { t.madeWhenShown = true; }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    app::TabDefinition broken = app::kLockTab;
    broken.run = run;
    row.breakIt(broken);
    const app::TabDefinition* list[] = {row.first ? &broken : &app::kStartTab, row.first ? &app::kStartTab : &broken};
    EXPECT_FALSE(app::TabsAreWhole(list));
  }
}

TEST_F(WindowFixture, MainWindowFrame) {
  EXPECT_EQ(TextOf(Main()), "OskaranTalvenor  [Power By Wendrith]");
  RECT r;
  GetWindowRect(Main(), &r);
  EXPECT_EQ(r.right - r.left, 370);
  EXPECT_EQ(r.bottom - r.top, 227);
  // Centred on the screen.
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  const LONG style = GetWindowLongA(Main(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_DLGFRAME);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowFixture, TabControl) {
  RECT r;
  GetWindowRect(Tab(), &r);
  MapWindowPoints(nullptr, Main(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right - r.left, 352);
  EXPECT_EQ(r.bottom - r.top, 186);
  const int count = static_cast<int>(std::size(expected::kTabCaptions));
  ASSERT_EQ(SendMessageA(Tab(), TCM_GETITEMCOUNT, 0, 0), count);
  ASSERT_EQ(app::TabList().size(), std::size(expected::kTabCaptions));
  for (int i = 0; i < count; ++i) {
    wchar_t wide[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = wide;
    item.cchTextMax = 64;
    SendMessageW(Tab(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    const std::string buffer = support::Narrow(wide);
    EXPECT_EQ(buffer, expected::kTabCaptions[i]) << "tab " << i;
  }
  EXPECT_EQ(window.CurrentTab(), 0);
}

// Every control against the form: place relative to the tab control, size,
// class, styles, initial text and visibility on the start tab.
TEST_F(WindowFixture, EveryControlAsTheFormSays) {
  const platform::ui::form::Window& f = app::MainForm();
  for (size_t i = 0; i < f.controlCount; ++i) {
    const platform::ui::form::Control& c = f.controls[i];
    SCOPED_TRACE(c.name);
    HWND w = Control(c.name);
    if (c.kind == Kind::DropTarget) {
      EXPECT_EQ(w, nullptr);
      continue;
    }
    ASSERT_NE(w, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, Tab(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    const LONG style = GetWindowLongA(w, GWL_STYLE);
    EXPECT_EQ((style & WS_DISABLED) != 0, (c.flags & platform::ui::form::kDisabled) != 0);
    EXPECT_EQ(IsWindowVisible(w) != FALSE, c.tab == 0 && !(c.flags & platform::ui::form::kInvisible));
    switch (c.kind) {
      case Kind::Edit:
        EXPECT_EQ(ClassOf(w), "Edit");
        EXPECT_EQ((style & ES_MULTILINE) != 0, (c.flags & platform::ui::form::kMultiLine) != 0);
        EXPECT_EQ((style & ES_CENTER) != 0, (c.flags & platform::ui::form::kCentred) != 0);
        EXPECT_EQ((style & ES_PASSWORD) != 0, (c.flags & platform::ui::form::kPassword) != 0);
        EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL));
        EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        if (c.flags & platform::ui::form::kPassword) {
          EXPECT_EQ(SendMessageA(w, EM_GETPASSWORDCHAR, 0, 0), '*');
        }
        break;
      case Kind::Button:
        EXPECT_EQ(ClassOf(w), "Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        break;
      case Kind::CheckBox:
        EXPECT_EQ(ClassOf(w), "Button");
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);
        EXPECT_EQ(window.Checked(c.name), (c.flags & platform::ui::form::kChecked) != 0);
        break;
      case Kind::Label:
      case Kind::TransparentLabel:
        EXPECT_EQ(ClassOf(w), "Static");
        break;
      default:
        break;
    }
    if (c.kind != Kind::Browser) {
      EXPECT_EQ(TextOf(w), c.text ? c.text : "");
    }
  }
}

TEST_F(WindowFixture, InitialTextsAndStates) {
  EXPECT_EQ(window.Text(control::kLockPrompt),
            "\r\n请拖动要加密的目录到本窗口内\r\n\r\n\r\n或点击浏览按钮进行选择");
  EXPECT_EQ(window.Text(control::kUnlockPrompt),
            "\r\n请拖动要解密的目录到本窗口内\r\n\r\n\r\n或点击浏览按钮进行选择");
  EXPECT_EQ(window.Text(control::kChangePrompt),
            "\r\n请拖动要改密的目录到本窗口内\r\n\r\n\r\n或点击浏览按钮进行选择");
  const std::string welcome = window.Text(control::kWelcome);
  EXPECT_EQ(welcome.rfind("\r\n请拖动要加(解)密的目录到本窗口内\r\n\r\n本程序可对私人文件夹进行加密,请勿用于专业数据加密,"
                          "\r\n\r\n造成的如何损失作者概不负责\r\n\r\n", 0), 0u);
  EXPECT_EQ(welcome.substr(welcome.size() - 2), "\r\n");
  EXPECT_TRUE(window.Checked(control::kMenuBox));
  EXPECT_FALSE(window.Checked(control::kKeepOnTopBox));
  EXPECT_FALSE(window.Checked(control::kExitBox));
  EXPECT_FALSE(window.Checked(control::kOpenAfterUnlock));
  EXPECT_EQ(window.Text(control::kStartPath), "");
}

// The grey prompt boxes answer WM_CTLCOLORSTATIC with a 236-grey brush.
TEST_F(WindowFixture, PromptBoxesAreGrey) {
  for (const char* name : {control::kWelcome, control::kLockPrompt, control::kUnlockPrompt, control::kChangePrompt}) {
    HWND w = Control(name);
    HDC dc = GetDC(w);
    HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(Tab(), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w)));
    LOGBRUSH lb{};
    ASSERT_TRUE(GetObjectA(brush, sizeof(lb), &lb)) << name;
    EXPECT_EQ(lb.lbColor, RGB(236, 236, 236)) << name;
    EXPECT_EQ(GetBkColor(dc), RGB(236, 236, 236)) << name;
    ReleaseDC(w, dc);
  }
}

struct PageCase {
  const app::TabDefinition& tab;
  const char* focus;
};

// Showing a tab hides every other tab's controls, shows its own visible ones
// and gives the focus to its first enabled control in form order.
TEST_F(WindowFixture, TabPagingAndFocus) {
  const PageCase cases[] = {{app::kLockTab, control::kLockConfirm},   {app::kUnlockTab, control::kUnlockButton},
                            {app::kChangeTab, control::kChangeButton}, {app::kSettingsTab, control::kExitBox},
                            {app::kAboutTab, control::kMovieBox},      {app::kStartTab, control::kStartBrowse}};
  const platform::ui::form::Window& f = app::MainForm();
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.tab.caption);
    const int tab = app::IndexOf(c.tab);
    window.SetCurrentTab(tab);
    EXPECT_EQ(window.CurrentTab(), tab);
    for (size_t i = 0; i < f.controlCount; ++i) {
      HWND w = Control(f.controls[i].name);
      if (!w) continue;
      const bool shown = f.controls[i].tab == tab && !(f.controls[i].flags & platform::ui::form::kInvisible);
      EXPECT_EQ(IsWindowVisible(w) != FALSE, shown) << f.controls[i].name;
    }
    EXPECT_EQ(FocusName(), c.focus);
  }
  EXPECT_TRUE(clicked.empty());
}

// A user's click on a tab selects it through the tab control's own notification.
TEST_F(WindowFixture, ClickingATabShowsItsPage) {
  RECT item;
  const int lock = app::IndexOf(app::kLockTab);
  ASSERT_TRUE(SendMessageA(Tab(), TCM_GETITEMRECT, lock, reinterpret_cast<LPARAM>(&item)));
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  SendMessageA(Tab(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(Tab(), WM_LBUTTONUP, 0, at);
  support::PumpMessages();
  EXPECT_EQ(window.CurrentTab(), lock);
  EXPECT_TRUE(IsWindowVisible(Control(control::kLockButton)));
  EXPECT_FALSE(IsWindowVisible(Control(control::kStartBrowse)));
  EXPECT_EQ(FocusName(), control::kLockConfirm);
}

// A tab's controls are made when it is first shown, or when one of them is
// first asked for (routing fills a tab before showing it); the window starts
// with the first tab's alone.
struct LazyPages : support::MainFormTest {
  LazyPages() : MainFormTest(Events()) {}
  platform::ui::WindowEvents Events() {
    platform::ui::WindowEvents events;
    events.pageMade = [this](int tab) { made.push_back(tab); };
    return events;
  }
  // The form's rows whose windows stand under the tab control now.
  std::set<std::string> Standing() {
    std::set<std::string> names;
    const platform::ui::form::Window& f = app::MainForm();
    for (HWND w = GetWindow(Tab(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      const int i = GetDlgCtrlID(w) - 1000;
      if (i >= 0 && static_cast<size_t>(i) < f.controlCount) names.insert(f.controls[i].name);
    }
    return names;
  }
  std::set<std::string> RowsOf(std::initializer_list<int> tabs) {
    std::set<std::string> names;
    const platform::ui::form::Window& f = app::MainForm();
    for (size_t i = 0; i < f.controlCount; ++i)
      for (int t : tabs)
        if (f.controls[i].tab == t && f.controls[i].kind != Kind::DropTarget) names.insert(f.controls[i].name);
    return names;
  }
  std::vector<int> made;
};

TEST_F(LazyPages, MadeWhenFirstShownOrAskedFor) {
  const int start = app::IndexOf(app::kStartTab);
  const int lock = app::IndexOf(app::kLockTab);
  const int unlock = app::IndexOf(app::kUnlockTab);
  const int change = app::IndexOf(app::kChangeTab);
  EXPECT_EQ(made, std::vector<int>{start});
  EXPECT_EQ(Standing(), RowsOf({start}));
  EXPECT_TRUE(window.PageMade(start));
  EXPECT_FALSE(window.PageMade(lock));

  // Asked for: made hidden, the current tab stays.
  HWND path = Control(app::control::kUnlockPath);
  ASSERT_TRUE(path);
  EXPECT_FALSE(IsWindowVisible(path));
  EXPECT_EQ(window.CurrentTab(), start);
  EXPECT_EQ(Standing(), RowsOf({start, unlock}));

  // Shown: made and shown, once; showing it again makes nothing.
  window.SetCurrentTab(change);
  EXPECT_TRUE(IsWindowVisible(Control(app::control::kChangeOld)));
  window.SetCurrentTab(unlock);
  EXPECT_TRUE(IsWindowVisible(path));
  window.SetCurrentTab(change);
  EXPECT_EQ(made, (std::vector<int>{start, unlock, change}));
  EXPECT_EQ(Standing(), RowsOf({start, unlock, change}));
}

TEST_F(WindowFixture, CurrentTabClamps) {
  const int last = static_cast<int>(app::TabList().size()) - 1;
  window.SetCurrentTab(last + 2);
  EXPECT_EQ(window.CurrentTab(), last);
  window.SetCurrentTab(-1);
  EXPECT_EQ(window.CurrentTab(), 0);
  EXPECT_TRUE(IsWindowVisible(Control(control::kWelcome)));
}

TEST_F(WindowFixture, CheckStateWritesRaiseNoClick) {
  window.SetChecked(control::kKeepOnTopBox, true);
  window.SetChecked(control::kMenuBox, false);
  EXPECT_TRUE(window.Checked(control::kKeepOnTopBox));
  EXPECT_FALSE(window.Checked(control::kMenuBox));
  EXPECT_TRUE(clicked.empty());
  // A real click toggles the box first, then raises the event.
  window.SetCurrentTab(app::IndexOf(app::kSettingsTab));
  SendMessageA(Control(control::kExitBox), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.Checked(control::kExitBox));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], control::kExitBox);
}

void Type(HWND w, int count, char c) {
  for (int i = 0; i < count; ++i) SendMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
}

TEST_F(WindowFixture, PasswordLimits) {
  struct { const char* name; size_t kept; } cases[] = {
      {control::kLockPassword, 15}, {control::kLockConfirm, 15}, {control::kUnlockPassword, 40},
      {control::kChangeOld, 40},    {control::kChangeNew, 15}};
  for (const auto& c : cases) {
    ShowTabOf(c.name);
    SetFocus(Control(c.name));
    Type(Control(c.name), 40, 'a');
    EXPECT_EQ(window.Text(c.name).size(), c.kept) << c.name;
  }
}

// The boxes that take a new password (the lock's two, the change's new one)
// take at most 15 bytes of the password's code page 936 form, as an ANSI box
// on a Chinese system does: a Chinese character is two, and one the code page
// lacks is the '?' it would become there. The old password and the unlock
// password are what an existing mm.dat holds, and stay unlimited.
TEST_F(WindowFixture, TheNewPasswordLimitCountsCodePage936Bytes) {
  struct { const char* label; std::wstring typed; const char* kept; } cases[] = {
      {"Chinese", std::wstring(9, L'\x5BC6'), "密密密密密密密"},
      {"Chinese and one byte", std::wstring(7, L'\x5BC6') + L"abc", "密密密密密密密a"},
      {"Hangul", std::wstring(16, L'\xD55C'), "한한한한한한한한한한한한한한한"},
      {"euro signs", std::wstring(16, L'\x20AC'), "€€€€€€€€€€€€€€€"},
  };
  for (const char* box : {control::kLockPassword, control::kChangeNew}) {
    ShowTabOf(box);
    for (const auto& c : cases) {
      window.SetText(box, "");
      SetFocus(Control(box));
      for (wchar_t ch : c.typed) SendMessageW(Control(box), WM_CHAR, ch, 1);
      EXPECT_EQ(window.Text(box), c.kept) << box << ", " << c.label;
    }
  }
  ShowTabOf(control::kLockPassword);
  // Pasted text is held to the limit too.
  window.SetText(control::kLockPassword, "密密密密密密");
  SendMessageW(Control(control::kLockPassword), EM_SETSEL, 12, 12);
  SendMessageW(Control(control::kLockPassword), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\x5BC6\x5BC6"));
  EXPECT_EQ(window.Text(control::kLockPassword), "密密密密密密") << "16 bytes refused whole";
}

void Paste(HWND box, const std::wstring& text) {
  const size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  memcpy(GlobalLock(memory), text.c_str(), size);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  SendMessageW(box, WM_PASTE, 0, 0);
}

// Past the limit nothing is taken, not even what fits (a password cut short
// would lock its owner out), and the refusal is said beside the box in the
// form's words, which name the limit.
TEST_F(WindowFixture, ARefusedInputIsSaidBesideItsBox) {
  const struct {
    const char* label;
    const char* box;
    std::function<void(HWND)> input;
    std::string kept;
  } rows[] = {
      {"a sixteenth letter typed", control::kLockPassword, [](HWND b) { Type(b, 16, 'a'); }, std::string(15, 'a')},
      {"16 letters pasted", control::kLockConfirm, [](HWND b) { Paste(b, std::wstring(16, L'a')); }, ""},
      {"8 Chinese characters pasted", control::kChangeNew, [](HWND b) { Paste(b, std::wstring(8, L'\x5BC6')); }, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ShowTabOf(row.box);
    HWND box = Control(row.box);
    window.SetText(row.box, "");
    SetFocus(box);
    row.input(box);
    support::PumpMessages();
    EXPECT_EQ(window.Text(row.box), row.kept);
    HWND tip = support::ShownTip();
    EXPECT_NE(tip, nullptr) << "no balloon shown";
    if (!tip) continue;
    wchar_t text[256] = {};
    GetWindowTextW(tip, text, 256);
    EXPECT_EQ(support::Narrow(text), app::MainForm().limitTipText);
    RECT tipRect{}, boxRect{};
    GetWindowRect(tip, &tipRect);
    GetWindowRect(box, &boxRect);
    EXPECT_LT(std::abs(tipRect.top - boxRect.bottom), 40) << "beside the box";
    SetFocus(Main());  // the focus leaving takes the balloon away
    EXPECT_EQ(support::ShownTip(), nullptr);
  }
  EXPECT_NE(std::string(app::MainForm().limitTipTitle).find("15"), std::string::npos);
}

// Disabled boxes take neither typing nor the focus.
TEST_F(WindowFixture, DisabledBoxesTakeNoFocus) {
  ShowTabOf(control::kLockPath);
  SetFocus(Control(control::kLockPath));
  EXPECT_NE(GetFocus(), Control(control::kLockPath));
}

TEST_F(WindowFixture, EscapeLeavesTheWindowOpen) {
  window.SetCurrentTab(app::IndexOf(app::kLockTab));
  MSG msg{GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {0, 0}};
  IsDialogMessageA(Main(), &msg);
  msg.message = WM_KEYUP;
  IsDialogMessageA(Main(), &msg);
  support::PumpMessages();
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_TRUE(clicked.empty());
}

TEST_F(WindowFixture, LabelFeedbackMessageRaisesTheEvent) {
  SendMessageA(Control(control::kHotkeyLabel), platform::base::kLabelFeedbackMessage, 33001, 0);
  ASSERT_EQ(feedback.size(), 1u);
  EXPECT_EQ(feedback[0], control::kHotkeyLabel);
}

TEST_F(WindowFixture, CloseIsARequest) {
  window.Close();
  EXPECT_TRUE(IsWindow(Main()));  // not before the loop takes it
  support::PumpMessages();
  EXPECT_FALSE(support::Alive(window));
}

// Our windows keep their objects in class extra bytes: GWLP_USERDATA is left
// to whoever subclasses them (the skin engine may), and what is written there
// changes nothing.
TEST_F(WindowFixture, UserDataIsLeftToOthers) {
  HWND box = Control(app::control::kMovieBox);
  ASSERT_TRUE(box);
  static LONG_PTR foreign[1024];  // zeros, in case someone reads through it
  for (HWND w : {Main(), box}) {
    ASSERT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 0);
    SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(foreign));
  }
  SendMessageA(Control(control::kExitBox), BM_CLICK, 0, 0);
  EXPECT_EQ(clicked, std::vector<std::string>{control::kExitBox});
  about::SetBrowserBoxAddress(box, "about:blank");
  EXPECT_EQ(support::BoxAddress(box), "about:blank");
  for (HWND w : {Main(), box}) SetWindowLongPtrA(w, GWLP_USERDATA, 0);
}

bool QuitPosted() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// However the window goes, the toolkit raises the closed event and leaves
// the thread's message loop running: ending it is the program's decision.
TEST(WindowClosing, RaisesTheEventAndEndsNoLoop) {
  struct Case {
    const char* label;
    bool createdAccepts;
  };
  for (const Case& c : {Case{"destroyed after loading", true}, Case{"load refused by the created handler", false}}) {
    support::PumpMessages();
    int closed = 0;
    platform::ui::WindowEvents events;
    events.closed = [&] { ++closed; };
    platform::ui::FormWindow window{app::MainForm(), events};
    EXPECT_EQ(window.Load(false, [&] { return c.createdAccepts; }), c.createdAccepts) << c.label;
    window.Destroy();
    EXPECT_EQ(closed, 1) << c.label;
    EXPECT_FALSE(QuitPosted()) << c.label;
  }
}

TEST_F(WindowFixture, AlwaysOnTop) {
  window.SetAlwaysOnTop(true);
  EXPECT_TRUE(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  window.SetAlwaysOnTop(false);
  EXPECT_FALSE(GetWindowLongA(Main(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// Without the generated locale Wine still says 936 but Chinese file names
// fail: every test of this suite depends on both.
// The system code page is the one the run asked for (TALVENOR_LOCALE), and
// Chinese file names work under any of them through the wide functions.
TEST(Environment, TheRunsCodePageAndChineseFileNames) {
  const char* locale = std::getenv("TALVENOR_LOCALE");
  const std::string name = locale ? locale : "zh_CN.UTF-8";
  EXPECT_EQ(GetACP(), name.rfind("en_US", 0) == 0 ? 1252u : name.rfind("ja_JP", 0) == 0 ? 932u : 936u) << name;
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  const std::wstring path = std::wstring(dir) + support::Wide("私人资料测试.txt");
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "GetLastError " << GetLastError();
  CloseHandle(h);
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(path.c_str(), &fd);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(support::Narrow(fd.cFileName), "私人资料测试.txt");
  FindClose(find);
  DeleteFileW(path.c_str());
}

}  // namespace
