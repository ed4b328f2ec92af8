/*
 * Describes the unlock tab as data: its controls and their places, the hidden names a screen
 * reader uses for boxes without captions, the Tab key's order, and the definition tying them to
 * UnlockTab. The form and tab_list.cpp read kUnlockTab.
 */
#include "app/intake.h"
#include "app/unlock_tab.h"

namespace app {
namespace {

using platform::ui::form::Kind;
using platform::ui::form::kDisabled;
using platform::ui::form::kPassword;
using platform::ui::form::SpokenName;

// The prompt box's first text, its lines split by CR LF as a multi-line edit box needs.
constexpr char kUnlockPromptText[] = "\r\n请拖动要解密的目录到本窗口内\r\n\r\n\r\n或点击浏览按钮进行选择";

// The rows are in focus order, so the unlock button, first, takes the focus when the tab is shown;
// the path box is disabled and is only written by the tab.
constexpr TabControl kControls[] = {
    // name, kind, x, y, width, height, flags, text limit, font, text
    {control::kUnlockButton,        Kind::Button,           253, 159, 88,  22, 0,               0, nullptr,       "解密文件夹"},
    {control::kOpenAfterUnlock,     Kind::CheckBox,         119, 162, 104, 16, 0,               0, &tab::kSong12, "解密后打开目录"},
    {control::kUnlockPassword,      Kind::Edit,             38,  159, 72,  22, kPassword,       0, nullptr,       nullptr},
    {control::kUnlockPasswordLabel, Kind::TransparentLabel, 11,  162, 32,  16, 0,               0, nullptr,       "密码"},
    {control::kUnlockPrompt,        Kind::Edit,             2,   58,  336, 98, tab::kPromptBox, 0, nullptr,       kUnlockPromptText},
    {control::kUnlockBrowse,        Kind::Button,           287, 26,  59,  24, 0,               0, nullptr,       tab::kBrowseCaption},
    {control::kUnlockPath,          Kind::Edit,             10,  26,  272, 22, kDisabled,       0, nullptr,       nullptr},
};

// The path and prompt boxes are named by hidden label text; the password box by its caption row,
// the label beside it.
constexpr SpokenName kSpokenNames[] = {
    // box, caption row, hidden label's text
    {control::kUnlockPath,     nullptr,                       tab::kFolderPathName},
    {control::kUnlockPrompt,   nullptr,                       tab::kPromptName},
    {control::kUnlockPassword, control::kUnlockPasswordLabel, nullptr},
};

// As the page reads: the browse button, the password, the check box beside
// it, the button.
constexpr control::Name kTabOrder[] = {control::kUnlockBrowse, control::kUnlockPassword, control::kOpenAfterUnlock,
                                       control::kUnlockButton};

}  // namespace

// With browseKeepsLocked false a locked folder chosen here is routed; the button and Enter both
// run Run, and made shows the held path again once the controls exist.
constinit const TabDefinition kUnlockTab = {
    .caption = " 解 密 ",
    .controls = kControls,
    .spokenNames = kSpokenNames,
    .tabOrder = kTabOrder,
    .browse = control::kUnlockBrowse,
    .browseKeepsLocked = false,
    .button = control::kUnlockButton,
    .run = [](FolderTabs& tabs) { tabs.unlock.Run(); },
    .enterRuns = true,
    .made = [](FolderTabs& tabs) { tabs.unlock.ShowHeld(); },
    .madeWhenShown = false,
};

}  // namespace app
