/*
 * Keeps a folder tab's held path and its prompt, and writes them into the tab's boxes. ShowHeld
 * rewrites both into boxes made anew, and does nothing until a path is held.
 */
#include "app/folder_tab.h"

#include "app/texts.h"
#include "platform/ui/ui.h"

namespace app {

void FolderTab::Hold(const std::string& path) {
  held_ = path;
  prompt_.clear();
  ctx_.ui.SetText(pathBox_, held_);
}

void FolderTab::Present(const std::string& path, const std::string& prompt) {
  Hold(path);
  prompt_ = prompt;
  ctx_.ui.SetText(promptBox_, prompt);
}

void FolderTab::ShowHeld() {
  if (held_.empty()) return;
  ctx_.ui.SetText(pathBox_, held_);
  if (!prompt_.empty()) ctx_.ui.SetText(promptBox_, prompt_);
}

void FolderTab::ShowNoFolderChosen() {
  ShowMessage(ctx_.interaction, kNoFolderChosen);
}

}  // namespace app
