#include "app/folder_tab.h"

#include "app/texts.h"
#include "platform/ui/ui.h"

namespace app {

void FolderTab::Hold(const std::string& path) {
  held_ = path;
  ctx_.ui.SetText(pathBox_, held_);
}

void FolderTab::Present(const std::string& path, const std::string& prompt) {
  Hold(path);
  ctx_.ui.SetText(promptBox_, prompt);
}

void FolderTab::ShowNoFolderChosen() {
  ctx_.interaction.ShowMessage(kNoFolderChosen, kNoticeDots, platform::ui::Icon::Information);
}

}  // namespace app
