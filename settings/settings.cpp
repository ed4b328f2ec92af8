#include "settings/settings.h"

#include <string>

#include "platform/ui/controls.h"
#include "platform/system/files.h"
#include "platform/system/profile.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"
#include "settings/menu_entry.h"

namespace settings {

namespace {

constexpr char kFileTail[] = "\\配置文件.ini";
constexpr char kSection[] = "配置";
constexpr char kKeyOnTop[] = "置前";
constexpr char kKeyMenu[] = "右键菜单";
constexpr char kKeyExit[] = "退出";
constexpr char kTrue[] = "真";
constexpr char kFalse[] = "假";

constexpr control::Name kBoxOnTop = control::kKeepOnTop;
constexpr control::Name kBoxMenu = control::kMenuOption;
constexpr control::Name kBoxExit = control::kExitAfterSuccess;

// The run directory never ends in a separator, so the tail gives the only one.
std::string BesidePath(const Context& ctx) { return text::Join({ctx.program.runDirectory, kFileTail}); }

// Beside the executable, unless it could not be made there at the first start
// and the per-user folder holds it (resources::PlacedPath).
std::string SettingsPath(Context& ctx) { return resources::PlacedPath(ctx, kFileTail); }

// Only "真" means on; anything else, a missing key or an unreadable file
// included, is off.
bool ReadOption(Context& ctx, const std::string& path, const char* key) {
  return text::Equal(ctx.profile.Read(kSection, key, path), kTrue);
}

// A failed write is not reported: the option still holds for this run.
bool WriteOption(Context& ctx, const std::string& path, const char* key, bool on) {
  return ctx.profile.Write(kSection, key, on ? kTrue : kFalse, path);
}

void WriteOption(Context& ctx, const char* key, bool on) { WriteOption(ctx, SettingsPath(ctx), key, on); }

void ApplyStoredOptions(Context& ctx, const std::string& path) {
  const bool onTop = ReadOption(ctx, path, kKeyOnTop);
  ctx.ui.SetChecked(kBoxOnTop, onTop);
  ctx.ui.SetAlwaysOnTop(onTop);

  if (ReadOption(ctx, path, kKeyMenu)) {
    ctx.ui.SetChecked(kBoxMenu, true);
    InstallMenuEntry(ctx);
  } else {
    ctx.ui.SetChecked(kBoxMenu, false);
    RemoveMenuEntry(ctx);
  }

  ctx.ui.SetChecked(kBoxExit, ReadOption(ctx, path, kKeyExit));
}

// The boxes still hold their form states here. The platform's INI writer
// appends each new key at the end of the section, so this order is the
// file's order. With `probe`: false, and nothing else done, when the first
// write could not create the file.
bool WriteFormOptions(Context& ctx, const std::string& path, bool probe) {
  const bool written = WriteOption(ctx, path, kKeyOnTop, ctx.ui.Checked(kBoxOnTop));
  if (!written && probe && !ctx.files.Exists(path)) return false;
  if (ctx.ui.Checked(kBoxMenu)) {
    InstallMenuEntry(ctx);
    WriteOption(ctx, path, kKeyMenu, true);
  } else {
    WriteOption(ctx, path, kKeyMenu, false);
  }
  WriteOption(ctx, path, kKeyExit, ctx.ui.Checked(kBoxExit));
  return true;
}

// The file cannot be made beside the executable: the per-user folder keeps
// it, read when it is there already, else made from the form.
void LoadUserFolderSettings(Context& ctx, const std::string& beside) {
  const std::string elsewhere = resources::UserFilePath(kFileTail, true);
  if (elsewhere.empty()) {
    WriteFormOptions(ctx, beside, false);  // every write fails, as before there was that folder
  } else if (ctx.files.Exists(elsewhere)) {
    ApplyStoredOptions(ctx, elsewhere);
  } else if (!WriteFormOptions(ctx, elsewhere, true)) {
    WriteFormOptions(ctx, beside, false);
  }
}

}  // namespace

void LoadSettings(Context& ctx) {
  const std::string path = BesidePath(ctx);
  // A directory of that name counts as existing; its options then read as off.
  if (ctx.files.Exists(path)) {
    ApplyStoredOptions(ctx, path);
  } else if (!WriteFormOptions(ctx, path, true)) {
    LoadUserFolderSettings(ctx, path);
  }
  ctx.ui.SetAlwaysOnTop(ctx.ui.Checked(kBoxOnTop));
}

// Checking takes effect before it is stored, unchecking is stored before it
// takes effect.

void OnKeepOnTopClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxOnTop)) {
    ctx.ui.SetAlwaysOnTop(true);
    WriteOption(ctx, kKeyOnTop, true);
  } else {
    WriteOption(ctx, kKeyOnTop, false);
    ctx.ui.SetAlwaysOnTop(false);
  }
}

void OnMenuOptionClicked(Context& ctx) {
  if (ctx.ui.Checked(kBoxMenu)) {
    InstallMenuEntry(ctx);
    WriteOption(ctx, kKeyMenu, true);
  } else {
    WriteOption(ctx, kKeyMenu, false);
    RemoveMenuEntry(ctx);
  }
}

void OnExitOptionClicked(Context& ctx) { WriteOption(ctx, kKeyExit, ctx.ui.Checked(kBoxExit)); }

}  // namespace settings
