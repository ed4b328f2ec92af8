// The main window built in-process from the form alone, with the handlers a
// test gives it: loaded, shown and brought to the front before each test,
// destroyed after it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/form.h"
#include "platform/ui/window.h"
#include "support/messages.h"
#include "app/controls.h"

namespace support {

class MainFormTest : public ::testing::Test {
 protected:
  explicit MainFormTest(platform::ui::WindowEvents events = {}) : window(app::MainForm(), std::move(events)) {}

  void SetUp() override {
    ASSERT_TRUE(window.Load(true));
    SetForegroundWindow(Main());
    support::PumpMessages();
  }
  void TearDown() override {
    window.Destroy();
    support::PumpMessages();
  }

  HWND Main() { return static_cast<HWND>(window.WindowHandle(nullptr)); }
  HWND Tab() { return static_cast<HWND>(window.WindowHandle(app::control::kTabs)); }
  HWND Control(const char* name) { return static_cast<HWND>(window.WindowHandle(name)); }

  // The form's name of a window of it; "(main window)" or "(other)" else.
  std::string NameOf(HWND w) {
    const platform::ui::form::Window& f = app::MainForm();
    for (size_t i = 0; i < f.controlCount; ++i)
      if (w && Control(f.controls[i].name) == w) return f.controls[i].name;
    return w == Main() ? "(main window)" : "(other)";
  }
  std::string FocusName() { return NameOf(GetFocus()); }

  // Shows the tab the named control stands on, as the form places it.
  void ShowTabOf(const char* name) {
    const platform::ui::form::Window& f = app::MainForm();
    for (size_t i = 0; i < f.controlCount; ++i)
      if (std::string(f.controls[i].name) == name) window.SetCurrentTab(f.controls[i].tab);
  }

  platform::ui::FormWindow window;
};

}  // namespace support
