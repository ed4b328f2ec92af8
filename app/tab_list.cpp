/*
 * Expands APP_TABS twice, once to declare each tab's definition and once to list its address, so
 * kTabs stands in the lines' order and a tab's index is its place there; TabList hands out that
 * array and TabsAreWhole checks any list given to it.
 */
#include "app/tab_list.h"

#include <cstring>
#include <iterator>

namespace app {

#define APP_DECLARE_TAB(definition) extern const TabDefinition definition;
APP_TABS(APP_DECLARE_TAB)
#undef APP_DECLARE_TAB

namespace {

#define APP_LIST_TAB(definition) &(definition),
constexpr const TabDefinition* kTabs[] = {APP_TABS(APP_LIST_TAB)};
#undef APP_LIST_TAB

bool HasControl(const TabDefinition& tab, control::Name name) {
  for (const TabControl& c : tab.controls)
    if (std::strcmp(c.name, name) == 0) return true;
  return false;
}

}  // namespace

Rows<const TabDefinition*> TabList() { return kTabs; }

int IndexOf(const TabDefinition& tab) {
  for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i)
    if (kTabs[i] == &tab) return i;
  // A definition not in kTabs gets -1.
  return -1;
}

bool TabsAreWhole(Rows<const TabDefinition*> tabs) {
  if (tabs.empty()) return false;
  for (const TabDefinition* tab : tabs) {
    if (!tab || !tab->caption) return false;
    // Negating both sides compares presence only: a button without an operation, or an operation
    // without a button, fails.
    if ((!tab->browse && tab->browseKeepsLocked) || !tab->button != !tab->run) return false;
    if (tab->enterRuns && !tab->run) return false;
    if ((tab->browse && !HasControl(*tab, tab->browse)) || (tab->button && !HasControl(*tab, tab->button)))
      return false;
  }
  return !tabs[0]->madeWhenShown;
}

}  // namespace app
