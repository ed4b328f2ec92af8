// The settings tab: its three check boxes, the window's always-on-top state,
// and the options stored in the settings file 配置文件.ini (settings/).
#pragma once

#include "app/context.h"

namespace app {

// At start-up, once: applies the stored options, or writes a new settings
// file from the check boxes' form states; then sets the window's
// always-on-top state from the keep-on-top box.
void LoadSettings(Context& ctx);

// Clicked handlers. The boxes toggle themselves before these run, so each
// reads its box's new state, applies it and stores it.
void OnKeepOnTopClicked(Context& ctx);   // control::kKeepOnTop
void OnMenuOptionClicked(Context& ctx);  // control::kMenuOption
void OnExitOptionClicked(Context& ctx);  // control::kExitAfterSuccess

}  // namespace app
