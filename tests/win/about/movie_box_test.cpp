// The about tab's browser box, as the main window builds it: a real child
// window on a real top-level window, its pixels read back from the screen.
// Under Wine the WebBrowser control exists but has neither a browser engine
// nor a Flash player, so the box draws the movie's scene itself. Run at the
// prefix's display scale (TALVENOR_LOGPIXELS): the box is then the form's
// box scaled, and so is the scene in it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "about/browser_box.h"
#include "about/movie_scene.h"
#include "about/web_host_win.h"
#include "support/browser_box_view.h"
#include "support/temp_dir.h"

namespace {

int PrefixDpi() {
  const char* v = std::getenv("TALVENOR_LOGPIXELS");
  return v && *v ? std::atoi(v) : 96;
}
const double kScale = PrefixDpi() / 96.0;
int Scaled(int v) { return MulDiv(v, PrefixDpi(), 96); }

// The form's place for it, at this scale.
const int kBoxX = Scaled(6), kBoxY = Scaled(26), kBoxW = Scaled(336), kBoxH = Scaled(152);

void Pump(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

// The box's pixels as they are on the screen.
struct Capture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

  uint32_t At(int x, int y) const { return pixels[y * width + x]; }

  static Capture Of(HWND hwnd) {
    Capture c;
    HDC screen = GetDC(hwnd);
    c.pixels = support::ClientPixels(hwnd, screen, &c.width, &c.height, [&](HDC mem) {
      BitBlt(mem, 0, 0, c.width, c.height, screen, 0, 0, SRCCOPY);
    });
    c.pixels.resize(static_cast<size_t>(c.width) * c.height);
    ReleaseDC(hwnd, screen);
    return c;
  }

  // Kept beside the test as an artifact: a 32-bit BMP.
  void Save(const char* name) const {
    const char* dir = std::getenv("TALVENOR_SCREENSHOTS");
    const std::string path = std::string(dir && *dir ? dir : ".") + "\\" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = -height;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(pixels.size() * 4);
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&ih, sizeof ih, 1, f);
    std::fwrite(pixels.data(), 4, pixels.size(), f);
    std::fclose(f);
  }
};

// Stage point to box pixel.
POINT InBox(about::Point stage) {
  const about::Point o = about::StageOrigin(kBoxW, kBoxH, kScale);
  return {static_cast<LONG>(std::lround(stage.x * kScale + o.x)), static_cast<LONG>(std::lround(stage.y * kScale + o.y))};
}

bool IsWhite(uint32_t c) { return c == 0xFFFFFF; }

// A ball: white all around its centre, a pixel inside its radius.
bool BallAt(const Capture& c, POINT p) {
  const int r = Scaled(about::kBallRadius) - 2;
  for (POINT d : {POINT{0, 0}, POINT{r, 0}, POINT{-r, 0}, POINT{0, r}, POINT{0, -r}}) {
    const int x = p.x + d.x, y = p.y + d.y;
    if (x < 0 || y < 0 || x >= c.width || y >= c.height || !IsWhite(c.At(x, y))) return false;
  }
  return true;
}

class MovieBox : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "MovieBoxTestWindow";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(WS_EX_TOPMOST, "MovieBoxTestWindow", "movie box", WS_POPUP | WS_VISIBLE, 40, 40,
                              Scaled(360), Scaled(200), nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(window_);
    // Stands in for the about tab's page, which the tab control hides and shows.
    page_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, Scaled(360), Scaled(200), window_, nullptr,
                            wc.hInstance, nullptr);
    box_ = static_cast<HWND>(about::CreateBrowserBox(page_, kBoxX, kBoxY, kBoxW, kBoxH, 1007));
    ASSERT_TRUE(box_);
    SetForegroundWindow(window_);
    Pump(100);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
  }

  // Mouse messages as the box receives them from a real pointer; the X
  // pointer itself is left alone, other tests may share the display.
  void PointAt(about::Point stage) {
    const POINT p = InBox(stage);
    PostMessageA(box_, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  }
  void PointerLeaves() { PostMessageA(box_, WM_MOUSELEAVE, 0, 0); }

  support::WebBrowserWatch watch_;  // before the box makes its control
  HWND window_ = nullptr, page_ = nullptr, box_ = nullptr;
};

// A Flash player counts as registered when the content type names a class
// whose in-process server is a file that exists.
TEST(FlashPlayer, RegisteredOnlyWithAServerFileThatExists) {
  const char kType[] = "MIME\\Database\\Content Type\\application/x-shockwave-flash";
  const char kClass[] = "{7A1B2C3D-0000-4000-8000-000000000001}";
  const std::string server = std::string("CLSID\\") + kClass + "\\InprocServer32";
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const auto setText = [](const char* key, const char* name, const std::string& text) {
    RegSetKeyValueA(HKEY_CLASSES_ROOT, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  };
  const bool before = about::FlashPlayerRegistered();
  setText(kType, "CLSID", kClass);
  setText(server.c_str(), nullptr, self);
  EXPECT_TRUE(about::FlashPlayerRegistered());
  setText(server.c_str(), nullptr, std::string(self) + ".missing");
  EXPECT_EQ(about::FlashPlayerRegistered(), before);
  RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClass).c_str());
  RegDeleteKeyValueA(HKEY_CLASSES_ROOT, kType, "CLSID");
}

TEST_F(MovieBox, TheControlIsHandedTheMoviesPathWhole) {
  ASSERT_TRUE(watch_.Watching());
  EXPECT_EQ(support::BoxAddress(box_), "") << "a new box has no address";
  const std::string path = "C:\\加密 한\\gy.swf";
  about::SetBrowserBoxAddress(box_, path);
  Pump(200);
  EXPECT_EQ(support::BoxAddress(box_), path);
  ASSERT_TRUE(support::HostsControl(box_)) << "the WebBrowser control was not created";
  EXPECT_EQ(watch_.Navigated(box_), path);
  EXPECT_TRUE(support::DrawsScene(box_)) << "no Flash player under Wine: the box draws the scene";
}

