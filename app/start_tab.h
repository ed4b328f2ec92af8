// The start tab: the welcome text, and a browse button whose folder is
// routed to the tab that acts on it.
#pragma once

#include "app/controls.h"
#include "app/tab.h"

namespace app {

namespace control {
inline constexpr Name kHotkeyLabel = "标签1";  // invisible; the Enter key's feedback goes here
inline constexpr Name kWelcome = "编辑框2";
inline constexpr Name kStartBrowse = "开始_按钮";
inline constexpr Name kStartPath = "编辑框1";
}  // namespace control

// Defined constinit in its form file: no dynamic initialisation to order.
extern const TabDefinition kStartTab;  // NOLINT(bugprone-dynamic-static-initializers)

}  // namespace app
