// One row per tab, in the tab control's order: its caption, its browse
// button and what a folder chosen there does, its button and the operation
// it runs, and whether Enter runs that operation. The form's tabs, the
// window's click table and Enter are all read from these rows; the controls
// on each tab are the form's rows (app/form.cpp).
#pragma once

#include <cstddef>
#include <iterator>

#include "app/controls.h"
#include "app/intake.h"

namespace app {

struct TabRow {
  const char* caption;
  control::Name browse;     // nullptr: the tab has none
  control::Name button;     // nullptr: the tab runs no operation
  void (*run)(FolderTabs&);  // the operation behind `button`
  control::Tab tab;
  bool browseKeepsLocked;  // a locked folder chosen on this tab stays here, else it is routed
  bool enterRuns;          // Enter on this tab runs `run`
  // Its controls are made only when the tab is first shown. Every other tab's
  // are made once the window has painted, before the user can reach them,
  // so that what reads the window from outside finds their boxes.
  bool madeWhenShown;
};

inline void RunLock(FolderTabs& tabs) { tabs.lock.Run(); }
inline void RunUnlock(FolderTabs& tabs) { tabs.unlock.Run(); }
inline void RunChange(FolderTabs& tabs) { tabs.change.Run(); }

// Named, so that every file reading the rows shares one copy of each.
inline constexpr char kStartCaption[] = " 开 始 ";
inline constexpr char kLockCaption[] = " 加 密 ";
inline constexpr char kUnlockCaption[] = " 解 密 ";
inline constexpr char kChangeCaption[] = " 改 密 ";
inline constexpr char kSettingsCaption[] = " 设 置 ";
inline constexpr char kAboutCaption[] = " 关 于.. ";

inline constexpr TabRow kTabRows[] = {
    // caption, browse, button, run, tab, browse keeps locked, Enter runs, made when shown
    {kStartCaption, control::kStartBrowse, nullptr, nullptr, control::Tab::Start, false, false, false},
    {kLockCaption, control::kLockBrowse, control::kLockButton, RunLock, control::Tab::Lock, false, true, false},
    {kUnlockCaption, control::kUnlockBrowse, control::kUnlockButton, RunUnlock, control::Tab::Unlock, false, true, false},
    {kChangeCaption, control::kChangeBrowse, control::kChangeButton, RunChange, control::Tab::ChangePassword, true,
     true, false},
    {kSettingsCaption, nullptr, nullptr, nullptr, control::Tab::Settings, false, false, false},
    // The about tab's box hosts the WebBrowser control, the costliest part of
    // the window: nothing of it is made until the tab is shown.
    {kAboutCaption, nullptr, nullptr, nullptr, control::Tab::About, false, false, true},
};
inline constexpr int kTabCount = static_cast<int>(std::size(kTabRows));

// The tab control's index of a tab is its row's place, so the rows stand in
// the order of control::Tab; a button has its operation, and Enter runs only
// an operation there is.
constexpr bool TabRowsAreWhole() {
  for (int i = 0; i < kTabCount; ++i) {
    const TabRow& row = kTabRows[i];
    if (control::Index(row.tab) != i || !row.caption) return false;
    if ((!row.browse && row.browseKeepsLocked) || !row.button != !row.run) return false;
    if (row.enterRuns && !row.run) return false;
    if (i == 0 && row.madeWhenShown) return false;  // the first tab is made with the window
  }
  return true;
}
static_assert(TabRowsAreWhole(), "kTabRows: one whole row per tab, in the order of control::Tab");

}  // namespace app
