// The about tab: pointing its browser box at gy.swf once it has been written
// into the run directory.
#pragma once

#include "app/context.h"
#include "app/controls.h"
#include "app/tab.h"

namespace app {

namespace control {
inline constexpr Name kMovieBox = "超文本浏览框1";
}  // namespace control

// Defined constinit in its form file: no dynamic initialisation to order.
extern const TabDefinition kAboutTab;  // NOLINT(bugprone-dynamic-static-initializers)

// Writes the path of the movie in use (the run directory followed by
// "\gy.swf" when it is there) into the movie box's address: a plain path,
// which the box's WebBrowser control resolves itself. The box is found by its
// control name through the window's handles.
void ShowMovie(Context& ctx);

}  // namespace app
