// The settings tab: one check box per option, the window's always-on-top
// state, and the options stored in the settings file 配置文件.ini (settings/).
#pragma once

#include "app/context.h"
#include "app/tab.h"

namespace app {

// One box per option, in the options' order; app/option_boxes.h says what
// each stores and does.
namespace control {
inline constexpr Name kKeepOnTopBox = "选择框2";
inline constexpr Name kMenuBox = "选择框3";
inline constexpr Name kExitBox = "选择框4";
}  // namespace control

// Defined constinit in its form file: no dynamic initialisation to order.
extern const TabDefinition kSettingsTab;  // NOLINT(bugprone-dynamic-static-initializers)

// At start-up, once: applies the stored options, or writes a new settings
// file from the check boxes' form states; then sets the window's
// always-on-top state from the keep-on-top box.
void LoadSettings(Context& ctx);

// The clicked handler of every option's box. The box toggles itself before
// this runs, so it reads the box's new state, applies it and stores it.
// False when `control` is no option's box.
bool OnOptionBoxClicked(Context& ctx, const char* control);

// After a successful lock or unlock, from either tab: the exit option closes
// the program after a pause long enough to read the result.
void ExitIfAsked(Context& ctx);

}  // namespace app
