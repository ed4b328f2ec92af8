// The lock tab: the folder routed to it, the password typed twice, and what
// the lock's outcome makes it show.
#pragma once

#include <string>

#include "app/context.h"
#include "app/folder_tab.h"
#include "app/message.h"
#include "app/tab.h"

namespace app {

namespace control {
inline constexpr Name kLockConfirm = "加密_密码2";
inline constexpr Name kLockPassword = "加密_密码";
inline constexpr Name kDropTarget = "拖放对象1";
inline constexpr Name kLockConfirmLabel = "透明标签2";
inline constexpr Name kLockPasswordLabel = "透明标签1";
inline constexpr Name kLockButton = "按钮3";
inline constexpr Name kLockPrompt = "加密_内容";
inline constexpr Name kLockBrowse = "加密_按钮";
inline constexpr Name kLockPath = "加密_路径";
}  // namespace control

// Defined constinit in its form file: no dynamic initialisation to order.
extern const TabDefinition kLockTab;  // NOLINT(bugprone-dynamic-static-initializers)

class LockTab : public FolderTab {
 public:
  explicit LockTab(Context& ctx) : FolderTab(ctx, control::kLockPath, control::kLockPrompt) {}

  // A path routed here: the tab comes to the front, holds and shows the
  // folder, asks for its password and puts the focus in the password box.
  void Show(const std::string& folder);
  // Once the folder is unlocked: neither it nor its prompt is shown.
  void Clear();
  // The button and Enter.
  void Run();

 private:
  void ReportFailure(const Message& message);
};

}  // namespace app
