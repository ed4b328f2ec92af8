// One tab of the main window, described whole in its own file: its caption,
// its controls and their places, the names a screen reader reads, the order
// the Tab key visits, its browse button and its button, and what Enter does
// there. The form (app/form.cpp) is the list of them (app/tab_list.h), and a
// tab's index is its place in that list.
#pragma once

#include <array>
#include <cstddef>

#include "app/controls.h"
#include "platform/ui/form_types.h"

namespace app {

struct FolderTabs;

// A definition's view of one of its tables (the tests, still on C++17, read
// these headers too: no std::span).
template <typename T>
class Rows {
 public:
  constexpr Rows() = default;
  template <std::size_t N>
  constexpr Rows(const T (&rows)[N]) : data_(rows), size_(N) {}
  template <std::size_t N>
  constexpr Rows(const std::array<T, N>& rows) : data_(rows.data()), size_(N) {}

  constexpr const T* begin() const { return data_; }
  constexpr const T* end() const { return data_ + size_; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

// A control of a tab: a row of the form without the tab, which is the tab's
// place in the list.
struct TabControl {
  control::Name name;
  platform::ui::form::Kind kind;
  int x, y;  // relative to the tab control's top-left corner
  int width, height;
  unsigned flags;  // platform::ui::form::Flag bits
  int textLimit;   // 0 = none
  const platform::ui::form::Font* font;  // nullptr = the default user-interface font
  const char* text;                      // initial text or caption, nullptr = none
};

struct TabDefinition {
  const char* caption;
  // In focus order: showing the tab gives the focus to its first enabled
  // control that can take it.
  Rows<TabControl> controls;
  Rows<platform::ui::form::SpokenName> spokenNames;
  // The controls the Tab key visits on this tab, in order; the others come
  // after them in the controls' order.
  Rows<control::Name> tabOrder;
  control::Name browse;    // nullptr: the tab has none
  bool browseKeepsLocked;  // a locked folder chosen there stays on the change tab, else it is routed
  control::Name button;    // nullptr: the tab runs no operation
  void (*run)(FolderTabs&);  // the operation behind `button`
  bool enterRuns;            // Enter on this tab runs `run`
  // Once its controls are made, the first time or again after a showing
  // that could not make them all; nullptr: nothing.
  void (*made)(FolderTabs&);
  // Its controls are made only when the tab is first shown. Every other tab's
  // are made once the window has painted, before the user can reach them, so
  // that what reads the window from outside finds their boxes.
  bool madeWhenShown;
};

// What the tabs' definitions share.
namespace tab {

inline constexpr platform::ui::form::Font kSong12 = {"宋体", 12, 134};
inline constexpr platform::ui::form::Font kSongPua14 = {"宋体-PUA", 14, 134};

inline constexpr char kBrowseCaption[] = "浏览..";

// A folder tab's prompt: a grey, read-only box of several lines.
inline constexpr unsigned kPromptBox =
    platform::ui::form::kDisabled | platform::ui::form::kMultiLine | platform::ui::form::kGreyBackground;

// A path box and a prompt box have no caption: a screen reader reads them by
// what they hold.
inline constexpr char kFolderPathName[] = "文件夹路径";
inline constexpr char kPromptName[] = "提示";

}  // namespace tab
}  // namespace app
