// The Enter key, the drop target and the browse buttons: the ways a folder
// and a key press reach the folder-locking operations.
#pragma once

#include <cstdint>
#include <string>

#include "app/context.h"
#include "app/intake.h"
#include "platform/base/window_handle.h"

namespace app {

struct TabDefinition;

class Wiring {
 public:
  Wiring(Context& ctx, FolderTabs& tabs) : ctx_(ctx), tabs_(tabs) {}

  // Start-up steps. A drop target that cannot be registered is said in the
  // start tab's welcome box, which would otherwise ask for a drop.
  void RegisterEnterHotkey();
  void RegisterDropTarget();

  // The main window's activation and hotkey events, and the feedback event of
  // the hotkey label: see MainWindow's constructor for the chain.
  void OnActivated(bool active);
  void OnHotkey(int id);
  void OnFeedback();

  // A tab's button or Enter: runs its operation, unless the tab's controls
  // could not all be made (its boxes would read as empty): that is said.
  void Run(const TabDefinition& tab);

  // The browse buttons of the start, lock and unlock tabs.
  void Browse();
  // The change-password tab's browse button: a locked folder chosen there is
  // shown on that tab; any other is routed as the other browse buttons route
  // it, to the lock or the unlock tab.
  void BrowseForChange();

  // The exit callback.
  void ReleaseLastChosenPath() { std::string().swap(ctx_.lastChosenPath); }

 private:
  void ChooseAndKeep();
  void SayDropsRefused();

  Context& ctx_;
  FolderTabs& tabs_;
  platform::base::WindowHandle hotkeyWindow_ = nullptr;
  platform::base::WindowHandle hotkeyTarget_ = nullptr;
  bool hotkeyInstalled_ = false;
  bool hotkeyRegistered_ = false;
  int lastHotkeyId_ = 0;
};

}  // namespace app
