// The main window as a keyboard user and a screen reader meet it: the tab
// keys taken by the message loop, the tab order between boxes and buttons,
// and the name MSAA gives every box, button and check box.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/main_form.h"
#include "support/temp_dir.h"

#include "app/form.h"
#include "platform/ui/window.h"
#include "app/about_tab.h"
#include "app/settings_tab.h"
#include "app/tab_list.h"
#include "app/change_tab.h"
#include "app/lock_tab.h"
#include "app/start_tab.h"
#include "app/unlock_tab.h"

namespace control = app::control;

namespace {

struct KeysFixture : support::MainFormTest {};

// The modifier keys as the thread's keyboard state holds them while a key is
// pressed, given back afterwards.
class HeldModifiers {
 public:
  HeldModifiers(bool ctrl, bool shift, bool alt) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    state[VK_MENU] = state[VK_LMENU] = alt ? 0x80 : 0;
    SetKeyboardState(state);
  }
  ~HeldModifiers() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256] = {};
};

// A key pressed and released on `target`, carried by the program's own
// message loop.
void Press(HWND main, HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 0x00000001);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
  PostQuitMessage(0);
  platform::ui::RunMessageLoop(main);
}

struct KeyRow {
  const char* label;
  const app::TabDefinition& from;  // the tab current before
  const char* focus;               // where the focus is; nullptr: where showing the tab put it
  WPARAM key;
  bool ctrl, shift, alt;
  int step;  // the tab current after: +1 the next, -1 the previous, wrapping; 0 the same
};

TEST_F(KeysFixture, TabKeysSelectTheNextOrPreviousTabWhereverTheFocusIs) {
  const app::TabDefinition& first = *app::TabList()[0];
  const app::TabDefinition& last = *app::TabList()[app::TabList().size() - 1];
  const KeyRow rows[] = {
      {"Ctrl+Tab on the start tab", app::kStartTab, nullptr, VK_TAB, true, false, false, +1},
      {"Ctrl+PgDn on the start tab", app::kStartTab, nullptr, VK_NEXT, true, false, false, +1},
      {"Ctrl+Shift+Tab on the first tab wraps to the last", first, nullptr, VK_TAB, true, true, false, -1},
      {"Ctrl+PgUp on the first tab wraps to the last", first, nullptr, VK_PRIOR, true, false, false, -1},
      {"Ctrl+Tab in the about tab's movie, the last tab, wraps to the first", last, nullptr, VK_TAB, true, false,
       false, +1},
      {"Ctrl+PgDn in the movie", app::kAboutTab, nullptr, VK_NEXT, true, false, false, +1},
      {"Ctrl+Shift+Tab in the movie", app::kAboutTab, nullptr, VK_TAB, true, true, false, -1},
      {"Ctrl+Tab in a password box", app::kLockTab, control::kLockPassword, VK_TAB, true, false, false, +1},
      {"Ctrl+PgUp in a password box", app::kChangeTab, control::kChangeOld, VK_PRIOR, true, false, false, -1},
      {"Ctrl+Tab on a check box", app::kSettingsTab, nullptr, VK_TAB, true, false, false, +1},
      {"Ctrl+Shift+Tab on a button", app::kUnlockTab, nullptr, VK_TAB, true, true, false, -1},
      {"Tab alone moves the focus, not the tab", app::kLockTab, nullptr, VK_TAB, false, false, false, 0},
      {"PgDn alone", app::kLockTab, nullptr, VK_NEXT, false, false, false, 0},
      {"Ctrl+Alt+Tab is not ours", app::kLockTab, nullptr, VK_TAB, true, false, true, 0},
  };
  const platform::ui::form::Window& f = app::MainForm();
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.label);
    const int from = app::IndexOf(row.from);
    const int expected = (from + row.step + f.tabCount) % f.tabCount;
    window.SetCurrentTab(from);
    if (row.focus) window.SetFocus(row.focus);
    window.SetText(control::kLockPassword, "abc");
    window.SetText(control::kChangeOld, "abc");
    HWND target = GetFocus();
    ASSERT_TRUE(target);
    {
      HeldModifiers held(row.ctrl, row.shift, row.alt);
      Press(Main(), target, row.key);
    }
    EXPECT_EQ(window.CurrentTab(), expected);
    // No tab character reached the box.
    EXPECT_EQ(window.Text(control::kLockPassword), "abc");
    EXPECT_EQ(window.Text(control::kChangeOld), "abc");
    if (expected == from) continue;
    // As a click shows a tab: its page, and the focus where showing it puts it.
    for (size_t i = 0; i < f.controlCount; ++i) {
      HWND w = Control(f.controls[i].name);
      if (!w) continue;
      const bool shown = f.controls[i].tab == expected && !(f.controls[i].flags & platform::ui::form::kInvisible);
      EXPECT_EQ(IsWindowVisible(w) != FALSE, shown) << f.controls[i].name;
    }
    const std::string byKey = FocusName();
    window.SetCurrentTab(from);
    window.SetCurrentTab(expected);
    EXPECT_EQ(byKey, FocusName());
  }
}

