#include "app/change_tab.h"
#include "app/intake.h"

namespace app {
namespace {

using platform::ui::form::Kind;
using platform::ui::form::kCentred;
using platform::ui::form::kDisabled;
using platform::ui::form::kPassword;
using platform::ui::form::SpokenName;

constexpr char kChangePromptText[] = "\r\n请拖动要改密的目录到本窗口内\r\n\r\n\r\n或点击浏览按钮进行选择";

constexpr TabControl kControls[] = {
    // name, kind, x, y, width, height, flags, text limit, font, text
    {control::kChangeButton,   Kind::Button,           253, 159, 88,  22, 0,                    0,  nullptr, "修改密码"},
    {control::kChangeNew,      Kind::Edit,             155, 159, 72,  22, kPassword | kCentred, 15, nullptr, nullptr},
    {control::kChangeOld,      Kind::Edit,             38,  159, 72,  22, kPassword | kCentred, 0,  nullptr, nullptr},
    {control::kChangeNewLabel, Kind::TransparentLabel, 121, 161, 48,  16, 0,                    0,  nullptr, "新密"},
    {control::kChangeOldLabel, Kind::TransparentLabel, 11,  162, 40,  16, 0,                    0,  nullptr, "原密"},
    {control::kChangePrompt,   Kind::Edit,             10,  58,  336, 98, tab::kPromptBox,      0,  nullptr, kChangePromptText},
    {control::kChangeBrowse,   Kind::Button,           287, 26,  59,  24, 0,                    0,  nullptr, tab::kBrowseCaption},
    {control::kChangePath,     Kind::Edit,             10,  26,  272, 22, kDisabled,            0,  nullptr, nullptr},
};

constexpr SpokenName kSpokenNames[] = {
    // box, caption row, hidden label's text
    {control::kChangePath,   nullptr,                  tab::kFolderPathName},
    {control::kChangePrompt, nullptr,                  tab::kPromptName},
    {control::kChangeOld,    control::kChangeOldLabel, nullptr},
    {control::kChangeNew,    control::kChangeNewLabel, nullptr},
};

// As the page reads: the browse button, the old and the new password, the
// button.
constexpr control::Name kTabOrder[] = {control::kChangeBrowse, control::kChangeOld, control::kChangeNew,
                                       control::kChangeButton};

}  // namespace

// Its browse button keeps a locked folder here; any other is routed.
constinit const TabDefinition kChangeTab = {
    .caption = " 改 密 ",
    .controls = kControls,
    .spokenNames = kSpokenNames,
    .tabOrder = kTabOrder,
    .browse = control::kChangeBrowse,
    .browseKeepsLocked = true,
    .button = control::kChangeButton,
    .run = [](FolderTabs& tabs) { tabs.change.Run(); },
    .enterRuns = true,
    .made = [](FolderTabs& tabs) { tabs.change.ShowHeld(); },
    .madeWhenShown = false,
};

}  // namespace app
