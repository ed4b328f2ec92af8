#include "app/settings_tab.h"

#include <string>

#include "app/controls.h"
#include "app/texts.h"
#include "platform/ui/ui.h"
#include "settings/ini_file.h"
#include "settings/menu_entry.h"
#include "settings/settings_file.h"

namespace app {

namespace {

using settings::Option;
using settings::SettingsFile;

constexpr control::Name kBoxOnTop = control::kKeepOnTop;
constexpr control::Name kBoxMenu = control::kMenuOption;
constexpr control::Name kBoxExit = control::kExitAfterSuccess;

// Followed by one line for each file that could not be written.
constexpr char kNotSaved[] = "选项未能保存,已恢复原来的设置,以下配置文件无法写入:";

// The file in use, found by the same rule at the start and at each click.
SettingsFile FileOf(Context& ctx) { return SettingsFile(ctx.files, ctx.profile, ctx.program.runDirectory); }

void InstallMenuEntry(Context& ctx) {
  settings::InstallMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}

void RemoveMenuEntry(Context& ctx) { settings::RemoveMenuEntry(ctx.registry); }
void TopmostOff(Context& ctx) { ctx.ui.SetAlwaysOnTop(false); }

void ApplyStoredOptions(Context& ctx, const settings::Options& stored) {
  ctx.ui.SetChecked(kBoxOnTop, stored.onTop);
  ctx.ui.SetAlwaysOnTop(stored.onTop);

  if (stored.menu) {
    ctx.ui.SetChecked(kBoxMenu, true);
    InstallMenuEntry(ctx);
  } else {
    ctx.ui.SetChecked(kBoxMenu, false);
    RemoveMenuEntry(ctx);
  }

  ctx.ui.SetChecked(kBoxExit, stored.exit);
}

// The boxes still hold their form states here; the verb is in place before
// the file says so. One write makes the file, its keys in the order of the
// boxes, where it can be made. When another copy of the program made the
// file meanwhile, its options are the ones that stand.
void WriteFormOptions(Context& ctx, SettingsFile& file) {
  const settings::Options form{ctx.ui.Checked(kBoxOnTop), ctx.ui.Checked(kBoxMenu), ctx.ui.Checked(kBoxExit)};
  if (form.menu) InstallMenuEntry(ctx);
  if (file.WriteNew(form) == settings::Stored::Exists) ApplyStoredOptions(ctx, file.Read());
}

// Stores a clicked option. When that fails, the click is taken back: its
// effect undone, the box as the file still has it, and the user told which
// file refused. The box then always shows what the next start applies; an
// option kept for this run only would be lost in silence at the next, and
// the verb outlives the run.
bool Store(Context& ctx, control::Name box, Option option, bool on, void (*undo)(Context&) = nullptr) {
  SettingsFile file = FileOf(ctx);
  if (file.Write(option, on)) return true;
  if (undo) undo(ctx);
  ctx.ui.SetChecked(box, !on);
  std::string message = kNotSaved;
  for (const std::string& path : file.Refused()) message += "\r\n" + path;
  ctx.interaction.ShowMessage(message, kNotice, platform::ui::Icon::Warning);
  return false;
}

}  // namespace

void LoadSettings(Context& ctx) {
  SettingsFile file = FileOf(ctx);
  // A directory of that name counts as existing; its options then read as off.
  if (file.Exists()) {
    ApplyStoredOptions(ctx, file.Read());
  } else {
    WriteFormOptions(ctx, file);
  }
  ctx.ui.SetAlwaysOnTop(ctx.ui.Checked(kBoxOnTop));
}

// Checking takes effect before it is stored, unchecking is stored before it
// takes effect: a failed store leaves the option as it was.

void OnKeepOnTopClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxOnTop)) {
    ctx.ui.SetAlwaysOnTop(true);
    Store(ctx, kBoxOnTop, Option::KeepOnTop, true, TopmostOff);
  } else if (Store(ctx, kBoxOnTop, Option::KeepOnTop, false)) {
    ctx.ui.SetAlwaysOnTop(false);
  }
}

void OnMenuOptionClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxMenu)) {
    InstallMenuEntry(ctx);
    Store(ctx, kBoxMenu, Option::Menu, true, RemoveMenuEntry);
  } else if (Store(ctx, kBoxMenu, Option::Menu, false)) {
    RemoveMenuEntry(ctx);
  }
}

void OnExitOptionClicked(Context& ctx) {
  const bool on = ctx.ui.Checked(kBoxExit);
  Store(ctx, kBoxExit, Option::Exit, on);
}

}  // namespace app
