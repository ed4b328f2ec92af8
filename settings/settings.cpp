#include "settings/settings.h"

#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "settings/menu_entry.h"
#include "settings/settings_file.h"

namespace settings {

namespace {

constexpr control::Name kBoxOnTop = control::kKeepOnTop;
constexpr control::Name kBoxMenu = control::kMenuOption;
constexpr control::Name kBoxExit = control::kExitAfterSuccess;

void ApplyStoredOptions(Context& ctx, const StoredOptions& stored) {
  ctx.ui.SetChecked(kBoxOnTop, stored.keepOnTop);
  ctx.ui.SetAlwaysOnTop(stored.keepOnTop);

  if (stored.menu) {
    ctx.ui.SetChecked(kBoxMenu, true);
    InstallMenuEntry(ctx);
  } else {
    ctx.ui.SetChecked(kBoxMenu, false);
    RemoveMenuEntry(ctx);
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
  SettingsFile file(ctx);
  // A directory of that name counts as existing; its options then read as off.
  if (file.Exists()) {
    ApplyStoredOptions(ctx, file.Read());
  } else {
    WriteFormOptions(ctx, file);
  }
  ctx.ui.SetAlwaysOnTop(ctx.ui.Checked(kBoxOnTop));
}

// Each click finds the file by the same rule as the start did. Checking
// takes effect before it is stored, unchecking is stored before it takes
// effect.

void OnKeepOnTopClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxOnTop)) {
    ctx.ui.SetAlwaysOnTop(true);
    SettingsFile(ctx).Write(Option::KeepOnTop, true);
  } else {
    SettingsFile(ctx).Write(Option::KeepOnTop, false);
    ctx.ui.SetAlwaysOnTop(false);
  }
}

void OnMenuOptionClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxMenu)) {
    InstallMenuEntry(ctx);
    SettingsFile(ctx).Write(Option::Menu, true);
  } else {
    SettingsFile(ctx).Write(Option::Menu, false);
    RemoveMenuEntry(ctx);
  }
}

void OnExitOptionClicked(Context& ctx) { SettingsFile(ctx).Write(Option::Exit, ctx.ui.Checked(kBoxExit)); }

}  // namespace settings
