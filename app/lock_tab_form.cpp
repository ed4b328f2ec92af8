#include "app/intake.h"
#include "app/lock_tab.h"

namespace app {
namespace {

using platform::ui::form::Kind;
using platform::ui::form::kCentred;
using platform::ui::form::kDisabled;
using platform::ui::form::kInvisible;
using platform::ui::form::kPassword;
using platform::ui::form::SpokenName;

constexpr char kLockPromptText[] = "\r\n请拖动要加密的目录到本窗口内\r\n\r\n\r\n或点击浏览按钮进行选择";

constexpr TabControl kControls[] = {
    // name, kind, x, y, width, height, flags, text limit, font, text
    {control::kLockConfirm,       Kind::Edit,             155, 159, 72,  22, kPassword | kCentred, 15, nullptr,          nullptr},
    {control::kLockPassword,      Kind::Edit,             38,  159, 72,  22, kPassword | kCentred, 15, nullptr,          nullptr},
    {control::kDropTarget,        Kind::DropTarget,       0,   0,   0,   0,  kInvisible,           0,  nullptr,          nullptr},
    {control::kLockConfirmLabel,  Kind::TransparentLabel, 121, 162, 29,  20, 0,                    0,  nullptr,          "确认"},
    {control::kLockPasswordLabel, Kind::TransparentLabel, 11,  162, 24,  16, 0,                    0,  &tab::kSongPua14, "密码:"},
    {control::kLockButton,        Kind::Button,           253, 159, 88,  22, 0,                    0,  nullptr,          "加密文件夹"},
    {control::kLockPrompt,        Kind::Edit,             10,  58,  336, 98, tab::kPromptBox,      0,  nullptr,          kLockPromptText},
    {control::kLockBrowse,        Kind::Button,           287, 26,  59,  24, 0,                    0,  nullptr,          tab::kBrowseCaption},
    {control::kLockPath,          Kind::Edit,             10,  26,  272, 22, kDisabled,            0,  nullptr,          nullptr},
};

constexpr SpokenName kSpokenNames[] = {
    // box, caption row, hidden label's text
    {control::kLockPath,     nullptr,                     tab::kFolderPathName},
    {control::kLockPrompt,   nullptr,                     tab::kPromptName},
    {control::kLockPassword, control::kLockPasswordLabel, nullptr},
    {control::kLockConfirm,  control::kLockConfirmLabel,  nullptr},
};

// Tab goes the way the eye reads the page, as in Windows' own dialogs: the
// browse button, the password boxes from left to right, then the button. The
// controls' order above stays: it puts the focus in the confirmation box when
// the tab is shown.
constexpr control::Name kTabOrder[] = {control::kLockBrowse, control::kLockPassword, control::kLockConfirm,
                                       control::kLockButton};

}  // namespace

constinit const TabDefinition kLockTab = {
    .caption = " 加 密 ",
    .controls = kControls,
    .spokenNames = kSpokenNames,
    .tabOrder = kTabOrder,
    .browse = control::kLockBrowse,
    .browseKeepsLocked = false,
    .button = control::kLockButton,
    .run = [](FolderTabs& tabs) { tabs.lock.Run(); },
    .enterRuns = true,
    .made = [](FolderTabs& tabs) { tabs.lock.ShowHeld(); },
    .madeWhenShown = false,
};

}  // namespace app
