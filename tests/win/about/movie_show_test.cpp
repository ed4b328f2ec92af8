// ShowMovie writes the movie's path into the about tab's browser box.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "about/browser_box.h"
#include "app/about_tab.h"
#include "app/context.h"
#include "support/browser_box_view.h"
#include "support/doubles.h"
#include "platform/ui/ui.h"

namespace control = app::control;

namespace {

// Gives the browser box's handle for its control name and records the names
// asked for; every other control operation is a fault here.
class BoxLookup final : public platform::ui::Surface {
 public:
  explicit BoxLookup(HWND box) : box_(box) {}
  std::vector<std::string> asked;
  int others = 0;

  std::string Text(platform::ui::Name) override { return ++others, std::string(); }
  void SetText(platform::ui::Name, const std::string&) override { ++others; }
  bool Checked(platform::ui::Name) override { return ++others, false; }
  void SetChecked(platform::ui::Name, bool) override { ++others; }
  int CurrentTab() override { return ++others, 0; }
  void SetCurrentTab(int) override { ++others; }
  void SetAlwaysOnTop(bool) override { ++others; }
  void SetFocus(platform::ui::Name) override { ++others; }
  bool TabMade(int) override { return ++others, true; }
  platform::base::WindowHandle WindowHandle(platform::ui::Name control) override {
    asked.emplace_back(control ? control : "(the main window)");
    return control && std::strcmp(control, control::kMovieBox) == 0 ? box_ : nullptr;
  }
  void Close() override { ++others; }

 private:
  HWND box_;
};

TEST(ShowMovie, AddressIsTheRunDirectoryFollowedByTheMovieName) {
  struct Case {
    const char* runDirectory;
    const char* expected;
  } cases[] = {
      {"C:\\tools", "C:\\tools\\gy.swf"},
      {"D:", "D:\\gy.swf"},  // at a drive root the name supplies the only backslash
      {"C:\\加密\\软件", "C:\\加密\\软件\\gy.swf"},
      {"C:\\a b.c", "C:\\a b.c\\gy.swf"},
  };
  HWND parent =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 360, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(parent);
  HWND box = static_cast<HWND>(about::CreateBrowserBox(parent, 6, 26, 336, 152, 1007));
  ASSERT_TRUE(box);
  for (const Case& c : cases) {
    BoxLookup surface(box);
    testing_doubles::RecordingInteraction interaction;
    testing_doubles::NullFiles files;
    testing_doubles::NullProfile profile;
    testing_doubles::NullRegistry registry;
    app::Context ctx{surface, interaction, files, profile, registry, app::Program{c.runDirectory, "Talvenor.exe"}};
    app::ShowMovie(ctx);
    ASSERT_EQ(surface.asked.size(), 1u) << c.runDirectory;
    EXPECT_EQ(surface.asked[0], control::kMovieBox);
    EXPECT_EQ(support::BoxAddress(box), c.expected);
    EXPECT_EQ(surface.others, 0);
    EXPECT_TRUE(interaction.messages.empty());
  }
  DestroyWindow(parent);
}

// The box is reached through whatever handle the surface gives for its name:
// a window of another class (or none) is left alone, its extra bytes unread
// as a box.
TEST(BrowserBoxAddress, AWindowOfAnotherClassIsLeftAlone) {
  static LONG_PTR foreign[1024];  // zeros, in case someone reads through it
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "NotABrowserBox";
  RegisterClassA(&wc);
  HWND other =
      CreateWindowExA(0, "NotABrowserBox", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(other);
  SetWindowLongPtrA(other, 0, reinterpret_cast<LONG_PTR>(foreign));
  for (HWND w : {other, static_cast<HWND>(nullptr)}) {
    about::SetBrowserBoxAddress(w, "C:\\gy.swf");
    EXPECT_EQ(support::BoxAddress(w), "");
  }
  for (LONG_PTR v : foreign) ASSERT_EQ(v, 0);
  DestroyWindow(other);
}

}  // namespace