// Keys for another window of the thread (a message box, the folder browser)
// stay that window's.
TEST_F(KeysFixture, TabKeysForAnotherWindowAreNotOurs) {
  HWND other = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 40, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);
  {
    HeldModifiers held(true, false, false);
    Press(Main(), other, VK_TAB);
  }
  EXPECT_EQ(window.CurrentTab(), 0);
  DestroyWindow(other);
}

// Tab walks each page the way it reads: the browse button, the password
// boxes from left to right, the page's button; labels, wherever they stand
// in z-order to name their boxes, and disabled boxes take no focus.
TEST_F(KeysFixture, TabOrderFollowsEachPageAsItReads) {
  const std::vector<std::pair<const app::TabDefinition*, std::vector<std::string>>> pages = {
      {&app::kStartTab, {control::kStartBrowse}},
      {&app::kLockTab, {control::kLockBrowse, control::kLockPassword, control::kLockConfirm, control::kLockButton}},
      {&app::kUnlockTab,
       {control::kUnlockBrowse, control::kUnlockPassword, control::kOpenAfterUnlock, control::kUnlockButton}},
      {&app::kChangeTab, {control::kChangeBrowse, control::kChangeOld, control::kChangeNew, control::kChangeButton}},
      {&app::kSettingsTab, {control::kKeepOnTopBox, control::kMenuBox, control::kExitBox}},
  };
  const platform::ui::form::Window& f = app::MainForm();
  HWND tabControl = static_cast<HWND>(window.WindowHandle(f.tabName));
  for (const auto& [tab, expected] : pages) {
    SCOPED_TRACE(tab->caption);
    window.SetCurrentTab(app::IndexOf(*tab));
    std::vector<std::string> visited, back;
    HWND first = GetNextDlgTabItem(tabControl, nullptr, FALSE);
    for (HWND w = first; w && visited.size() < 20;) {
      visited.push_back(NameOf(w));
      w = GetNextDlgTabItem(tabControl, w, FALSE);
      if (w == first) break;
    }
    for (HWND w = first; w && back.size() < 20;) {
      w = GetNextDlgTabItem(tabControl, w, TRUE);
      back.push_back(NameOf(w));
      if (w == first) break;
    }
    EXPECT_EQ(visited, expected);
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(back, reversed) << "Shift+Tab";
  }
}

// The about tab has one control, the movie's box: Tab and Shift+Tab reach it
// from the tab strip, and from the box itself they keep the focus on a
// control of the page.
TEST_F(KeysFixture, TabOnTheAboutTabReachesTheMovieBox) {
  window.SetCurrentTab(app::IndexOf(app::kAboutTab));
  HWND box = Control(control::kMovieBox);
  ASSERT_TRUE(box);
  for (bool shift : {false, true}) {
    for (HWND from : {Tab(), box}) {
      SCOPED_TRACE(std::string(shift ? "Shift+Tab from " : "Tab from ") + NameOf(from));
      ::SetFocus(from);
      {
        HeldModifiers held(false, shift, false);
        Press(Main(), from, VK_TAB);
      }
      HWND focus = GetFocus();
      EXPECT_TRUE(focus == box || focus == Tab()) << NameOf(focus);
      if (from == Tab()) {
        EXPECT_EQ(focus, box) << NameOf(focus);
      }
    }
  }
}

