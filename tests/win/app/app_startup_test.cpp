// The created handler: the start-up steps in their order, all before the
// window is shown, and the routing of the first command-line argument.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/arguments.h"
#include "app/main_window.h"
#include "support/doubles.h"
#include "app/controls.h"
#include "support/messages.h"
#include "app/about_tab.h"
#include "app/tab_list.h"

namespace {

using testing_doubles::NullFiles;
using testing_doubles::NullProfile;
using testing_doubles::NullRegistry;
using testing_doubles::RecordingInteraction;

// Records the trace of start-up instead of running the steps: each step's
// name (the routed path after "route"), marked when the window is already
// visible. The step named `really` is also carried out, as the program does.
class RecordingSteps {
 public:
  std::vector<std::string> log;
  bool skinWorks = true;
  std::string really;

  bool Run(const app::StartupStep& step, app::MainWindow& window, const app::Arguments& arguments) {
    std::string line = step.name;
    if (line == "route") line += " " + arguments.FirstPath();
    HWND main = static_cast<HWND>(window.window().WindowHandle(nullptr));
    log.push_back(line + (IsWindowVisible(main) ? " (visible)" : ""));
    if (really == step.name) return app::RunStep(step, window, arguments);
    return line != "apply skin" || skinWorks;
  }
};

struct StartupFixture : ::testing::Test {
  RecordingInteraction interaction;
  NullFiles files;
  NullProfile profile;
  NullRegistry registry;
  RecordingSteps steps;
  app::MainWindow window{app::Program{"C:\\t", "Talvenor.exe"}, app::Services{interaction, files, profile, registry},
                         [this](const app::StartupStep& step, app::MainWindow& w, const app::Arguments& arguments) {
                           return steps.Run(step, w, arguments);
                         }};
  void TearDown() override {
    window.window().Destroy();
    support::PumpMessages();
  }
};

// What the first paint shows (the skin, the routed tab) runs before the
// window is shown; the rest once it has painted, in the table's order, and
// all of it before Load returns: before the message loop takes a key.
TEST_F(StartupFixture, StepsTheFirstPaintNeedsRunBeforeTheWindowIsShown) {
  ASSERT_EQ(window.Load({"C:\\data\\private"}, true), app::Loaded::Shown);
  const std::vector<std::string> expected = {
      "extract SkinH_EL.dll", "extract skin.she", "apply skin", "route C:\\data\\private",
      "other tabs (visible)", "hotkey (visible)", "drop target (visible)", "settings (visible)",
      "extract gy.swf (visible)", "show movie (visible)"};
  EXPECT_EQ(steps.log, expected);
  EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(window.window().WindowHandle(nullptr))));
}

// A window loaded without being shown has no first paint to wait for: every
// step runs in the table's order.
TEST_F(StartupFixture, AHiddenWindowRunsEveryStepInOrder) {
  ASSERT_EQ(window.Load({"C:\\data\\private"}, false), app::Loaded::Shown);
  const std::vector<std::string> expected = {
      "extract SkinH_EL.dll", "extract skin.she", "apply skin", "other tabs", "hotkey", "drop target",
      "settings", "extract gy.swf", "show movie", "route C:\\data\\private"};
  EXPECT_EQ(steps.log, expected);
}

// The tabs behind the first are made before the user can reach them, so that
// what reads the window from outside finds their boxes; the about tab's are
// not.
TEST_F(StartupFixture, EveryTabButTheAboutTabIsMadeBeforeLoadReturns) {
  steps.really = "other tabs";
  ASSERT_EQ(window.Load({}, true), app::Loaded::Shown);
  for (int tab = 0; tab < static_cast<int>(app::TabList().size()); ++tab)
    EXPECT_EQ(window.window().PageMade(tab), tab != app::IndexOf(app::kAboutTab)) << tab;
}

