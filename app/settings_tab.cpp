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

void InstallMenuEntry(Context& ctx) {
  settings::InstallMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}

void RemoveMenuEntry(Context& ctx) { settings::RemoveMenuEntry(ctx.registry); }
void TopmostOn(Context& ctx) { ctx.ui.SetAlwaysOnTop(true); }
void TopmostOff(Context& ctx) { ctx.ui.SetAlwaysOnTop(false); }

namespace {

using settings::Option;
using settings::SettingsFile;

// Followed by one line for each file that could not be written.
constexpr char kNotSaved[] = "选项未能保存,已恢复原来的设置,以下配置文件无法写入:";

void Apply(Context& ctx, void (*action)(Context&)) {
  if (action) action(ctx);
}

// The file in use, found by the same rule at the start and at each click.
SettingsFile FileOf(Context& ctx) { return SettingsFile(ctx.files, ctx.profile, ctx.program.runDirectory); }

void ApplyStoredOptions(Context& ctx, const settings::Options& stored) {
  for (const OptionBox& row : kOptionBoxes) {
    const bool on = stored[row.option];
    ctx.ui.SetChecked(row.box, on);
    Apply(ctx, on ? row.on : row.off);
  }
}

// The boxes still hold their form states here. One write makes the file,
// its keys in the order of the options, where it can be made. When another
// copy of the program made the file meanwhile, its options are the ones that
// stand.
void WriteFormOptions(Context& ctx, SettingsFile& file) {
  settings::Options form;
  for (const OptionBox& row : kOptionBoxes) form[row.option] = ctx.ui.Checked(row.box);
  for (const OptionBox& row : kOptionBoxes)
    if (row.onBeforeNewFile && form[row.option]) Apply(ctx, row.on);
  if (file.WriteNew(form) == settings::Stored::Exists) ApplyStoredOptions(ctx, file.Read());
}

// Stores a clicked option. When that fails, the click is taken back: its
// effect undone, the box as the file still has it, and the user told which
// file refused. The box then always shows what the next start applies; an
// option kept for this run only would be lost in silence at the next, and
// the verb outlives the run.
bool Store(Context& ctx, const OptionBox& row, bool on) {
  SettingsFile file = FileOf(ctx);
  if (file.Write(row.option, on)) return true;
  if (on) Apply(ctx, row.off);
  ctx.ui.SetChecked(row.box, !on);
  std::string message = kNotSaved;
  for (const std::string& path : file.Refused()) message += "\r\n" + path;
  ctx.interaction.ShowMessage(message, kNotice, platform::ui::Icon::Warning);
  return false;
}

// Checking takes effect before it is stored, unchecking is stored before it
// takes effect: a failed store leaves the option as it was.
void OnClicked(Context& ctx, const OptionBox& row) {
  if (ctx.ui.Checked(row.box)) {
    Apply(ctx, row.on);
    Store(ctx, row, true);
  } else if (Store(ctx, row, false)) {
    Apply(ctx, row.off);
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