// A tab order that names a control that cannot take the focus, or one twice,
// is a broken form.
TEST(TabOrder, TheFormRefusesBrokenOnes) {
  const platform::ui::form::Window& main = app::MainForm();
  const struct {
    const char* label;
    std::vector<const char*> order;
  } rows[] = {
      {"a label", {control::kLockBrowse, control::kLockPasswordLabel}},
      {"a disabled box", {control::kLockPath, control::kLockBrowse}},
      {"no control of that name", {"加密_按钮9"}},
      {"a control twice", {control::kLockBrowse, control::kLockPassword, control::kLockBrowse}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    platform::ui::form::Window broken = main;
    broken.tabOrder = row.order.data();
    broken.tabOrderCount = row.order.size();
    EXPECT_FALSE(app::FormIsValid(broken));
  }
}

std::string AccessibleName(HWND w) {
  IAccessible* acc = nullptr;
  if (FAILED(AccessibleObjectFromWindow(w, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&acc))) || !acc)
    return "(no object)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string result = "(no name)";
  if (acc->get_accName(self, &name) == S_OK && name) result = support::Narrow(std::wstring(name, SysStringLen(name)));
  SysFreeString(name);
  acc->Release();
  return result;
}

// Each box by its visible label, or by what it holds where it has none;
// buttons and check boxes by their captions.
TEST_F(KeysFixture, ScreenReadersReadEveryControlByItsName) {
  const std::map<std::string, std::string> expected = {
      {control::kStartPath, "文件夹路径"},
      {control::kWelcome, "提示"},
      {control::kStartBrowse, "浏览.."},
      {control::kLockPath, "文件夹路径"},
      {control::kLockPrompt, "提示"},
      {control::kLockPassword, "密码:"},
      {control::kLockConfirm, "确认"},
      {control::kLockBrowse, "浏览.."},
      {control::kLockButton, "加密文件夹"},
      {control::kUnlockPath, "文件夹路径"},
      {control::kUnlockPrompt, "提示"},
      {control::kUnlockPassword, "密码"},
      {control::kOpenAfterUnlock, "解密后打开目录"},
      {control::kUnlockBrowse, "浏览.."},
      {control::kUnlockButton, "解密文件夹"},
      {control::kChangePath, "文件夹路径"},
      {control::kChangePrompt, "提示"},
      {control::kChangeOld, "原密"},
      {control::kChangeNew, "新密"},
      {control::kChangeBrowse, "浏览.."},
      {control::kChangeButton, "修改密码"},
      {control::kKeepOnTopBox, "窗口置前"},
      {control::kMenuBox, "添加到右键菜单"},
      {control::kExitBox, "加/解密成功后退出"},
  };
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  std::map<std::string, std::string> read;
  for (const auto& [control, name] : expected) read[control] = AccessibleName(Control(control.c_str()));
  CoUninitialize();
  EXPECT_EQ(read, expected);
}

// A box named by a label that is no label of its tab, or by both a label and
// a text, is a broken form.
TEST(SpokenNames, TheFormRefusesBrokenOnes) {
  const platform::ui::form::Window& main = app::MainForm();
  const struct {
    const char* label;
    platform::ui::form::SpokenName name;
  } rows[] = {
      {"a label of another tab", {control::kLockPassword, control::kUnlockPasswordLabel, nullptr}},
      {"a button as the label", {control::kLockPassword, control::kLockButton, nullptr}},
      {"no box of that name", {"加密_密码9", nullptr, "密码"}},
      {"a button named like a box", {control::kLockButton, nullptr, "加密"}},
      {"neither label nor text", {control::kLockPassword, nullptr, nullptr}},
      {"both label and text", {control::kLockPassword, control::kLockPasswordLabel, "密码"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    platform::ui::form::Window broken = main;
    broken.spokenNames = &row.name;
    broken.spokenNameCount = 1;
    EXPECT_FALSE(app::FormIsValid(broken));
  }
}

}  // namespace
