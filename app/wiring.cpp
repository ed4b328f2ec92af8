#include "app/wiring.h"

#include "app/start_tab.h"
#include "app/tab_list.h"
#include "app/texts.h"
#include "platform/shell/drop_target.h"
#include "platform/shell/hotkey.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/window.h"

namespace app {
namespace {

const char kChooseFolderTitle[] = "请选择文件夹";
const char kDropsRefused[] = "本窗口不能接收拖入,请点击“浏览..”选择文件夹";

}  // namespace

// Enter is held as a hotkey only while the main window is the active window:
// a hotkey for the whole desktop would take Enter away from every other
// program, and from our own message boxes and folder browser.
void Wiring::RegisterEnterHotkey() {
  hotkeyWindow_ = ctx_.ui.WindowHandle(nullptr);
  hotkeyTarget_ = ctx_.ui.WindowHandle(control::kHotkeyLabel);
  hotkeyInstalled_ = true;
  lastHotkeyId_ = platform::shell::kFirstHotkeyId;
  if (platform::shell::IsActiveWindow(hotkeyWindow_) && !hotkeyRegistered_)
    hotkeyRegistered_ = platform::shell::RegisterEnterHotkey(hotkeyWindow_, lastHotkeyId_);
}

void Wiring::RegisterDropTarget() {
  const bool registered = platform::shell::RegisterFileDropTarget(
      ctx_.ui.WindowHandle(nullptr), [this](const std::string& text) { RoutePath(tabs_, text); },
      [this] { ShowMessage(ctx_.interaction, kInexactPath); });
  if (!registered) SayDropsRefused();
}

// The welcome text's first line asks for a drop; it gives way to why none is
// taken and the way that is left.
void Wiring::SayDropsRefused() {
  std::string text = ctx_.ui.Text(control::kWelcome);
  const size_t first = text.find_first_not_of("\r\n");
  if (first == std::string::npos) {
    ctx_.ui.SetText(control::kWelcome, kDropsRefused);
    return;
  }
  const size_t end = text.find("\r\n", first);
  text.replace(first, end == std::string::npos ? std::string::npos : end - first, kDropsRefused);
  ctx_.ui.SetText(control::kWelcome, text);
}

void Wiring::OnActivated(bool active) {
  if (!hotkeyInstalled_) return;
  if (active) {
    if (!hotkeyRegistered_) hotkeyRegistered_ = platform::shell::RegisterEnterHotkey(hotkeyWindow_, lastHotkeyId_);
  } else if (hotkeyRegistered_) {
    platform::shell::UnregisterHotkey(hotkeyWindow_, lastHotkeyId_);
    hotkeyRegistered_ = false;
  }
}

void Wiring::OnHotkey(int id) {
  if (!hotkeyInstalled_) return;
  if (id >= platform::shell::kFirstHotkeyId && id <= lastHotkeyId_)
    platform::ui::SendLabelFeedback(hotkeyTarget_, id, 0);
}

// The current tab is asked again before each tab, as an operation may bring
// another tab to the front.
void Wiring::OnFeedback() {
  for (const TabDefinition* tab : TabList())
    if (tab->enterRuns && ctx_.ui.CurrentTab() == IndexOf(*tab)) Run(*tab);
}

void Wiring::Run(const TabDefinition& tab) {
  if (!ctx_.ui.TabMade(IndexOf(tab))) {
    ShowMessage(ctx_.interaction, kTabUnusable);
    return;
  }
  tab.run(tabs_);
}

void Wiring::ChooseAndKeep() {
  std::string chosen = ctx_.interaction.ChooseFolder(kChooseFolderTitle);
  ctx_.lastChosenPath.swap(chosen);
}

void Wiring::Browse() {
  ChooseAndKeep();
  if (ctx_.lastChosenPath.empty()) return;
  ctx_.ui.SetText(control::kStartPath, ctx_.lastChosenPath);
  RoutePath(tabs_, ctx_.lastChosenPath);
}

void Wiring::BrowseForChange() {
  ChooseAndKeep();
  const std::string path = ctx_.lastChosenPath;
  if (path.empty()) return;
  if (!platform::text::HasDot(path)) {
    RoutePath(tabs_, path);
    return;
  }
  ctx_.ui.SetText(control::kStartPath, path);
  tabs_.change.Show(path);
}

}  // namespace app
