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

namespace locktest {
namespace {

class LockWindowTest : public ::testing::Test {
 protected:
  TempRoot root;
  RecordingInteraction seam;
  NullProfile profile;
  NullRegistry registry;
  app::MainWindow main{app::Program{"C:\\t", "Talvenor.exe"},
                       app::Services{seam, platform::system::RealFiles(), profile, registry}};

  void SetUp() override {
    ASSERT_EQ(main.Load({}, true), app::Loaded::Shown);
    SetForegroundWindow(Window(nullptr));
    support::PumpMessages();
  }
  void TearDown() override {
    if (support::Alive(main.window())) main.window().Destroy();
    support::PumpMessages();
  }

  platform::ui::Surface& ui() { return main.window(); }
  app::Context& ctx() { return main.context(); }
  HWND Window(const char* control) { return static_cast<HWND>(ui().WindowHandle(control)); }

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
  EXPECT_EQ(ui().CurrentTab(), 1);
  EXPECT_TRUE(IsWindowVisible(Window("加密_密码")));
  EXPECT_FALSE(IsWindowVisible(Window("开始_按钮")));
  EXPECT_EQ(Focus(), "加密_密码");

  RoutePath(main.tabs(), folder + ".");
  EXPECT_EQ(ui().CurrentTab(), 2);
  EXPECT_TRUE(IsWindowVisible(Window("解密_密码")));
  EXPECT_FALSE(IsWindowVisible(Window("加密_密码")));
  EXPECT_EQ(Focus(), "解密_密码");
  EXPECT_EQ(ui().Text("加密_路径"), folder + ".");
  EXPECT_EQ(ui().Text("解密_内容"), "请为路径 " + folder + ".  文件夹输入解密密码");
}

TEST_F(LockWindowTest, LockAndUnlockTypedIntoTheRealBoxes) {
  const std::string folder = root.path() + "\\私人资料";
  MakeDir(folder);
  WriteBytes(folder + "\\a.txt", "content");
  const auto disk = Tree(root.path());

  RoutePath(main.tabs(), folder);
  Type("加密_密码", "abc");
  Type("加密_密码2", "abc");
  support::Click(main, "按钮3");
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"私人资料."});
  EXPECT_EQ(ui().Text("加密_内容"), "已经为路径  " + folder + "  加密成功");
  EXPECT_EQ(ui().Text("加密_密码"), "");
  EXPECT_EQ(Focus(), "(main window)");
  EXPECT_EQ(ui().CurrentTab(), 1);

  RoutePath(main.tabs(), folder + ".");
  Type("解密_密码", "ABC");
  support::Click(main, "按钮1");
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, expected::kWrongPassword);
  EXPECT_EQ(ui().Text("解密_密码"), "ABC") << "a wrong password stays for correcting";

  seam.messages.clear();
  ui().SetText("解密_密码", "");
  Type("解密_密码", "abc");
  support::Click(main, "按钮1");
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(Tree(root.path()), disk);
  EXPECT_EQ(ui().Text("解密_内容"), "已经为路径 " + folder + ". 解密成功");
  EXPECT_EQ(ui().Text("加密_内容"), "");
  EXPECT_EQ(ui().Text("解密_路径"), "");
}

TEST_F(LockWindowTest, ExitOptionClosesTheWindowAfterTheHandler) {
  const std::string folder = root.path() + "\\private";
  MakeDir(folder);
  ui().SetChecked("选择框4", true);
  RoutePath(main.tabs(), folder);
  ui().SetText("加密_密码", "abc");
  ui().SetText("加密_密码2", "abc");
  main.tabs().lock.Run();
  EXPECT_EQ(seam.pauses, std::vector<unsigned>{2500});
  EXPECT_TRUE(support::Alive(main.window())) << "a request, carried out by the message loop";
  support::PumpMessages();
  EXPECT_FALSE(support::Alive(main.window()));
}

}  // namespace
}  // namespace locktest
