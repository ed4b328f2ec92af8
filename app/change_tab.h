// The change-password tab: the locked path its browse button chose, the old
// and the new password, and what the change's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"
#include "app/folder_tab.h"
#include "app/tab.h"

namespace app {

namespace control {
inline constexpr Name kChangeButton = "按钮2";
inline constexpr Name kChangeNew = "改密_2";
inline constexpr Name kChangeOld = "改密_1";
inline constexpr Name kChangeNewLabel = "透明标签5";
inline constexpr Name kChangeOldLabel = "透明标签4";
inline constexpr Name kChangePrompt = "改密_内容1";
inline constexpr Name kChangeBrowse = "改密_按钮";
inline constexpr Name kChangePath = "改密_路径";
}  // namespace control

// Defined constinit in its form file: no dynamic initialisation to order.
extern const TabDefinition kChangeTab;  // NOLINT(bugprone-dynamic-static-initializers)

class ChangeTab : public FolderTab {
 public:
  explicit ChangeTab(Context& ctx) : FolderTab(ctx, control::kChangePath, control::kChangePrompt) {}

  // A locked path chosen on this tab: held, shown, both passwords asked for,
  // and the focus in the old password's box.
  void Show(const std::string& locked);
  // The button and Enter.
  void Run();
};

}  // namespace app
