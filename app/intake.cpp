#include "app/intake.h"

#include "app/texts.h"
#include "lock/route.h"
#include "platform/ui/ui.h"

namespace app {
namespace {

constexpr char kFoldersOnly[] = "仅支持对文件夹进行操作";

}  // namespace

void RoutePath(FolderTabs& tabs, const std::string& handedOver) {
  using lock::Destination;
  // No folder's name holds a line break: these are several paths, one a line.
  if (handedOver.find_first_of("\r\n") != std::string::npos) {
    tabs.ctx.interaction.ShowMessage(kOneFolderAtATime, kNotice, platform::ui::Icon::Information);
    return;
  }
  const lock::Routed routed = lock::Route(tabs.ctx.files, handedOver);
  switch (routed.to) {
    case Destination::NotAFolder:
      tabs.ctx.interaction.ShowMessage(kFoldersOnly, kNotice, platform::ui::Icon::Information);
      return;
    case Destination::LinkedFolder:
      tabs.ctx.interaction.ShowMessage(kLinkedFolder, kNotice, platform::ui::Icon::Information);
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