// The movie's box and the WebBrowser control in it are made with the about
// tab, the first time it is shown; the movie is put in it then.
TEST_F(StartupFixture, TheMovieBoxWaitsForTheAboutTab) {
  steps.really = "show movie";
  ASSERT_EQ(window.Load({}, true), app::Loaded::Shown);
  HWND main = static_cast<HWND>(window.window().WindowHandle(nullptr));
  const auto box = [main] {
    HWND tabs = FindWindowExA(main, nullptr, "SysTabControl32", nullptr);
    return FindWindowExA(tabs, nullptr, "TalvenorBrowserBox", nullptr);
  };
  support::PumpMessages();
  EXPECT_FALSE(box()) << "made before the about tab was shown";
  window.window().SetCurrentTab(app::IndexOf(app::kAboutTab));
  ASSERT_TRUE(box());
  wchar_t address[64] = {};
  GetWindowTextW(box(), address, 64);
  EXPECT_STREQ(address, L"C:\\t\\gy.swf");
}

bool QuitPosted() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// The program ends with a window that stood; a failed load ends no loop.
TEST_F(StartupFixture, ClosingTheLoadedWindowEndsTheLoop) {
  support::PumpMessages();
  ASSERT_EQ(window.Load({}, false), app::Loaded::Shown);
  EXPECT_FALSE(QuitPosted());
  window.window().Destroy();
  EXPECT_TRUE(QuitPosted());
}

// A window still standing when its owner goes is destroyed while the owner's
// members are alive; its closed handler then ends no loop, for no user closed
// it.
TEST(MainWindowLifetime, OwnerGoingFirstDestroysItsWindow) {
  RecordingInteraction interaction;
  NullFiles files;
  NullProfile profile;
  NullRegistry registry;
  support::PumpMessages();
  HWND main = nullptr;
  {
    app::MainWindow window{app::Program{"C:\\t", "Talvenor.exe"}, app::Services{interaction, files, profile, registry}};
    ASSERT_EQ(window.Load({}, true), app::Loaded::Shown);
    main = static_cast<HWND>(window.window().WindowHandle(nullptr));
    SetForegroundWindow(main);
    support::PumpMessages();
  }
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(QuitPosted());
}

TEST_F(StartupFixture, FailedLoadEndsNoLoop) {
  support::PumpMessages();
  steps.skinWorks = false;
  ASSERT_EQ(window.Load({}, false), app::Loaded::Fatal);
  EXPECT_FALSE(QuitPosted());
}

TEST_F(StartupFixture, FatalSkinStopsTheSequence) {
  steps.skinWorks = false;
  EXPECT_EQ(window.Load({"C:\\data"}, true), app::Loaded::Fatal);
  const std::vector<std::string> expected = {"extract SkinH_EL.dll", "extract skin.she", "apply skin"};
  EXPECT_EQ(steps.log, expected);
  EXPECT_FALSE(support::Alive(window.window()));
}

// A first argument that the system code page cannot hold is never routed:
// the message instead, at the point where it would have been routed.
TEST_F(StartupFixture, InexactFirstArgumentIsRefused) {
  app::Arguments arguments{"D:\\a??"};
  arguments.firstInexact = true;
  steps.really = "refuse path";
  ASSERT_EQ(window.Load(arguments, false), app::Loaded::Shown);
  EXPECT_EQ(steps.log.back(), "refuse path");
  for (const std::string& line : steps.log) EXPECT_NE(line.rfind("route", 0), 0u) << line;

  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text, "路径中含有系统编码无法表示的字符,请重命名后再试");
  EXPECT_EQ(interaction.messages[0].title, "提示");
  EXPECT_EQ(interaction.messages[0].icon, platform::ui::Icon::Warning);
}

// A relative first argument is routed as its full path, and whether it is
// routed at all is decided by that full path.
TEST_F(StartupFixture, RelativeArgumentIsRoutedAsItsFullPath) {
  app::Arguments arguments{"data"};
  arguments.firstFullPath = "D:\\start\\data";
  // The step itself hands the full path on: the lock tab shows it.
  steps.really = "route";
  ASSERT_EQ(window.Load(arguments, false), app::Loaded::Shown);
  EXPECT_EQ(steps.log.back(), "route D:\\start\\data");

  EXPECT_EQ(window.context().ui.Text(app::control::kLockPath), "D:\\start\\data");
}

