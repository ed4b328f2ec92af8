// The main window's start-up sequence: one table of named steps, in order.
// What the first paint needs runs before the window is shown; the rest waits
// until the window has painted, and runs before the message loop takes the
// user's first key or click.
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
[[nodiscard]] bool ApplySkin(Context& ctx, platform::system::SystemParameters& system);

// When a step runs, for a window that is shown.
enum class StepTime {
  BeforeShown,  // the first paint shows what it does: the skin, the routed tab
  AfterShown,   // nothing on the first page depends on it
};

// Which of the table's steps a run takes.
enum class Steps {
  All,         // every step, in the table's order: a window loaded without being shown
  BeforeShown,
  AfterShown,
};

struct StartupStep {
  const char* name;
  StepTime time;
  // Whether the step applies to the command line's arguments; nullptr: always.
  bool (*applies)(const Arguments& arguments);
  // False: start-up ends fatally (the step has shown the error) and no later
  // step runs.
  bool (*run)(MainWindow& window, const Arguments& arguments);
};

// Carries out one step. The program runs it (RunStep); a test records the
// trace of names instead.
using StepRunner = std::function<bool(const StartupStep& step, MainWindow& window, const Arguments& arguments)>;
[[nodiscard]] bool RunStep(const StartupStep& step, MainWindow& window, const Arguments& arguments);

// Runs the steps of `which` that apply, in the table's order, through
// `runner`. False when one ended start-up fatally.
[[nodiscard]] bool RunStartup(MainWindow& window, const Arguments& arguments, const StepRunner& runner, Steps which);

}  // namespace app
