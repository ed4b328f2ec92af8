#include "app/startup.h"

#include "app/main_window.h"
#include "app/settings_tab.h"
#include "app/tab_list.h"
#include "app/texts.h"
#include "platform/text/path_root.h"
#include "platform/system/system_parameters.h"
#include "platform/text/system_text.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"
#include "resources/skin.h"

#include <optional>

namespace app {
namespace {

// Bytes as a Chinese system counts them: the length of the code page 936
// form. A text without one is never three bytes long.
bool IsThreeBytes(const std::string& argument) {
  const std::optional<std::string> bytes = platform::text::ToCodePage936(argument);
  return bytes && bytes->size() == 3;
}

// Only a first argument that is not empty and does not name a folder of
// exactly three bytes (the form of a drive root such as D:\) is routed. A
// relative one is measured by the folder it names: "..\" or "D:a" is no root.
bool HasPathArgument(const Arguments& arguments) {
  return !arguments.empty() && !arguments.front().empty() && !IsThreeBytes(arguments.FirstPath());
}

bool Routes(const Arguments& arguments) { return HasPathArgument(arguments) && !arguments.firstInexact; }
// An argument the program's text cannot hold stands for a path that is there.
bool Refuses(const Arguments& arguments) { return !arguments.empty() && arguments.firstInexact; }

bool Refuse(MainWindow& w) {
  ShowMessage(w.context().interaction, kInexactPath);
  return true;
}

// The skin and the movie are only looked at: a start without them goes on,
// unskinned or without the movie, whether or not they could be put in place.
bool Extract(MainWindow& w, const resources::EmbeddedFile& file) {
  (void)resources::ExtractEmbeddedFile(w.context().files, w.context().program.runDirectory, file);
  return true;
}

// Without a working engine every start would fail on it: when no folder can
// hold one, the user learns which folders to free or make writable.
bool ExtractEngine(MainWindow& w) {
  Context& ctx = w.context();
  const resources::Extracted engine =
      resources::ExtractEmbeddedFile(ctx.files, ctx.program.runDirectory, resources::SkinEngineFile());
  if (engine.placed) return true;
  std::string folders;
  for (const std::string& folder : engine.refused) folders += "\r\n" + platform::text::AsDriveRoot(folder);
  ShowMessage(ctx.interaction, kNowhereToWrite, folders);
  return false;
}

// The tabs behind the first are made once the window has painted, before the
// message loop lets the user reach them (a tab's definition says whether it
// waits until it is shown).
bool MakeOtherTabs(MainWindow& w) {
  for (const TabDefinition* tab : TabList())
    if (!tab->madeWhenShown) w.window().MakePage(IndexOf(*tab));
  return true;
}

// A new step is one row here. Those before the window is shown are what its
// first paint shows; the movie waits for the about tab anyway, and the other
// tabs, the drop target, the Enter key and the options act only once the user
// does.
constexpr StepTime kBefore = StepTime::BeforeShown;
constexpr StepTime kAfter = StepTime::AfterShown;
const std::vector<StartupStep> kSteps = {
    {"extract SkinH_EL.dll", kBefore, nullptr, [](MainWindow& w, const Arguments&) { return ExtractEngine(w); }},
    {"extract skin.she", kBefore, nullptr,
     [](MainWindow& w, const Arguments&) { return Extract(w, resources::SkinFile()); }},
    {"apply skin", kBefore, nullptr,
     [](MainWindow& w, const Arguments&) { return ApplySkin(w.context(), platform::system::RealSystemParameters()); }},
    {"other tabs", kAfter, nullptr, [](MainWindow& w, const Arguments&) { return MakeOtherTabs(w); }},
    {"hotkey", kAfter, nullptr, [](MainWindow& w, const Arguments&) { return w.wiring().RegisterEnterHotkey(), true; }},
    {"drop target", kAfter, nullptr,
     [](MainWindow& w, const Arguments&) { return w.wiring().RegisterDropTarget(), true; }},
    {"settings", kAfter, nullptr, [](MainWindow& w, const Arguments&) { return LoadSettings(w.context()), true; }},
    {"extract gy.swf", kAfter, nullptr,
     [](MainWindow& w, const Arguments&) { return Extract(w, resources::MovieFile()); }},
    {"show movie", kAfter, nullptr, [](MainWindow& w, const Arguments&) { return w.MovieInPlace(), true; }},
    {"route", kBefore, Routes,
     [](MainWindow& w, const Arguments& a) { return RoutePath(w.tabs(), a.FirstPath()), true; }},
    {"refuse path", kBefore, Refuses, [](MainWindow& w, const Arguments&) { return Refuse(w); }},
};

bool Takes(Steps which, StepTime time) {
  switch (which) {
    case Steps::All:
      return true;
    case Steps::BeforeShown:
      return time == StepTime::BeforeShown;
    case Steps::AfterShown:
      return time == StepTime::AfterShown;
  }
  return false;
}

}  // namespace

bool ApplySkin(Context& ctx, platform::system::SystemParameters& system) {
  switch (resources::ApplySkin(ctx.files, ctx.program.runDirectory, system)) {
    case resources::SkinOutcome::Applied:
      return true;
    case resources::SkinOutcome::EngineUnusable:
      ShowMessage(ctx.interaction, kFatal, kEngineUnusable);
      return false;
  }
  return false;
}

bool RunStep(const StartupStep& step, MainWindow& window, const Arguments& arguments) {
  return step.run(window, arguments);
}

bool RunStartup(MainWindow& window, const Arguments& arguments, const StepRunner& runner, Steps which) {
  for (const StartupStep& step : kSteps) {
    if (!Takes(which, step.time) || (step.applies && !step.applies(arguments))) continue;
    if (!runner(step, window, arguments)) return false;
  }
  return true;
}

}  // namespace app