TEST_F(StartupFixture, ThreeBytesAsGivenAreRoutedByTheirFullPath) {
  app::Arguments arguments{"a\\b"};
  arguments.firstFullPath = "D:\\start\\a\\b";
  ASSERT_EQ(window.Load(arguments, false), app::Loaded::Shown);
  EXPECT_EQ(steps.log.back(), "route D:\\start\\a\\b");
}

struct RouteCase {
  const char* label;
  std::vector<std::string> args;
  const char* routed;  // nullptr = nothing routed
};

class RoutingFixture : public StartupFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RoutingFixture, FirstArgument) {
  const RouteCase& c = GetParam();
  ASSERT_EQ(window.Load(c.args, false), app::Loaded::Shown);
  const std::string last = steps.log.back();
  EXPECT_EQ(last, c.routed ? std::string("route ") + c.routed : std::string("show movie"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RoutingFixture,
    ::testing::Values(RouteCase{"none", {}, nullptr},
                      RouteCase{"drive root is three bytes", {"D:\\"}, nullptr},
                      RouteCase{"any three bytes", {"D:a"}, nullptr},
                      RouteCase{"a two-byte character and one byte", {"私a"}, nullptr},
                      // Three bytes in UTF-8, but none in code page 936.
                      RouteCase{"one Hangul syllable is no three bytes", {"한"}, "한"},
                      RouteCase{"an emoji and one byte", {"\xF0\x9F\x98\x80" "a"}, "\xF0\x9F\x98\x80" "a"},
                      RouteCase{"two bytes are routed", {"D:"}, "D:"},
                      RouteCase{"four bytes are routed", {"D:\\a"}, "D:\\a"},
                      RouteCase{"empty first argument hides the second", {"", "D:\\data"}, nullptr},
                      RouteCase{"only the first of several", {"D:\\one", "D:\\two"}, "D:\\one"}),
    [](const ::testing::TestParamInfo<RouteCase>& param) {
      std::string name;
      for (const char* p = param.param.label; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Three bytes are the form of a drive root (D:\), which is not routed: what
// counts is the folder the argument names, not how it was typed.
TEST(StartupRoute, ThreeBytesAreThoseOfTheFolderNamed) {
  const struct {
    const char* label;
    std::wstring line;
    bool routed;
  } cases[] = {
      {"the parent, typed in three bytes", L"a.exe ..\\", true},
      {"drive-relative, three bytes", L"a.exe D:a", true},
      {"a Chinese character and a letter", L"a.exe \x6211" L"a", true},
      {"three bytes below the current directory", L"a.exe a\\b", true},
      {"the root, typed in one byte", L"a.exe \\", false},
      {"up to the root", L"a.exe ..\\..\\..", false},
      {"a drive root", L"a.exe D:\\", false},
      {"a full path of four bytes", L"a.exe D:\\a", true},
      // Full paths count by their plain form too.
      {"a drive root with a forward slash", L"a.exe D:/", false},
      {"a drive root, doubled", L"a.exe D:\\\\", false},
      {"down to the root", L"a.exe D:\\data\\..", false},
      {"the object manager's drive root", L"a.exe \\??\\D:\\", false},
      {"\\\\?\\ and a drive", L"a.exe \\\\?\\D:", false},
      {"the object manager's folder", L"a.exe \\??\\D:\\a", true},
  };
  const app::StartOfRelative start = [](const std::string& anchor) -> std::optional<std::string> {
    if (anchor == "\\") return "D:\\";
    return "D:\\work\\start";
  };
  for (const auto& c : cases) {
    const app::Arguments a = app::ProgramArguments(c.line, start);
    // Whether start-up routes it: a window whose steps only record.
    RecordingInteraction interaction;
    NullFiles files;
    NullProfile profile;
    NullRegistry registry;
    bool routed = false;
    app::MainWindow window{app::Program{"C:\\t", "Talvenor.exe"}, app::Services{interaction, files, profile, registry},
                           [&routed](const app::StartupStep& step, app::MainWindow&, const app::Arguments&) {
                             routed = routed || std::string(step.name) == "route";
                             return true;
                           }};
    ASSERT_EQ(window.Load(a, false), app::Loaded::Shown);
    EXPECT_EQ(routed, c.routed) << c.label << ": " << a.FirstPath();
    window.window().Destroy();
    support::PumpMessages();
  }
}

}  // namespace
