// What the wiring keeps to itself, for the tests: the path the last folder
// browser chose (until the exit callback releases it) and whether Enter is
// held as a hotkey right now.
#pragma once

#include <string>

#include "app/wiring.h"

namespace app {

struct WiringState {
  static const std::string& LastChosenPath(const Wiring& w) { return w.lastChosenPath_; }
  static bool HotkeyRegistered(const Wiring& w) { return w.hotkeyRegistered_; }
};

}  // namespace app
