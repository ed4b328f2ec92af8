#include <array>
#include <cstddef>

#include "app/option_boxes.h"
#include "app/settings_tab.h"

namespace app {
namespace {

using platform::ui::form::Kind;

// The boxes stand in the reverse of their options' order, so that the last
// option's box takes the focus when the tab is shown.
constexpr std::array<TabControl, kOptionBoxCount> Controls() {
  std::array<TabControl, kOptionBoxCount> controls{};
  for (std::size_t i = 0; i < kOptionBoxCount; ++i) {
    const OptionBox& b = kOptionBoxes[kOptionBoxCount - 1 - i];
    controls[i] = {b.box, Kind::CheckBox, b.x, b.y, b.width, b.height,
                   b.checkedInForm ? platform::ui::form::kChecked : 0u, 0, nullptr, b.caption};
  }
  return controls;
}
constexpr std::array<TabControl, kOptionBoxCount> kControls = Controls();

// Tab visits them in their options' order.
constexpr std::array<control::Name, kOptionBoxCount> TabOrder() {
  std::array<control::Name, kOptionBoxCount> order{};
  for (std::size_t i = 0; i < kOptionBoxCount; ++i) order[i] = kOptionBoxes[i].box;
  return order;
}
constexpr std::array<control::Name, kOptionBoxCount> kTabOrder = TabOrder();

}  // namespace

constinit const TabDefinition kSettingsTab = {
    .caption = " 设 置 ",
    .controls = kControls,
    .spokenNames = {},
    .tabOrder = kTabOrder,
    .browse = nullptr,
    .browseKeepsLocked = false,
    .button = nullptr,
    .run = nullptr,
    .enterRuns = false,
    .made = nullptr,
    .madeWhenShown = false,
};

}  // namespace app
