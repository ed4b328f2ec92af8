// The main window's start-up sequence: one table of named steps, run in
// order by the created handler, after every control exists and before the
// window is shown.
#pragma once

#include <functional>
#include <vector>

#include "app/arguments.h"

namespace platform::system { class SystemParameters; }

namespace app {

class MainWindow;
struct Context;

// The skin step: binds the engine and hands it the skin (resources/skin.h).
// An engine that cannot serve is told to the user, and ends start-up: false.
bool ApplySkin(Context& ctx, platform::system::SystemParameters& system);

struct StartupStep {
  const char* name;
  // Whether the step applies to the command line's arguments; nullptr: always.
  bool (*applies)(const Arguments& arguments);
  // False: start-up ends fatally (the step has shown the error) and no later
  // step runs.
  bool (*run)(MainWindow& window, const Arguments& arguments);
};

// Carries out one step. The program runs it (RunStep); a test records the
// trace of names instead.
using StepRunner = std::function<bool(const StartupStep& step, MainWindow& window, const Arguments& arguments)>;
bool RunStep(const StartupStep& step, MainWindow& window, const Arguments& arguments);

// Runs the steps that apply, in order, through `runner`. False when one ended
// start-up fatally.
bool RunStartup(MainWindow& window, const Arguments& arguments, const StepRunner& runner);

}  // namespace app
