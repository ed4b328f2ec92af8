// The settings page's check boxes, one row per stored option: the box's name,
// where it stands and its caption, and what checking and unchecking it do
// beyond storing it. The settings tab's definition (app/settings_tab_form.cpp)
// takes its controls and tab stops from here, the settings page the actions,
// so a new option is this row, its box's name (app/settings_tab.h) and its key.
#pragma once

#include <cstddef>
#include <iterator>

#include "app/context.h"
#include "app/controls.h"
#include "app/message.h"
#include "app/settings_tab.h"
#include "app/texts.h"
#include "platform/ui/ui.h"
#include "settings/settings_file.h"

namespace app {

// What the boxes do beyond storing their option (app/settings_tab.cpp);
// false when it could not be done.
[[nodiscard]] bool TopmostOn(Context& ctx);
[[nodiscard]] bool TopmostOff(Context& ctx);
[[nodiscard]] bool InstallMenuEntry(Context& ctx);
[[nodiscard]] bool RemoveMenuEntry(Context& ctx);

// The Explorer verb could not be written or deleted; the key follows.
inline constexpr Message kMenuEntryNotWritten = {
    "右键菜单未能添加,已恢复原来的设置,以下注册表项无法写入:\r\n"
    "HKEY_CURRENT_USER\\Software\\Classes\\Folder\\shell\\Talvenor",
    kNotice, Icon::Warning};
inline constexpr Message kMenuEntryNotRemoved = {
    "右键菜单未能删除,已恢复原来的设置,以下注册表项无法删除:\r\n"
    "HKEY_CURRENT_USER\\Software\\Classes\\Folder\\shell\\Talvenor",
    kNotice, Icon::Warning};

struct OptionBox {
  settings::Option option;
  control::Name box;
  int x, y, width, height;  // on the settings tab
  bool checkedInForm;       // the box's state before any file is read
  const char* caption;
  bool (*on)(Context&);  // nullptr: nothing
  bool (*off)(Context&);
  // What the user is told when `on` or `off` fails (the click is then taken
  // back); actions that cannot fail have none.
  const Message* onFailed;
  const Message* offFailed;
  // The first start's file takes the box's form state only once this holds:
  // the context-menu verb is in place before the file says so.
  bool onBeforeNewFile;
};

// In the order of Option, which is also the boxes' tab order.
inline constexpr OptionBox kOptionBoxes[] = {
    {settings::Option::KeepOnTop, control::kKeepOnTopBox, 14, 50, 72, 32, false, "窗口置前", TopmostOn, TopmostOff,
     nullptr, nullptr, false},
    {settings::Option::Menu, control::kMenuBox, 92, 54, 104, 24, true, "添加到右键菜单", InstallMenuEntry,
     RemoveMenuEntry, &kMenuEntryNotWritten, &kMenuEntryNotRemoved, true},
    {settings::Option::Exit, control::kExitBox, 206, 58, 137, 16, false, "加/解密成功后退出", nullptr, nullptr,
     nullptr, nullptr, false},
};
inline constexpr std::size_t kOptionBoxCount = std::size(kOptionBoxes);

constexpr bool EveryOptionHasItsBox() {
  if (kOptionBoxCount != settings::kOptionCount) return false;
  for (std::size_t i = 0; i < settings::kOptionCount; ++i)
    if (kOptionBoxes[i].option != settings::kOptionRows[i].option) return false;
  return true;
}
static_assert(EveryOptionHasItsBox(), "kOptionBoxes has one row per option, in the order of Option");

constexpr control::Name BoxOf(settings::Option option) { return kOptionBoxes[settings::IndexOf(option)].box; }

}  // namespace app
