#include "app/folder_tab.h"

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

}  // namespace app
