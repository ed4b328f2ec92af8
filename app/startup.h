// The main window's start-up sequence: one table of named steps, run in
// order by the created handler, after every control exists and before the
// window is shown.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class MainWindow;

// The command line's arguments after the program's name.
struct Arguments : std::vector<std::string> {
  using std::vector<std::string>::vector;
  Arguments() = default;
  Arguments(std::vector<std::string> list) : std::vector<std::string>(std::move(list)) {}
  // The first argument has no exact form in the program's text (a lone
  // surrogate, which a file name may hold): it is refused, never routed.
  bool firstInexact = false;
  // The full path of a relative first argument, joined to where the process
  // started; empty when the first argument is a full path itself. Whether it
  // is routed is decided by the folder it names.
  std::string firstFullPath;
  const std::string& FirstPath() const { return firstFullPath.empty() ? front() : firstFullPath; }
};

struct StartupStep {
  const char* name;
  // Whether the step applies to the command line's arguments; nullptr: always.
  bool (*applies)(const Arguments& arguments);
  // False: start-up ends fatally (the step has shown the error) and no later
  // step runs.
  bool (*run)(MainWindow& window, const Arguments& arguments);
};

// Every step, in order.
const std::vector<StartupStep>& StartupSteps();

// Carries out one step. The program runs it (RunStep); a test records the
// trace of names instead.
using StepRunner = std::function<bool(const StartupStep& step, MainWindow& window, const Arguments& arguments)>;
bool RunStep(const StartupStep& step, MainWindow& window, const Arguments& arguments);

// Runs the steps that apply, in order, through `runner`. False when one ended
// start-up fatally.
bool RunStartup(MainWindow& window, const Arguments& arguments, const StepRunner& runner);

}  // namespace app
