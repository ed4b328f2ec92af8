// Our skin engine at the prefix's display scale (TALVENOR_LOGPIXELS): the
// lines, the check box square and mark, and the button corners it draws
// are its 96-dpi sizes scaled.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/dpi.h"
#include "resources/embedded.h"
#include "resources/skin.h"
#include "skin_test_window.h"
#include "support/resources_doubles.h"

using namespace testing_resources;
using namespace testing_skin;

namespace {

int PrefixDpi() {
  const char* v = std::getenv("TALVENOR_LOGPIXELS");
  return v && *v ? std::atoi(v) : 96;
}

// How many pixels of `colour` follow one another from `from` on, one step
// of (dx, dy) at a time.
int RunOf(const Capture& shot, POINT from, int dx, int dy, COLORREF colour) {
  int n = 0;
  while (shot.At({from.x + n * dx, from.y + n * dy}) == colour) ++n;
  return n;
}

// The first pixel of `colour` from `from` on, within `limit` steps; -1 if none.
int Find(const Capture& shot, POINT from, int dx, int dy, COLORREF colour, int limit) {
  for (int i = 0; i < limit; ++i)
    if (shot.At({from.x + i * dx, from.y + i * dy}) == colour) return i;
  return -1;
}

// Where the straight top edge of a rounded rectangle with this corner
// radius and outline starts, as GDI draws it.
int CornerStart(int radius, int line) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(100, 40, 1, 32, nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all = {0, 0, 100, 40};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN pen = CreatePen(line > 1 ? PS_INSIDEFRAME : PS_SOLID, line, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  RoundRect(dc, 0, 0, 100, 40, 2 * radius, 2 * radius);
  int x = 0;
  while (x < 100 && GetPixel(dc, x, 0) != RGB(0, 0, 0)) ++x;
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  DeleteObject(pen);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return x;
}

class SkinScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExtractEmbeddedFile(test_.ctx, SkinEngineFile());
    skin_ = LoudSkin();
    skin_.entries[kButtonRadius] = std::string("\x06\x00", 2);
    WriteWholeFile(dir_ / "skin.she", skin_.Bytes());
    ASSERT_TRUE(ApplySkin(test_.ctx));
  }
  void TearDown() override { ReleaseSkinEngine(); }

  TempDir dir_;
  TestContext test_{dir_.path()};
  SkinSpec skin_;
};

TEST_F(SkinScaleTest, DrawnSizesFollowTheScale) {
  const int dpi = PrefixDpi();
  const int line = platform::base::dpi::Thickness(1, dpi);
  TestFrame frame("SkinScaleFrame", 0, 0);
  frame.Show();
  SetFocus(frame.hwnd());
  Redraw(frame.hwnd());
  const Capture shot(frame.hwnd());

  // Frames: the edit box's flat border (box at 10,40 150 x 24) and the tab page's (tab at 10,130).
  EXPECT_EQ(RunOf(shot, {10, 52}, 1, 0, skin_.Get(kBorder)), line) << "edit border";
  EXPECT_EQ(RunOf(shot, {10, 260}, 1, 0, skin_.Get(kBorder)), line) << "tab page border";

  // The check box (180,50 100 x 20): its square, framed, centred on the row.
  const int size = platform::base::dpi::Scale(13, dpi);
  const int top = 50 + (20 - size) / 2;
  const int middle = top + size / 2;
  EXPECT_EQ(RunOf(shot, {180, middle}, 1, 0, skin_.Get(kBorder)), line) << "square's left edge";
  EXPECT_EQ(Find(shot, {180 + size - 1, middle}, -1, 0, skin_.Get(kBorder), size), 0) << "square's right edge";
  EXPECT_EQ(Hex(shot.At({180 + size, middle})), Hex(skin_.Get(kWindowBackground))) << "right of the square";

  // The button (180,10 100 x 28): its outline, and corners as round as the
  // skin's radius scaled (the straight top edge starts that far in).
  EXPECT_EQ(RunOf(shot, {180, 24}, 1, 0, skin_.Get(kButtonBorder)), line) << "button outline";
  const int edgeStart = Find(shot, {180, 10}, 1, 0, skin_.Get(kButtonBorder), 50);
  EXPECT_NEAR(edgeStart, CornerStart(platform::base::dpi::Scale(6, dpi), line), 1) << "corner";
  if (dpi >= 144) {
    EXPECT_GT(edgeStart, CornerStart(6, line)) << "corner as at 96 dpi";
  }

  // A check mark as thick as the square is big.
  SendMessageA(frame.Control(kCheck), BM_SETCHECK, BST_CHECKED, 0);
  Redraw(frame.hwnd());
  const Capture checked(frame.hwnd());
  int thickest = 0;
  for (int x = 180 + line; x < 180 + size - line; ++x) {
    const int from = Find(checked, {x, top}, 0, 1, skin_.Get(kAccent), size);
    if (from >= 0) {
      const int run = RunOf(checked, {x, top + from}, 0, 1, skin_.Get(kAccent));
      if (run > thickest) thickest = run;
    }
  }
  EXPECT_GE(thickest, (size * 2 + 6) / 13) << "check mark";
  EXPECT_LE(thickest, (size * 2 + 6) / 13 * 2 + 1) << "check mark";
}

}  // namespace
