// The movie's scene drawn natively in the browser box.
#include "about/movie_view_win.h"

#include <cmath>
#include <cstdint>

#include "platform/base/dpi_win.h"
#include "platform/text/system_text.h"

namespace about {
namespace {

using platform::base::GdiObject;
using platform::base::MemoryDc;
using platform::base::SelectedObject;
using platform::base::WindowDpi;
using platform::text::ToWide;

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 1000 / kFrameRate;

COLORREF Colour(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// GDI pens have no alpha: the strings are drawn in their colour as it shows
// over the stage.
COLORREF Blend(uint32_t over, uint32_t under, int alphaPercent) {
  auto mix = [&](int shift) {
    const int a = static_cast<int>((over >> shift) & 0xFF), b = static_cast<int>((under >> shift) & 0xFF);
    return static_cast<BYTE>((a * alphaPercent + b * (100 - alphaPercent) + 50) / 100);
  };
  return RGB(mix(16), mix(8), mix(0));
}

// A stage point in the box: `scale` pixels per stage unit from the origin.
POINT At(const Point& origin, double scale, double x, double y) {
  return {static_cast<LONG>(std::lround(origin.x + x * scale)), static_cast<LONG>(std::lround(origin.y + y * scale))};
}

bool ShownOnScreen(HWND hwnd) { return IsWindowVisible(hwnd) && !IsIconic(GetAncestor(hwnd, GA_ROOT)); }

}  // namespace

MovieView::MovieView(HWND window)
    : window_(window),
      scene_(RandomAnchors(GetTickCount() ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)))) {}

void MovieView::Paint(HDC dc) {
  RECT client = {};
  GetClientRect(window_, &client);
  if (!shown_) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    return;
  }
  // Drawn off screen first: the scene repaints 40 times a second.
  const MemoryDc mem(CreateCompatibleDC(dc));
  const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
  const SelectedObject useBitmap(mem.Get(), bitmap.Get());
  PaintScene(mem.Get(), client);
  BitBlt(dc, 0, 0, client.right, client.bottom, mem.Get(), 0, 0, SRCCOPY);
}

double MovieView::Scale() const { return platform::base::dpi::Factor(WindowDpi(window_)); }

void MovieView::PaintScene(HDC dc, const RECT& client) {
  const int dpiNow = WindowDpi(window_);
  const double k = platform::base::dpi::Factor(dpiNow);
  const Point o = StageOrigin(client.right, client.bottom, k);
  const auto At = [&o, k](double x, double y) { return about::At(o, k, x, y); };
  const GdiObject<HBRUSH> white(CreateSolidBrush(RGB(255, 255, 255)));
  FillRect(dc, &client, white.Get());  // the movie's background colour
  const GdiObject<HBRUSH> stage(CreateSolidBrush(Colour(kStageColour)));
  const POINT s0 = At(0, 0), s1 = At(kStageWidth, kStageHeight);
  const RECT stageRect = {s0.x, s0.y, s1.x, s1.y};
  FillRect(dc, &stageRect, stage.Get());

  // The strings: the movie's quadratic curves as the equivalent cubic ones.
  const GdiObject<HPEN> pen(
      CreatePen(PS_SOLID, platform::base::dpi::Thickness(1, dpiNow),
                Blend(kLineColour, kStageColour, kLineAlpha)));
  {
    const SelectedObject usePen(dc, pen.Get());
    const double qx = kCurveControlX, qy = kCurveControlY;
    for (const Ball& b : scene_.Balls()) {
      const double x0 = b.anchorX, y0 = kStageHeight, x1 = b.position.x, y1 = b.position.y;
      const POINT curve[4] = {At(x0, y0), At(x0 + (qx - x0) * 2 / 3, y0 + (qy - y0) * 2 / 3),
                              At(x1 + (qx - x1) * 2 / 3, y1 + (qy - y1) * 2 / 3), At(x1, y1)};
      PolyBezier(dc, curve, 4);
    }
  }

  const GdiObject<HBRUSH> ball(CreateSolidBrush(Colour(kBallColour)));
  {
    const SelectedObject useBrush(dc, ball.Get());
    const SelectedObject noPen(dc, GetStockObject(NULL_PEN));
    const double r = kBallRadius;
    for (const Ball& b : scene_.Balls()) {
      const POINT tl = At(b.position.x - r, b.position.y - r);
      const POINT br = At(b.position.x + r, b.position.y + r);
      Ellipse(dc, tl.x, tl.y, br.x + 1, br.y + 1);  // a null pen leaves the edge one pixel in
    }
  }

  if (!font_ || fontDpi_ != dpiNow) {
    fontDpi_ = dpiNow;
    font_ = GdiObject<HFONT>(CreateFontW(-platform::base::dpi::Scale(kCaptionSize, dpiNow), 0, 0, 0, FW_NORMAL, FALSE,
                                         FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
  }
  const SelectedObject useFont(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Colour(kCaptionColour));
  const int* c = kCaptionBox;
  const POINT c0 = At(c[0], c[1] + 2), c1 = At(c[0] + c[2], c[1] + c[3]);  // a text field's 2 px gutter
  RECT captionRect = {c0.x, c0.y, c1.x, c1.y};
  DrawTextW(dc, ToWide(kCaption).c_str(), -1, &captionRect, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void MovieView::StartAnimation() {
  if (animating_ || !shown_ || !ShownOnScreen(window_)) return;
  animating_ = SetTimer(window_, kFrameTimer, kFrameMilliseconds, nullptr) != 0;
}

void MovieView::StopAnimation() {
  if (animating_) KillTimer(window_, kFrameTimer);
  animating_ = false;
}

bool MovieView::OnTimer(UINT_PTR timer) {
  if (timer != kFrameTimer) return false;
  OnFrame();
  return true;
}

void MovieView::OnFrame() {
  // A hidden parent (another tab) sends no message to the box: the timer
  // notices and stops, and the next paint starts it again.
  if (!ShownOnScreen(window_)) {
    StopAnimation();
    return;
  }
  if (scene_.Step(pointerOver_ ? &pointer_ : nullptr)) InvalidateRect(window_, nullptr, FALSE);
}

void MovieView::PointerMoved(int x, int y) {
  RECT client = {};
  GetClientRect(window_, &client);
  // In stage units: the pull reaches as many pixels further as the scale says.
  const double k = Scale();
  const Point o = StageOrigin(client.right, client.bottom, k);
  pointer_ = {(x - o.x) / k, (y - o.y) / k};
  pointerOver_ = true;
  if (!trackingLeave_) {
    TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, window_, 0};
    trackingLeave_ = TrackMouseEvent(&t) != FALSE;
  }
}

void MovieView::PointerLeft() {
  pointerOver_ = false;
  trackingLeave_ = false;
}

}  // namespace about
