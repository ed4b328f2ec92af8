// The movie on the real main window: ShowMovie through the window's own
// control surface, the about tab chosen, the box's pixels read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/form.h"
#include "doubles.h"
#include "platform/about/browser_box.h"
#include "platform/context.h"
#include "platform/ui/controls.h"
#include "platform/about/movie_scene.h"
#include "platform/ui/window.h"
#include "resources/movie.h"

namespace {

// Runs the message loop until the given milliseconds pass, waking every 5 ms; the signed
// difference keeps the loop correct when GetTickCount wraps past zero, and the do loop pumps at
// least once even for 0.
void Pump(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    platform::PumpMessages();
    Sleep(5);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

// Reads one pixel through the window's own device context, releasing it before returning so
// repeated reads do not hold DCs.
COLORREF Pixel(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return c;
}

// Reorders a COLORREF (0x00BBGGRR) into 0xRRGGBB for comparison with the movie constants, e.g.
// pure red 0x000000FF becomes 0xFF0000.
uint32_t Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

TEST(AboutTab, ShowsTheMovieSceneOnlyWhileItIsTheCurrentTab) {
  platform::FormWindow window{app::MainForm(), platform::WindowEvents{}};
  ASSERT_TRUE(window.Load(true));
  HWND main = static_cast<HWND>(window.WindowHandle(nullptr));
  SetForegroundWindow(main);
  HWND box = static_cast<HWND>(window.WindowHandle(control::kMovieBox));
  ASSERT_TRUE(box);

  testing_doubles::RecordingInteraction interaction;
  testing_doubles::NullFiles files;
  testing_doubles::NullProfile profile;
  testing_doubles::NullRegistry registry;
  Context ctx{window, interaction, files, profile, registry, Program{"C:\\run", "Talvenor.exe"}};
  resources::ShowMovie(ctx);
  // Gives the queued messages time to run before the box is inspected.
  Pump(200);
  EXPECT_EQ(platform::InspectBrowserBox(box).address, "C:\\run\\gy.swf");
  EXPECT_EQ(platform::InspectBrowserBox(box).navigated, "C:\\run\\gy.swf");
  EXPECT_FALSE(platform::InspectBrowserBox(box).animating) << "the start tab is current";

  // Index 5 selects the tab that holds the movie box; only then should it be shown and animating.
  window.SetCurrentTab(5);
  Pump(300);
  ASSERT_TRUE(IsWindowVisible(box));
  EXPECT_TRUE(platform::InspectBrowserBox(box).animating);
  RECT r;
  GetClientRect(box, &r);
  // A pixel one in from each corner checks that the stage colour fills the whole client area.
  EXPECT_EQ(Rgb(Pixel(box, 1, 1)), movie::kStageColour);
  EXPECT_EQ(Rgb(Pixel(box, r.right - 2, r.bottom - 2)), movie::kStageColour);
  // Ball rest positions are relative to the stage, so each is shifted by the origin computed from
  // the box's client size.
  const movie::Point o = movie::StageOrigin(r.right, r.bottom);
  for (int i = 0; i < movie::kBallCount; ++i) {
    const movie::Point p = movie::kRest[i];
    EXPECT_EQ(Rgb(Pixel(box, int(p.x + o.x), int(p.y + o.y))), movie::kBallColour) << "ball " << i;
  }

  // Returning to tab 0 must both hide the box and stop its animation.
  window.SetCurrentTab(0);
  Pump(200);
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_FALSE(platform::InspectBrowserBox(box).animating);
  window.Destroy();
}

}  // namespace
