// The movie on the real main window: ShowMovie through the window's own
// control surface, the about tab chosen, the box's pixels read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "about/browser_box.h"
#include "about/movie_scene.h"
#include "app/about_tab.h"
#include "app/context.h"
#include "app/controls.h"
#include "app/form.h"
#include "app/start_tab.h"
#include "app/tab_list.h"
#include "support/browser_box_view.h"
#include "support/doubles.h"
#include "platform/ui/window.h"
#include "support/messages.h"

namespace {

// Runs the message loop for at least the given time; the do-while pumps once even for zero, and
// the signed difference of tick counts still ends the wait when GetTickCount wraps.
void Pump(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    support::PumpMessages();
    Sleep(5);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

COLORREF Pixel(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return c;
}

// COLORREF keeps red in its low byte; this reorders it as 0x00RRGGBB, the form the scene's colour
// constants are compared in.
uint32_t Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

TEST(AboutTab, ShowsTheMovieSceneOnlyWhileItIsTheCurrentTab) {
  support::WebBrowserWatch watch;
  ASSERT_TRUE(watch.Watching());
  platform::ui::FormWindow window{app::MainForm(), platform::ui::WindowEvents{}};
  ASSERT_TRUE(window.Load(true));
  // A null control name asks the surface for the main window itself.
  HWND main = static_cast<HWND>(window.WindowHandle(nullptr));
  SetForegroundWindow(main);
  HWND box = static_cast<HWND>(window.WindowHandle(app::control::kMovieBox));
  ASSERT_TRUE(box);

  testing_doubles::RecordingInteraction interaction;
  testing_doubles::NullFiles files;
  testing_doubles::NullProfile profile;
  testing_doubles::NullRegistry registry;
  app::Context ctx{window, interaction, files, profile, registry, app::Program{"C:\\run", "Talvenor.exe"}};
  app::ShowMovie(ctx);
  // Lets the queued messages run so the box can take the address before it is checked; the start
  // tab is still current, so nothing may move yet.
  Pump(200);
  EXPECT_EQ(support::BoxAddress(box), "C:\\run\\gy.swf");
  EXPECT_EQ(watch.Navigated(box), "C:\\run\\gy.swf");
  EXPECT_FALSE(support::Animating(box)) << "the start tab is current";

  // Choosing the about tab shows the box, which should then start animating.
  window.SetCurrentTab(app::IndexOf(app::kAboutTab));
  Pump(300);
  ASSERT_TRUE(IsWindowVisible(box));
  EXPECT_TRUE(support::Animating(box));
  RECT r;
  GetClientRect(box, &r);
  EXPECT_EQ(Rgb(Pixel(box, 1, 1)), about::kStageColour);
  EXPECT_EQ(Rgb(Pixel(box, r.right - 2, r.bottom - 2)), about::kStageColour);
  // Each ball at rest sits at its stage point shifted by the stage's origin in this box, so that
  // pixel must be ball-coloured.
  const about::Point o = about::StageOrigin(r.right, r.bottom);
  for (int i = 0; i < about::kBallCount; ++i) {
    const about::Point p = about::kRest[i];
    EXPECT_EQ(Rgb(Pixel(box, int(p.x + o.x), int(p.y + o.y))), about::kBallColour) << "ball " << i;
  }

  // Going back to the start tab hides the box again and must stop the animation.
  window.SetCurrentTab(app::IndexOf(app::kStartTab));
  Pump(200);
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_FALSE(support::Animating(box));
  window.Destroy();
}

}  // namespace
