// What the wiring keeps to itself, for the tests: the path the last folder
// browser chose, until the exit callback releases it. Whether Enter is held
// as a hotkey the tests ask Windows, by trying to register it.
#pragma once

#include <string>

#include "app/wiring.h"

namespace app {

struct WiringState {
  static const std::string& LastChosenPath(const Wiring& w) { return w.lastChosenPath_; }
};

}  // namespace app
