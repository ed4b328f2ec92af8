// The kind of a control's name, and the tab control's own. Each tab's file
// names its controls (app/start_tab.h, app/lock_tab.h, ...; the option boxes
// in app/option_boxes.h): the one spelling of each name in the product, which
// the form, the tab's operations and the tests share. Only app/ names a box:
// the parts below it take and return values.
#pragma once

namespace app::control {

// Names are the program's text (UTF-8); the window finds a control by them.
using Name = const char*;

// The tab control itself; it is not one of the form's rows.
inline constexpr Name kTabs = "选择夹1";

}  // namespace app::control
