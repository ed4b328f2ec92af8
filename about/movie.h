// The about tab's movie: pointing the browser box at gy.swf once it has
// been written into the run directory.
#pragma once

struct Context;

namespace about {

// Writes the run directory followed by "\gy.swf" into the movie box's address: a
// plain path, which the box's WebBrowser control resolves itself. The box is
// found by its control name through the window's handles.
void ShowMovie(Context& ctx);

}  // namespace about
