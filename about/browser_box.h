// The about tab's HTML browser box: a child window that hosts the WebBrowser
// control and shows the address given to it. The form names CreateBrowserBox
// as its maker of browser boxes; the address is written straight to the box,
// found by its window handle, so the window toolkit knows nothing of it.
#pragma once

#include <string>

#include "platform/base/window_handle.h"

namespace about {

// Creates the box as a child of `parent` at the given place; returns it, or
// nullptr.
[[nodiscard]] platform::base::WindowHandle CreateBrowserBox(platform::base::WindowHandle parent, int x, int y,
                                                            int width, int height, int id);

// Stores the address and navigates the box to it. A handle that is no browser
// box (none, or another kind of window) is left alone.
void SetBrowserBoxAddress(platform::base::WindowHandle box, const std::string& address);

}  // namespace about
