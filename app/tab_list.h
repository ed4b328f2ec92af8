// The main window's tabs in the tab control's order, one line each: the name
// of the tab's definition (app/tab.h), which stands in the tab's own file. A
// tab's index is its line's place here; a new tab is its own file(s), its
// line and the build file.
#pragma once

#include "app/tab.h"

#define APP_TABS(TAB) \
  TAB(kStartTab)      \
  TAB(kLockTab)       \
  TAB(kUnlockTab)     \
  TAB(kChangeTab)     \
  TAB(kSettingsTab)   \
  TAB(kAboutTab)

namespace app {

Rows<const TabDefinition*> TabList();

// The tab's index in the tab control: its place in the list.
int IndexOf(const TabDefinition& tab);

// Every tab has a caption; its browse button and its button are controls of
// its own; a button has its operation and Enter runs only an operation there
// is; the first tab, which the window shows first, is made with the window.
[[nodiscard]] bool TabsAreWhole(Rows<const TabDefinition*> tabs);

}  // namespace app
