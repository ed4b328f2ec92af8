/*
 * Defines the start tab: a hidden hotkey label, the welcome box, the browse button and the
 * disabled path box, with spoken names for the two boxes and a tab order of the browse button
 * alone. The welcome text is built at compile time from a head, the version text cut short, and a
 * tail. No button or run is set, so Enter does nothing here and browsing is the tab's one action.
 */
#include <array>
#include <cstddef>

#include "app/start_tab.h"
#include "app/version.h"

namespace app {
namespace {

using platform::ui::form::Kind;
using platform::ui::form::kCentred;
using platform::ui::form::kDisabled;
using platform::ui::form::kInvisible;
using platform::ui::form::SpokenName;

#define CRLF "\r\n"

// The welcome text shows the version without its fourth number: "1.0.1.0"
// reads 1.0.1. It is put together here from the version's one spelling.
constexpr char kWelcomeHead[] =
    CRLF
    "请拖动要加(解)密的目录到本窗口内" CRLF
    CRLF
    "本程序可对私人文件夹进行加密,请勿用于专业数据加密," CRLF
    CRLF
    "造成的如何损失作者概不负责" CRLF
    CRLF
    TALVENOR_PRODUCT " ";
constexpr char kVersionText[] = TALVENOR_VERSION_TEXT;
constexpr char kWelcomeTail[] = "  作者: Wendrith" CRLF;
constexpr std::size_t kShownVersion = sizeof(kVersionText) - 1 - 2;
static_assert(kVersionText[kShownVersion] == '.' && kVersionText[kShownVersion + 1] == '0',
              "the welcome text drops a fourth number of 0");

// The head loses its terminator and the tail keeps its own, so the array ends in '\0' and data()
// can serve as the box's text.
constexpr std::size_t kWelcomeSize = sizeof(kWelcomeHead) - 1 + kShownVersion + sizeof(kWelcomeTail);
constexpr std::array<char, kWelcomeSize> WelcomeText() {
  std::array<char, kWelcomeSize> text{};
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < sizeof(kWelcomeHead); ++i) text[at++] = kWelcomeHead[i];
  for (std::size_t i = 0; i < kShownVersion; ++i) text[at++] = kVersionText[i];
  for (std::size_t i = 0; i < sizeof(kWelcomeTail); ++i) text[at++] = kWelcomeTail[i];
  return text;
}
constexpr std::array<char, kWelcomeSize> kWelcome = WelcomeText();

constexpr TabControl kControls[] = {
    // name, kind, x, y, width, height, flags, text limit, font, text
    {control::kHotkeyLabel, Kind::Label,  318, 98, 24,  32,  kInvisible,                 0, nullptr,          nullptr},
    {control::kWelcome,     Kind::Edit,   10,  58, 336, 120, tab::kPromptBox | kCentred, 0, &tab::kSongPua14, kWelcome.data()},
    {control::kStartBrowse, Kind::Button, 287, 26, 59,  24,  0,                          0, nullptr,          tab::kBrowseCaption},
    {control::kStartPath,   Kind::Edit,   10,  26, 272, 22,  kDisabled,                  0, nullptr,          nullptr},
};

constexpr SpokenName kSpokenNames[] = {
    // box, caption row, hidden label's text
    {control::kStartPath, nullptr, tab::kFolderPathName},
    {control::kWelcome,   nullptr, tab::kPromptName},
};

constexpr control::Name kTabOrder[] = {control::kStartBrowse};

}  // namespace

constinit const TabDefinition kStartTab = {
    .caption = " 开 始 ",
    .controls = kControls,
    .spokenNames = kSpokenNames,
    .tabOrder = kTabOrder,
    .browse = control::kStartBrowse,
    .browseKeepsLocked = false,
    .button = nullptr,
    .run = nullptr,
    .enterRuns = false,
    .made = nullptr,
    .madeWhenShown = false,
};

}  // namespace app
