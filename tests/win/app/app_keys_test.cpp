// The main window as a keyboard user and a screen reader meet it: the tab
// keys taken by the message loop, the tab order between boxes and buttons,
// and the name MSAA gives every box, button and check box.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/main_form.h"
#include "support/temp_dir.h"

#include "app/form.h"
#include "platform/ui/window.h"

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
  int from;           // the tab current before
  const char* focus;  // where the focus is; nullptr: where showing the tab put it
  WPARAM key;
  bool ctrl, shift, alt;
  int expected;       // the tab current after
};

// Where showing each tab puts the focus, by a click as by a key.
const char* const kFirstFocus[] = {"开始_按钮", "加密_密码2", "按钮1", "按钮2", "选择框4", "超文本浏览框1"};

TEST_F(KeysFixture, TabKeysSelectTheNextOrPreviousTabWhereverTheFocusIs) {
  const KeyRow rows[] = {
      {"Ctrl+Tab on the start tab", 0, nullptr, VK_TAB, true, false, false, 1},
      {"Ctrl+PgDn on the start tab", 0, nullptr, VK_NEXT, true, false, false, 1},
      {"Ctrl+Shift+Tab wraps to the about tab", 0, nullptr, VK_TAB, true, true, false, 5},
      {"Ctrl+PgUp wraps to the about tab", 0, nullptr, VK_PRIOR, true, false, false, 5},
      {"Ctrl+Tab in the about tab's movie wraps to the start tab", 5, nullptr, VK_TAB, true, false, false, 0},
      {"Ctrl+PgDn in the movie", 5, nullptr, VK_NEXT, true, false, false, 0},
      {"Ctrl+Shift+Tab in the movie", 5, nullptr, VK_TAB, true, true, false, 4},
      {"Ctrl+Tab in a password box", 1, "加密_密码", VK_TAB, true, false, false, 2},
      {"Ctrl+PgUp in a password box", 3, "改密_1", VK_PRIOR, true, false, false, 2},
      {"Ctrl+Tab on a check box", 4, nullptr, VK_TAB, true, false, false, 5},
      {"Ctrl+Shift+Tab on a button", 2, nullptr, VK_TAB, true, true, false, 1},
      {"Tab alone moves the focus, not the tab", 1, nullptr, VK_TAB, false, false, false, 1},
      {"PgDn alone", 1, nullptr, VK_NEXT, false, false, false, 1},
      {"Ctrl+Alt+Tab is not ours", 1, nullptr, VK_TAB, true, false, true, 1},
  };
  const platform::ui::form::Window& f = app::MainForm();
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.label);
    window.SetCurrentTab(row.from);
    if (row.focus) window.SetFocus(row.focus);
    window.SetText("加密_密码", "abc");
    window.SetText("改密_1", "abc");
    HWND target = GetFocus();
    ASSERT_TRUE(target);
    {
      HeldModifiers held(row.ctrl, row.shift, row.alt);
      Press(Main(), target, row.key);
    }
    EXPECT_EQ(window.CurrentTab(), row.expected);
    // No tab character reached the box.
    EXPECT_EQ(window.Text("加密_密码"), "abc");
    EXPECT_EQ(window.Text("改密_1"), "abc");
    if (row.expected == row.from) continue;
    // As a click shows a tab: its page and the focus on its first control.
    for (size_t i = 0; i < f.controlCount; ++i) {
      HWND w = Control(f.controls[i].name);
      if (!w) continue;
      const bool shown = f.controls[i].tab == row.expected && !(f.controls[i].flags & platform::ui::form::kInvisible);
      EXPECT_EQ(IsWindowVisible(w) != FALSE, shown) << f.controls[i].name;
    }
    EXPECT_EQ(NameOf(GetFocus()), kFirstFocus[row.expected]);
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
  const std::vector<std::vector<std::string>> expected = {
      {"开始_按钮"},
      {"加密_按钮", "加密_密码", "加密_密码2", "按钮3"},
      {"解密_按钮", "解密_密码", "选择框1", "按钮1"},
      {"改密_按钮", "改密_1", "改密_2", "按钮2"},
      {"选择框2", "选择框3", "选择框4"},
  };
  const platform::ui::form::Window& f = app::MainForm();
  HWND tabControl = static_cast<HWND>(window.WindowHandle(f.tabName));
  for (size_t tab = 0; tab < expected.size(); ++tab) {
    SCOPED_TRACE(tab);
    window.SetCurrentTab(static_cast<int>(tab));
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
    EXPECT_EQ(visited, expected[tab]);
    std::vector<std::string> reversed(expected[tab].rbegin(), expected[tab].rend());
    EXPECT_EQ(back, reversed) << "Shift+Tab";
  }
}

// The about tab has one control, the movie's box: Tab and Shift+Tab reach it
// from the tab strip, and from the box itself they keep the focus on a
// control of the page.
TEST_F(KeysFixture, TabOnTheAboutTabReachesTheMovieBox) {
  window.SetCurrentTab(5);
  HWND box = Control("超文本浏览框1");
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
      {"a label", {"加密_按钮", "透明标签1"}},
      {"a disabled box", {"加密_路径", "加密_按钮"}},
      {"no control of that name", {"加密_按钮9"}},
      {"a control twice", {"加密_按钮", "加密_密码", "加密_按钮"}},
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
      {"编辑框1", "文件夹路径"}, {"编辑框2", "提示"}, {"开始_按钮", "浏览.."},
      {"加密_路径", "文件夹路径"}, {"加密_内容", "提示"}, {"加密_密码", "密码:"}, {"加密_密码2", "确认"},
      {"加密_按钮", "浏览.."}, {"按钮3", "加密文件夹"},
      {"解密_路径", "文件夹路径"}, {"解密_内容", "提示"}, {"解密_密码", "密码"}, {"选择框1", "解密后打开目录"},
      {"解密_按钮", "浏览.."}, {"按钮1", "解密文件夹"},
      {"改密_路径", "文件夹路径"}, {"改密_内容1", "提示"}, {"改密_1", "原密"}, {"改密_2", "新密"},
      {"改密_按钮", "浏览.."}, {"按钮2", "修改密码"},
      {"选择框2", "窗口置前"}, {"选择框3", "添加到右键菜单"}, {"选择框4", "加/解密成功后退出"},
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
      {"a label of another tab", {"加密_密码", "透明标签3", nullptr}},
      {"a button as the label", {"加密_密码", "按钮3", nullptr}},
      {"no box of that name", {"加密_密码9", nullptr, "密码"}},
      {"a button named like a box", {"按钮3", nullptr, "加密"}},
      {"neither label nor text", {"加密_密码", nullptr, nullptr}},
      {"both label and text", {"加密_密码", "透明标签1", "密码"}},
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
