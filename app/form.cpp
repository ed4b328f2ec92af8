#include "app/form.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "about/browser_box.h"
#include "app/controls.h"
#include "app/option_boxes.h"
#include "app/tab_rows.h"
#include "app/version.h"

namespace app {
namespace {

using control::Tab;
using platform::ui::form::Control;
using platform::ui::form::Font;
using platform::ui::form::Kind;
using platform::ui::form::kCentred;
using platform::ui::form::kChecked;
using platform::ui::form::kDisabled;
using platform::ui::form::kGreyBackground;
using platform::ui::form::kInvisible;
using platform::ui::form::kMultiLine;
using platform::ui::form::kPassword;
using platform::ui::form::Window;

constexpr int kStart = control::Index(Tab::Start);
constexpr int kLock = control::Index(Tab::Lock);
constexpr int kUnlock = control::Index(Tab::Unlock);
constexpr int kChange = control::Index(Tab::ChangePassword);
constexpr int kSettings = control::Index(Tab::Settings);
constexpr int kAbout = control::Index(Tab::About);

const Font kSong12 = {"宋体", 12, 134};
const Font kSongPua14 = {"宋体-PUA", 14, 134};

constexpr std::array<const char*, kTabCount> TabCaptions() {
  std::array<const char*, kTabCount> captions{};
  for (int i = 0; i < kTabCount; ++i) captions[i] = kTabRows[i].caption;
  return captions;
}
constexpr std::array<const char*, kTabCount> kTabCaptions = TabCaptions();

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
constexpr const char* kWelcomeText = kWelcome.data();

const char kLockPromptText[] = CRLF "请拖动要加密的目录到本窗口内" CRLF CRLF CRLF "或点击浏览按钮进行选择";
const char kUnlockPromptText[] = CRLF "请拖动要解密的目录到本窗口内" CRLF CRLF CRLF "或点击浏览按钮进行选择";
const char kChangePromptText[] = CRLF "请拖动要改密的目录到本窗口内" CRLF CRLF CRLF "或点击浏览按钮进行选择";

constexpr unsigned kPromptBox = kDisabled | kMultiLine | kGreyBackground;

// Within each tab the controls stand in focus order: showing a tab gives the
// focus to its first enabled control that can take it.
constexpr Control kFolderTabRows[] = {
    // name, tab, kind, x, y, width, height, flags, text limit, font, text
    // start tab
    {control::kHotkeyLabel,         kStart,    Kind::Label,            318, 98,  24,  32,  kInvisible,            0,  nullptr,     nullptr},
    {control::kWelcome,             kStart,    Kind::Edit,             10,  58,  336, 120, kPromptBox | kCentred, 0,  &kSongPua14, kWelcomeText},
    {control::kStartBrowse,         kStart,    Kind::Button,           287, 26,  59,  24,  0,                     0,  nullptr,     "浏览.."},
    {control::kStartPath,           kStart,    Kind::Edit,             10,  26,  272, 22,  kDisabled,             0,  nullptr,     nullptr},
    // lock tab
    {control::kLockConfirm,         kLock,     Kind::Edit,             155, 159, 72,  22,  kPassword | kCentred,  15, nullptr,     nullptr},
    {control::kLockPassword,        kLock,     Kind::Edit,             38,  159, 72,  22,  kPassword | kCentred,  15, nullptr,     nullptr},
    {control::kDropTarget,          kLock,     Kind::DropTarget,       0,   0,   0,   0,   kInvisible,            0,  nullptr,     nullptr},
    {control::kLockConfirmLabel,    kLock,     Kind::TransparentLabel, 121, 162, 29,  20,  0,                     0,  nullptr,     "确认"},
    {control::kLockPasswordLabel,   kLock,     Kind::TransparentLabel, 11,  162, 24,  16,  0,                     0,  &kSongPua14, "密码:"},
    {control::kLockButton,          kLock,     Kind::Button,           253, 159, 88,  22,  0,                     0,  nullptr,     "加密文件夹"},
    {control::kLockPrompt,          kLock,     Kind::Edit,             10,  58,  336, 98,  kPromptBox,            0,  nullptr,     kLockPromptText},
    {control::kLockBrowse,          kLock,     Kind::Button,           287, 26,  59,  24,  0,                     0,  nullptr,     "浏览.."},
    {control::kLockPath,            kLock,     Kind::Edit,             10,  26,  272, 22,  kDisabled,             0,  nullptr,     nullptr},
    // unlock tab
    {control::kUnlockButton,        kUnlock,   Kind::Button,           253, 159, 88,  22,  0,                     0,  nullptr,     "解密文件夹"},
    {control::kOpenAfterUnlock,     kUnlock,   Kind::CheckBox,         119, 162, 104, 16,  0,                     0,  &kSong12,    "解密后打开目录"},
    {control::kUnlockPassword,      kUnlock,   Kind::Edit,             38,  159, 72,  22,  kPassword,             0,  nullptr,     nullptr},
    {control::kUnlockPasswordLabel, kUnlock,   Kind::TransparentLabel, 11,  162, 32,  16,  0,                     0,  nullptr,     "密码"},
    {control::kUnlockPrompt,        kUnlock,   Kind::Edit,             2,   58,  336, 98,  kPromptBox,            0,  nullptr,     kUnlockPromptText},
    {control::kUnlockBrowse,        kUnlock,   Kind::Button,           287, 26,  59,  24,  0,                     0,  nullptr,     "浏览.."},
    {control::kUnlockPath,          kUnlock,   Kind::Edit,             10,  26,  272, 22,  kDisabled,             0,  nullptr,     nullptr},
    // change-password tab
    {control::kChangeButton,        kChange,   Kind::Button,           253, 159, 88,  22,  0,                     0,  nullptr,     "修改密码"},
    {control::kChangeNew,           kChange,   Kind::Edit,             155, 159, 72,  22,  kPassword | kCentred,  15, nullptr,     nullptr},
    {control::kChangeOld,           kChange,   Kind::Edit,             38,  159, 72,  22,  kPassword | kCentred,  0,  nullptr,     nullptr},
    {control::kChangeNewLabel,      kChange,   Kind::TransparentLabel, 121, 161, 48,  16,  0,                     0,  nullptr,     "新密"},
    {control::kChangeOldLabel,      kChange,   Kind::TransparentLabel, 11,  162, 40,  16,  0,                     0,  nullptr,     "原密"},
    {control::kChangePrompt,        kChange,   Kind::Edit,             10,  58,  336, 98,  kPromptBox,            0,  nullptr,     kChangePromptText},
    {control::kChangeBrowse,        kChange,   Kind::Button,           287, 26,  59,  24,  0,                     0,  nullptr,     "浏览.."},
    {control::kChangePath,          kChange,   Kind::Edit,             10,  26,  272, 22,  kDisabled,             0,  nullptr,     nullptr},
};

// The settings tab's rows come from its option boxes (app/option_boxes.h).

constexpr Control kAboutTabRows[] = {
    // about tab
    {control::kMovieBox,            kAbout,    Kind::Browser,          6,   26,  336, 152, 0,                     0,  nullptr,     nullptr},
};

// The settings tab's boxes stand in the form in the reverse of their options'
// order, so that the last option's box takes the focus when the tab is shown.
constexpr Control OptionBoxRow(const OptionBox& b) {
  return {b.box, kSettings, Kind::CheckBox, b.x, b.y, b.width, b.height, b.checkedInForm ? kChecked : 0u,
          0, nullptr, b.caption};
}

constexpr std::size_t kControlCount = std::size(kFolderTabRows) + kOptionBoxCount + std::size(kAboutTabRows);
constexpr std::array<Control, kControlCount> Controls() {
  std::array<Control, kControlCount> rows{};
  std::size_t at = 0;
  for (const Control& c : kFolderTabRows) rows[at++] = c;
  for (std::size_t i = kOptionBoxCount; i > 0; --i) rows[at++] = OptionBoxRow(kOptionBoxes[i - 1]);
  for (const Control& c : kAboutTabRows) rows[at++] = c;
  return rows;
}
constexpr std::array<Control, kControlCount> kControls = Controls();

// Each box is read by its caption; a path box and a prompt box, which have
// none, by what they hold. Buttons and check boxes are read by their own
// captions.
const char kFolderPathName[] = "文件夹路径";
const char kPromptName[] = "提示";

const platform::ui::form::SpokenName kSpokenNames[] = {
    // box, caption row, hidden label's text
    {control::kStartPath,      nullptr,                       kFolderPathName},
    {control::kWelcome,        nullptr,                       kPromptName},
    {control::kLockPath,       nullptr,                       kFolderPathName},
    {control::kLockPrompt,     nullptr,                       kPromptName},
    {control::kLockPassword,   control::kLockPasswordLabel,   nullptr},
    {control::kLockConfirm,    control::kLockConfirmLabel,    nullptr},
    {control::kUnlockPath,     nullptr,                       kFolderPathName},
    {control::kUnlockPrompt,   nullptr,                       kPromptName},
    {control::kUnlockPassword, control::kUnlockPasswordLabel, nullptr},
    {control::kChangePath,     nullptr,                       kFolderPathName},
    {control::kChangePrompt,   nullptr,                       kPromptName},
    {control::kChangeOld,      control::kChangeOldLabel,      nullptr},
    {control::kChangeNew,      control::kChangeNewLabel,      nullptr},
};

// Tab goes the way the eye reads a page, as in Windows' own dialogs: the
// folder's browse button, the password boxes from left to right, then the
// page's button. The rows' order above stays as it is: it decides where the
// focus lands when a tab is shown.
// The settings tab's boxes follow, in their options' order.
constexpr const char* kFolderTabOrder[] = {
    control::kStartBrowse,
    control::kLockBrowse,   control::kLockPassword,   control::kLockConfirm,     control::kLockButton,
    control::kUnlockBrowse, control::kUnlockPassword, control::kOpenAfterUnlock, control::kUnlockButton,
    control::kChangeBrowse, control::kChangeOld,      control::kChangeNew,       control::kChangeButton,
};
constexpr std::size_t kTabStopCount = std::size(kFolderTabOrder) + kOptionBoxCount;
constexpr std::array<const char*, kTabStopCount> TabOrder() {
  std::array<const char*, kTabStopCount> order{};
  std::size_t at = 0;
  for (const char* name : kFolderTabOrder) order[at++] = name;
  for (const OptionBox& b : kOptionBoxes) order[at++] = b.box;
  return order;
}
constexpr std::array<const char*, kTabStopCount> kTabOrder = TabOrder();

// The boxes with a limit are the new passwords' boxes, each held to 15 bytes
// (mm.dat keeps no more).
const char kLimitTipTitle[] = "密码最多 15 个字节";
const char kLimitTipText[] = "这次输入会超过 15 个字节,未被接受。字母、数字和符号各算 1 个字节,汉字算 2 个";

const Window kMainForm = {
    "OskaranTalvenor  [Power By Wendrith]",
    370, 227,
    10, 6, 352, 186,
    &kSong12,
    kTabCaptions.data(), kTabCount,
    kControls.data(), kControls.size(),
    control::kTabs,
    about::CreateBrowserBox,
    kSpokenNames, sizeof(kSpokenNames) / sizeof(kSpokenNames[0]),
    kTabOrder.data(), kTabOrder.size(),
    kLimitTipTitle, kLimitTipText,
};

}  // namespace

const platform::ui::form::Window& MainForm() { return kMainForm; }

namespace {

const Control* RowNamed(const platform::ui::form::Window& f, const char* name) {
  if (!name) return nullptr;
  for (size_t i = 0; i < f.controlCount; ++i)
    if (std::strcmp(f.controls[i].name, name) == 0) return &f.controls[i];
  return nullptr;
}

// An edit box, named either by a label on its own tab or by a text.
bool SpokenNameIsValid(const platform::ui::form::Window& f, const platform::ui::form::SpokenName& n) {
  const Control* box = RowNamed(f, n.box);
  if (!box || box->kind != Kind::Edit || !n.label == !n.text) return false;
  if (!n.label) return true;
  const Control* label = RowNamed(f, n.label);
  return label && label->tab == box->tab && (label->kind == Kind::Label || label->kind == Kind::TransparentLabel);
}

// A control that can take the focus, named once.
bool TabStopIsValid(const platform::ui::form::Window& f, size_t index) {
  const Control* row = RowNamed(f, f.tabOrder[index]);
  if (!row || (row->flags & kDisabled)) return false;
  if (row->kind != Kind::Edit && row->kind != Kind::Button && row->kind != Kind::CheckBox) return false;
  for (size_t j = 0; j < index; ++j)
    if (std::strcmp(f.tabOrder[j], f.tabOrder[index]) == 0) return false;
  return true;
}

}  // namespace

bool FormIsValid(const platform::ui::form::Window& f) {
  if (!f.title || f.tabCount <= 0 || !f.controls) return false;
  for (size_t i = 0; i < f.controlCount; ++i) {
    const Control& c = f.controls[i];
    if (!c.name || c.tab < 0 || c.tab >= f.tabCount) return false;
    if (c.x < 0 || c.y < 0 || c.x + c.width > f.tabWidth || c.y + c.height > f.tabHeight) return false;
    for (size_t j = 0; j < i; ++j)
      if (std::strcmp(f.controls[j].name, c.name) == 0) return false;
  }
  for (size_t i = 0; i < f.spokenNameCount; ++i)
    if (!SpokenNameIsValid(f, f.spokenNames[i])) return false;
  for (size_t i = 0; i < f.tabOrderCount; ++i)
    if (!f.tabOrder[i] || !TabStopIsValid(f, i)) return false;
  return true;
}

}  // namespace app
