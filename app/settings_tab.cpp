#include "app/settings_tab.h"

#include "app/controls.h"
#include "platform/ui/ui.h"
#include "settings/menu_entry.h"
#include "settings/settings_file.h"

namespace app {

namespace {

using settings::Option;
using settings::SettingsFile;

constexpr control::Name kBoxOnTop = control::kKeepOnTop;
constexpr control::Name kBoxMenu = control::kMenuOption;
constexpr control::Name kBoxExit = control::kExitAfterSuccess;

// The file in use, found by the same rule at the start and at each click.
SettingsFile FileOf(Context& ctx) { return SettingsFile(ctx.files, ctx.profile, ctx.program.runDirectory); }

void InstallMenuEntry(Context& ctx) {
  settings::InstallMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}

void ApplyStoredOptions(Context& ctx, const settings::Options& stored) {
  ctx.ui.SetChecked(kBoxOnTop, stored.onTop);
  ctx.ui.SetAlwaysOnTop(stored.onTop);

  if (stored.menu) {
    ctx.ui.SetChecked(kBoxMenu, true);
    InstallMenuEntry(ctx);
  } else {
    ctx.ui.SetChecked(kBoxMenu, false);
    settings::RemoveMenuEntry(ctx.registry);
  }

  ctx.ui.SetChecked(kBoxExit, stored.exit);
}

// The boxes still hold their form states here. The platform's INI writer
// appends each new key at the end of the section, so this order is the
// file's order. The first write makes the file where it can be made.
void WriteFormOptions(Context& ctx, SettingsFile& file) {
  file.Write(Option::KeepOnTop, ctx.ui.Checked(kBoxOnTop));
  if (ctx.ui.Checked(kBoxMenu)) {
    InstallMenuEntry(ctx);
    file.Write(Option::Menu, true);
  } else {
    file.Write(Option::Menu, false);
  }
  file.Write(Option::Exit, ctx.ui.Checked(kBoxExit));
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
// takes effect.

void OnKeepOnTopClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxOnTop)) {
    ctx.ui.SetAlwaysOnTop(true);
    FileOf(ctx).Write(Option::KeepOnTop, true);
  } else {
    FileOf(ctx).Write(Option::KeepOnTop, false);
    ctx.ui.SetAlwaysOnTop(false);
  }
}

void OnMenuOptionClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxMenu)) {
    InstallMenuEntry(ctx);
    FileOf(ctx).Write(Option::Menu, true);
  } else {
    FileOf(ctx).Write(Option::Menu, false);
    settings::RemoveMenuEntry(ctx.registry);
  }
}

void OnExitOptionClicked(Context& ctx) { FileOf(ctx).Write(Option::Exit, ctx.ui.Checked(kBoxExit)); }

}  // namespace app
