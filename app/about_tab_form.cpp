#include "app/about_tab.h"

namespace app {
namespace {

using platform::ui::form::Kind;

constexpr TabControl kControls[] = {
    // name, kind, x, y, width, height, flags, text limit, font, text
    {control::kMovieBox, Kind::Browser, 6, 26, 336, 152, 0, 0, nullptr, nullptr},
};

}  // namespace

// The box hosts the WebBrowser control, the costliest part of the window:
// nothing of it is made until the tab is shown.
constinit const TabDefinition kAboutTab = {
    .caption = " 关 于.. ",
    .controls = kControls,
    .spokenNames = {},
    .tabOrder = {},
    .browse = nullptr,
    .browseKeepsLocked = false,
    .button = nullptr,
    .run = nullptr,
    .enterRuns = false,
    .made = nullptr,
    .madeWhenShown = true,
};

}  // namespace app
