// The unlock tab: the locked path routed to it, the password typed, and what
// the unlock's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"
#include "app/lock_tab.h"
#include "app/tab.h"

namespace app {

namespace control {
inline constexpr Name kUnlockButton = "按钮1";
inline constexpr Name kOpenAfterUnlock = "选择框1";
inline constexpr Name kUnlockPassword = "解密_密码";
inline constexpr Name kUnlockPasswordLabel = "透明标签3";
inline constexpr Name kUnlockPrompt = "解密_内容";
inline constexpr Name kUnlockBrowse = "解密_按钮";
inline constexpr Name kUnlockPath = "解密_路径";
}  // namespace control

// Defined constinit in its form file: no dynamic initialisation to order.
extern const TabDefinition kUnlockTab;  // NOLINT(bugprone-dynamic-static-initializers)

class UnlockTab : public FolderTab {
 public:
  // An unlocked folder is no longer the lock tab's to show either.
  UnlockTab(Context& ctx, LockTab& lockTab)
      : FolderTab(ctx, control::kUnlockPath, control::kUnlockPrompt), lockTab_(lockTab) {}

  // A path routed here: the tab comes to the front, holds and shows the
  // locked path, asks for its password and puts the focus in the password box.
  void Show(const std::string& locked);
  // The button and Enter.
  void Run();

 private:
  // Open again at `restored`; a warning, when not null, says what is left to do.
  void ShowUnlocked(const std::string& restored, const Message* warning);

  LockTab& lockTab_;
};

}  // namespace app
