// The browser box's own drawing of the about tab's movie, for where no player
// can show it: the scene painted with GDI, animated by a timer while the box
// is on screen, its balls pulled by the pointer over the box. Only for
// about/*_win.cpp.
#pragma once

#include <windows.h>

#include "about/movie_scene.h"
#include "platform/base/owners_win.h"

namespace about {

class MovieView {
 public:
  // `window` is the box: the view paints its client area and runs its timer.
  explicit MovieView(HWND window);
  MovieView(const MovieView&) = delete;
  MovieView& operator=(const MovieView&) = delete;

  // Whether the box shows the scene; otherwise it paints the window colour.
  void SetShown(bool shown) { shown_ = shown; }

  void Paint(HDC dc);
  // The frame timer runs only while the scene is shown on screen.
  void StartAnimation();
  void StopAnimation();
  // True when `timer` was the frame timer, and the frame is done.
  [[nodiscard]] bool OnTimer(UINT_PTR timer);

  // The pointer, as a player in a window sees it: a move over the box places
  // it (client coordinates), leaving takes it away.
  void PointerMoved(int x, int y);
  void PointerLeft();

 private:
  void PaintScene(HDC dc, const RECT& client);
  // Stage units to pixels: the scale of the display the box is on.
  double Scale() const;
  void OnFrame();

  HWND window_;
  bool shown_ = false;
  bool animating_ = false;
  bool pointerOver_ = false;
  bool trackingLeave_ = false;
  Point pointer_ = {0, 0};  // in stage coordinates
  Scene scene_;
  platform::base::GdiObject<HFONT> font_;
  int fontDpi_ = 0;
};

}  // namespace about
