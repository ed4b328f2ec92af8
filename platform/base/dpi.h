// Display scale arithmetic. Forms are laid out in 96-dpi units; a window
// shown at another DPI scales every place, size and font height as MulDiv
// does (rounding halves away from zero). No Windows headers.
#pragma once

namespace platform::base::dpi {

constexpr int kBase = 96;

// v * dpi / 96, rounded like MulDiv. A non-positive dpi counts as 96.
constexpr int Scale(int v, int dpi) {
  if (dpi <= 0 || dpi == kBase) return v;
  const long long p = static_cast<long long>(v) * dpi;
  const long long q = p >= 0 ? (p + kBase / 2) / kBase : -((-p + kBase / 2) / kBase);
  return static_cast<int>(q);
}

// A line or border one pixel wide at 96 dpi: never thinner than 1.
constexpr int Thickness(int v, int dpi) {
  const int t = Scale(v, dpi);
  return t < 1 && v > 0 ? 1 : t;
}

// Scale factor as a fraction, for drawing in doubles.
constexpr double Factor(int dpi) { return dpi <= 0 ? 1.0 : dpi / static_cast<double>(kBase); }

// How much a window's frame adds to its client area.
struct Frame {
  int width;
  int height;
};

struct Size {
  int width;
  int height;
};

// The outer size of a window laid out as `outer96` at 96 dpi (with `frame96`
// around its client area there), shown at `dpi` with `frame` around it: the
// client area is the 96-dpi client area scaled. At 96 dpi the outer size is
// the form's own, whatever the frame.
constexpr Size OuterSize(Size outer96, Frame frame96, Frame frame, int dpi) {
  if (dpi <= 0 || dpi == kBase) return outer96;
  return {Scale(outer96.width - frame96.width, dpi) + frame.width,
          Scale(outer96.height - frame96.height, dpi) + frame.height};
}

}  // namespace platform::base::dpi
