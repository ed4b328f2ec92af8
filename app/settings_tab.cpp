#include "app/settings_tab.h"

#include <cstring>
#include <iterator>
#include <string>

#include "app/option_boxes.h"
#include "app/texts.h"
#include "platform/ui/ui.h"
#include "settings/ini_file.h"
#include "settings/menu_entry.h"
#include "settings/settings_file.h"

namespace app {

bool InstallMenuEntry(Context& ctx) {
  return settings::InstallMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}

bool RemoveMenuEntry(Context& ctx) {
  return settings::RemoveMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}

bool TopmostOn(Context& ctx) {
  ctx.ui.SetAlwaysOnTop(true);
  return true;
}

bool TopmostOff(Context& ctx) {
  ctx.ui.SetAlwaysOnTop(false);
  return true;
}

namespace {

using settings::Option;
using settings::SettingsFile;

// Followed by one line for each file that could not be written.
constexpr Message kNotSaved = {"选项未能保存,已恢复原来的设置,以下配置文件无法写入:", kNotice, Icon::Warning};

// False when the option's action failed.
[[nodiscard]] bool Apply(Context& ctx, bool (*action)(Context&)) { return !action || action(ctx); }

// The file in use, found by the same rule at the start and at each click.
SettingsFile FileOf(Context& ctx) { return SettingsFile(ctx.files, ctx.profile, ctx.program.runDirectory); }

// A start does not ask: an option whose action fails (the verb cannot be
// written) shows its box as things are, unticked, and the file is left for
// the next start to try again.
void ApplyStoredOptions(Context& ctx, const settings::Options& stored) {
  for (const OptionBox& row : kOptionBoxes) {
    const bool on = stored[row.option];
    ctx.ui.SetChecked(row.box, on);
    if (!Apply(ctx, on ? row.on : row.off) && on) ctx.ui.SetChecked(row.box, false);
  }
}

// The boxes still hold their form states here. One write makes the file,
// its keys in the order of the options, where it can be made. When another
// copy of the program made the file meanwhile, its options are the ones that
// stand.
void WriteFormOptions(Context& ctx, SettingsFile& file) {
  settings::Options form;
  for (const OptionBox& row : kOptionBoxes) form[row.option] = ctx.ui.Checked(row.box);
  for (const OptionBox& row : kOptionBoxes) {
    if (!row.onBeforeNewFile || !form[row.option] || Apply(ctx, row.on)) continue;
    form[row.option] = false;
    ctx.ui.SetChecked(row.box, false);
  }
  if (file.WriteNew(form) == settings::Stored::Exists) ApplyStoredOptions(ctx, file.Read());
}

// An action without its own words when it fails still says so.
constexpr Message kNotApplied = {"选项未能生效,已恢复原来的设置", kNotice, Icon::Warning};

void Tell(Context& ctx, const Message* message) { ShowMessage(ctx.interaction, message ? *message : kNotApplied); }

// Stores a clicked option. When that fails, the click is taken back: its
// effect undone, the box as the file still has it, and the user told which
// file refused. The box then always shows what the next start applies; an
// option kept for this run only would be lost in silence at the next, and
// the verb outlives the run.
bool Store(Context& ctx, const OptionBox& row, bool on) {
  SettingsFile file = FileOf(ctx);
  if (file.Write(row.option, on)) return true;
  // The verb goes again with the click; should that fail too, the next
  // start, reading the file, removes it.
  if (on) (void)Apply(ctx, row.off);
  ctx.ui.SetChecked(row.box, !on);
  std::string files;
  for (const std::string& path : file.Refused()) files += "\r\n" + path;
  ShowMessage(ctx.interaction, kNotSaved, files);
  return false;
}

// Checking takes effect before it is stored, unchecking is stored before it
// takes effect: a failed store leaves the option as it was. An effect that
// fails (the verb not written, or not deleted) takes the click back too: the
// box and the file as they were, and the user told.
void OnClicked(Context& ctx, const OptionBox& row) {
  if (ctx.ui.Checked(row.box)) {
    if (Apply(ctx, row.on)) {
      Store(ctx, row, true);
      return;
    }
    ctx.ui.SetChecked(row.box, false);
    Tell(ctx, row.onFailed);
  } else if (Store(ctx, row, false) && !Apply(ctx, row.off)) {
    (void)FileOf(ctx).Write(row.option, true);  // a file left at off: the next start removes the verb
    ctx.ui.SetChecked(row.box, true);
    Tell(ctx, row.offFailed);
  }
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
  ctx.ui.SetAlwaysOnTop(ctx.ui.Checked(BoxOf(Option::KeepOnTop)));
}

bool OnOptionBoxClicked(Context& ctx, const char* control) {
  for (const OptionBox& row : kOptionBoxes) {
    if (std::strcmp(row.box, control) != 0) continue;
    OnClicked(ctx, row);
    return true;
  }
  return false;
}

void ExitIfAsked(Context& ctx) {
  if (!ctx.ui.Checked(BoxOf(Option::Exit))) return;
  ctx.interaction.Pause(2500);
  ctx.ui.Close();
}

}  // namespace app