// The control's libraries are loaded once the message loop runs, not while
// the window is being built; the address set meanwhile is navigated to then.
TEST(MovieBoxStart, TheControlComesWithTheMessageLoop) {
  support::WebBrowserWatch watch;
  ASSERT_TRUE(watch.Watching());
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 360, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(parent);
  HWND box = static_cast<HWND>(about::CreateBrowserBox(parent, kBoxX, kBoxY, kBoxW, kBoxH, 1007));
  ASSERT_TRUE(box);
  about::SetBrowserBoxAddress(box, "C:\\gy.swf");
  EXPECT_FALSE(support::HostsControl(box)) << "made while the window was built";
  EXPECT_EQ(watch.Navigated(box), "");
  Pump(200);
  EXPECT_TRUE(support::HostsControl(box));
  EXPECT_EQ(watch.Navigated(box), "C:\\gy.swf");
  EXPECT_TRUE(support::DrawsScene(box));
  DestroyWindow(parent);
}

TEST_F(MovieBox, NoSceneForAnAddressThatIsNoMovie) {
  about::SetBrowserBoxAddress(box_, "C:\\readme.txt");
  Pump(100);
  EXPECT_FALSE(support::DrawsScene(box_));
  EXPECT_FALSE(support::Animating(box_));
}

TEST_F(MovieBox, DrawsTheStageTheBallsTheStringsAndTheCaption) {
  about::SetBrowserBoxAddress(box_, "C:\\gy.swf");
  Pump(300);
  const Capture c = Capture::Of(box_);
  c.Save("movie_box.bmp");
  ASSERT_EQ(c.width, kBoxW);

  // The box is smaller than the stage: the stage colour reaches every edge.
  for (POINT p : {POINT{0, 0}, POINT{kBoxW - 1, 0}, POINT{0, kBoxH - 1}, POINT{kBoxW - 1, kBoxH - 1}}) {
    EXPECT_EQ(c.At(p.x, p.y), about::kStageColour) << p.x << "," << p.y;
  }
  for (int i = 0; i < about::kBallCount; ++i) EXPECT_TRUE(BallAt(c, InBox(about::kRest[i]))) << "ball " << i;

  int red = 0, string = 0, whiteAway = 0;
  const int* box = about::kCaptionBox;
  const POINT c0 = InBox({double(box[0]), double(box[1])});
  const POINT c1 = InBox({double(box[0] + box[2]), double(box[1] + box[3])});
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const uint32_t px = c.At(x, y);
      const int r = px >> 16, g = (px >> 8) & 0xFF, b = px & 0xFF;
      // Dark red: the caption's colour, or a shade of it over the stage.
      if (r > g + 40 && r > b + 20) {
        EXPECT_TRUE(x >= c0.x && x < c1.x && y >= c0.y && y < c1.y) << "red outside the caption at " << x << "," << y;
        ++red;
      }
      if (r < 0x90 && std::abs(r - g) < 8 && std::abs(g - b) < 16) ++string;
      if (IsWhite(px) && y > InBox({0, 200}).y) ++whiteAway;
    }
  }
  EXPECT_GE(red, 30);
  EXPECT_GE(string, 100) << "grey strings below the balls";
  EXPECT_EQ(whiteAway, 0) << "white only where the balls are";
}

TEST_F(MovieBox, ABallFollowsThePointerWithinFiftyPixelsOfItsRest) {
  about::SetBrowserBoxAddress(box_, "C:\\gy.swf");
  Pump(200);
  const about::Point rest = about::kRest[4];
  struct Case {
    const char* label;
    about::Point pointer;
    bool follows;
  } cases[] = {
      {"55 px below", {rest.x, rest.y + 55}, false},
      {"40 px below", {rest.x, rest.y + 40}, true},
  };
  for (const Case& k : cases) {
    PointAt(k.pointer);
    Pump(2500);  // settles well within this at 40 frames a second
    const Capture c = Capture::Of(box_);
    c.Save(k.follows ? "movie_box_pointer.bmp" : "movie_box_pointer_far.bmp");
    EXPECT_EQ(BallAt(c, InBox(k.pointer)), k.follows) << k.label;
    EXPECT_EQ(BallAt(c, InBox(rest)), !k.follows) << k.label;
    for (int i = 0; i < about::kBallCount; ++i) {
      if (i == 4) continue;
      EXPECT_TRUE(BallAt(c, InBox(about::kRest[i]))) << k.label << ": ball " << i << " stays";
    }
  }
  PointerLeaves();  // back to rest
  Pump(2500);
  EXPECT_TRUE(BallAt(Capture::Of(box_), InBox(rest)));
}

TEST_F(MovieBox, TheSceneRunsOnlyWhileTheBoxIsShown) {
  about::SetBrowserBoxAddress(box_, "C:\\gy.swf");
  Pump(200);
  EXPECT_TRUE(support::Animating(box_));

  ShowWindow(page_, SW_HIDE);  // another tab chosen: the box itself gets no message
  Pump(200);
  EXPECT_FALSE(support::Animating(box_));

  ShowWindow(page_, SW_SHOW);
  Pump(200);
  EXPECT_TRUE(support::Animating(box_));

  ShowWindow(box_, SW_HIDE);
  Pump(100);
  EXPECT_FALSE(support::Animating(box_));
  ShowWindow(box_, SW_SHOW);
  Pump(200);
  EXPECT_TRUE(support::Animating(box_));
}

}  // namespace
