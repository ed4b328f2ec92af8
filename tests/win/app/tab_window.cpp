// The operations through the real main window: real edit boxes, the tab
// control's paging and where the keyboard focus really lands.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/form.h"
#include "app/main_window.h"
#include "tab_fixture.h"
#include "platform/ui/window.h"
#include "support/click.h"
#include "support/expected_texts.h"
#include "support/messages.h"
#include "app/lock_tab.h"
#include "app/settings_tab.h"
#include "app/start_tab.h"
#include "app/unlock_tab.h"
#include "app/tab_list.h"

namespace control = app::control;

namespace locktest {
namespace {

// Runs the real main window against the real file system; only messages, pauses and opened folders
// go through the recording seam, and the profile and registry are null doubles.
class LockWindowTest : public ::testing::Test {
 protected:
  TempRoot root;
  RecordingInteraction seam;
  NullProfile profile;
  NullRegistry registry;
  // Members are built in declaration order, so seam, profile and registry exist before main takes
  // references to them.
  app::MainWindow main{app::Program{"C:\\t", "Talvenor.exe"},
                       app::Services{seam, platform::system::RealFiles(), profile, registry}};

  void SetUp() override {
    // The window must come up shown, then take the foreground so that GetFocus reports where the
    // keyboard focus really lands; pumping lets the queued activation messages settle first.
    ASSERT_EQ(main.Load({}, true), app::Loaded::Shown);
    SetForegroundWindow(Window(nullptr));
    support::PumpMessages();
  }
  void TearDown() override {
    // The exit test has the window destroy itself through the message loop, so it is destroyed
    // here only if still alive.
    if (support::Alive(main.window())) main.window().Destroy();
    support::PumpMessages();
  }

  platform::ui::Surface& ui() { return main.window(); }
  app::Context& ctx() { return main.context(); }
  HWND Window(const char* control) { return static_cast<HWND>(ui().WindowHandle(control)); }

  // Maps the focused handle to the form's control name by scanning MainForm's controls; a null
  // focus, or a window not in the form, gives "(elsewhere)".
  std::string Focus() {
    const HWND focus = GetFocus();
    if (focus && focus == Window(nullptr)) return "(main window)";
    const platform::ui::form::Window& f = app::MainForm();
    for (size_t i = 0; i < f.controlCount; ++i) {
      if (focus && Window(f.controls[i].name) == focus) return f.controls[i].name;
    }
    return "(elsewhere)";
  }

  // What the user types: characters into the focused box.
  void Type(const char* control, const std::string& text) {
    // Focus moves first, then each UTF-16 unit goes as WM_CHAR with a repeat count of one, so
    // non-ASCII text reaches the edit box as the keyboard would deliver it.
    SetFocus(Window(control));
    for (wchar_t c : support::Wide(text)) SendMessageW(Window(control), WM_CHAR, c, 1);
  }
};

// The tab's own paging puts the focus on its first control; routing then
// moves it into the password box, so the user can type at once.
TEST_F(LockWindowTest, RoutingFocusesThePasswordBox) {
  const std::string folder = root.path() + "\\private";
  MakeDir(folder);
  RoutePath(main.tabs(), folder);
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));
  EXPECT_TRUE(IsWindowVisible(Window(control::kLockPassword)));
  EXPECT_FALSE(IsWindowVisible(Window(control::kStartBrowse)));
  EXPECT_EQ(Focus(), control::kLockPassword);

  // A path ending in a dot is routed to the unlock tab, and the focus then lands in its password
  // box, not on the tab's first control.
  RoutePath(main.tabs(), folder + ".");
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kUnlockTab));
  EXPECT_TRUE(IsWindowVisible(Window(control::kUnlockPassword)));
  EXPECT_FALSE(IsWindowVisible(Window(control::kLockPassword)));
  EXPECT_EQ(Focus(), control::kUnlockPassword);
  EXPECT_EQ(ui().Text(control::kLockPath), folder + ".");
  EXPECT_EQ(ui().Text(control::kUnlockPrompt), "请为路径 " + folder + ".  文件夹输入解密密码");
}

TEST_F(LockWindowTest, LockAndUnlockTypedIntoTheRealBoxes) {
  const std::string folder = root.path() + "\\私人资料";
  MakeDir(folder);
  WriteBytes(folder + "\\a.txt", "content");
  const auto disk = Tree(root.path());

  RoutePath(main.tabs(), folder);
  Type(control::kLockPassword, "abc");
  Type(control::kLockConfirm, "abc");
  support::Click(main, control::kLockButton);
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"私人资料."});
  EXPECT_EQ(ui().Text(control::kLockPrompt), "已经为路径  " + folder + "  加密成功");
  EXPECT_EQ(ui().Text(control::kLockPassword), "");
  // After a successful lock the focus rests on the main window itself, not in any box.
  EXPECT_EQ(Focus(), "(main window)");
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));

  RoutePath(main.tabs(), folder + ".");
  Type(control::kUnlockPassword, "ABC");
  support::Click(main, control::kUnlockButton);
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, expected::kWrongPassword);
  EXPECT_EQ(ui().Text(control::kUnlockPassword), "ABC") << "a wrong password stays for correcting";

  seam.messages.clear();
  // Cleared first, because typing appends: without it the box would hold "ABCabc".
  ui().SetText(control::kUnlockPassword, "");
  Type(control::kUnlockPassword, "abc");
  support::Click(main, control::kUnlockButton);
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(Tree(root.path()), disk);
  EXPECT_EQ(ui().Text(control::kUnlockPrompt), "已经为路径 " + folder + ". 解密成功");
  EXPECT_EQ(ui().Text(control::kLockPrompt), "");
  EXPECT_EQ(ui().Text(control::kUnlockPath), "");
}

TEST_F(LockWindowTest, ExitOptionClosesTheWindowAfterTheHandler) {
  const std::string folder = root.path() + "\\private";
  MakeDir(folder);
  ui().SetChecked(control::kExitBox, true);
  RoutePath(main.tabs(), folder);
  ui().SetText(control::kLockPassword, "abc");
  ui().SetText(control::kLockConfirm, "abc");
  // Run is called directly; the pause and the close request are recorded or queued during the
  // handler.
  main.tabs().lock.Run();
  EXPECT_EQ(seam.pauses, std::vector<unsigned>{2500});
  // The close is only posted, so the window survives the handler and is gone once the queued
  // messages are pumped.
  EXPECT_TRUE(support::Alive(main.window())) << "a request, carried out by the message loop";
  support::PumpMessages();
  EXPECT_FALSE(support::Alive(main.window()));
}

}  // namespace
}  // namespace locktest
