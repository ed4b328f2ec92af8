#include "app/form.h"

#include <cstring>
#include <vector>

#include "about/browser_box.h"
#include "app/controls.h"
#include "app/tab_list.h"

namespace app {
namespace {

using platform::ui::form::Control;
using platform::ui::form::Kind;
using platform::ui::form::kDisabled;
using platform::ui::form::Window;

// The boxes with a limit are the new passwords' boxes, each held to 15 bytes
// (mm.dat keeps no more).
const char kLimitTipTitle[] = "密码最多 15 个字节";
const char kLimitTipText[] = "这次输入会超过 15 个字节,未被接受。字母、数字和符号各算 1 个字节,汉字算 2 个";

// The form put together from the tabs' definitions, in the list's order: a
// control's window id (1000 + its row's index) follows from its tab's place.
// Built in place, as `window` points into the tables beside it.
class AssembledForm {
 public:
  AssembledForm() {
    const Rows<const TabDefinition*> tabs = TabList();
    for (size_t i = 0; i < tabs.size(); ++i) Add(static_cast<int>(i), *tabs[i]);
    window = {
        "OskaranTalvenor  [Power By Wendrith]",
        370, 227,
        10, 6, 352, 186,
        &tab::kSong12,
        captions_.data(), static_cast<int>(captions_.size()),
        controls_.data(), controls_.size(),
        control::kTabs,
        about::CreateBrowserBox,
        spokenNames_.data(), spokenNames_.size(),
        tabOrder_.data(), tabOrder_.size(),
        kLimitTipTitle, kLimitTipText,
    };
  }
  AssembledForm(const AssembledForm&) = delete;
  AssembledForm& operator=(const AssembledForm&) = delete;

  Window window;

 private:
  void Add(int index, const TabDefinition& tab) {
    captions_.push_back(tab.caption);
    for (const TabControl& c : tab.controls)
      controls_.push_back({c.name, index, c.kind, c.x, c.y, c.width, c.height, c.flags, c.textLimit, c.font, c.text});
    spokenNames_.insert(spokenNames_.end(), tab.spokenNames.begin(), tab.spokenNames.end());
    tabOrder_.insert(tabOrder_.end(), tab.tabOrder.begin(), tab.tabOrder.end());
  }

  std::vector<const char*> captions_;
  std::vector<Control> controls_;
  std::vector<platform::ui::form::SpokenName> spokenNames_;
  std::vector<const char*> tabOrder_;
};

}  // namespace

const platform::ui::form::Window& MainForm() {
  static const AssembledForm form;
  return form.window;
}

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
