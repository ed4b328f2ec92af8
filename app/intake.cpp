/*
 * Routes a handed-over path to the folder tabs. Text with a line break is refused as several
 * paths. Otherwise lock::Route decides whether the path is refused or shown on the lock tab, the
 * unlock tab, or both.
 */
#include "app/intake.h"

#include "app/texts.h"
#include "lock/route.h"
#include "platform/ui/ui.h"

namespace app {
namespace {

constexpr Message kFoldersOnly = {"仅支持对文件夹进行操作", kNotice, Icon::Information};

}  // namespace

void RoutePath(FolderTabs& tabs, const std::string& handedOver) {
  using lock::Destination;
  // No folder's name holds a line break: these are several paths, one a line.
  if (handedOver.find_first_of("\r\n") != std::string::npos) {
    ShowMessage(tabs.ctx.interaction, kOneFolderAtATime);
    return;
  }
  // The tabs hold and show the routed path, not the text that was handed over.
  const lock::Routed routed = lock::Route(tabs.ctx.files, handedOver);
  switch (routed.to) {
    case Destination::NotAFolder:
      ShowMessage(tabs.ctx.interaction, kFoldersOnly);
      return;
    case Destination::LinkedFolder:
      ShowMessage(tabs.ctx.interaction, kLinkedFolder);
      return;
    case Destination::Lock:
      tabs.lock.Show(routed.path);
      return;
    case Destination::Unlock:
      tabs.unlock.Show(routed.path);
      return;
    case Destination::LockAndUnlock:
      tabs.lock.Show(routed.path);
      tabs.unlock.Show(routed.path);
      return;
  }
}

}  // namespace app
