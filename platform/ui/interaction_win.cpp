// The real interactive seam.
#include "platform/ui/ui.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "platform/base/owners_win.h"
#include "platform/base/system_calls_win.h"
#include "platform/text/system_text.h"

namespace platform::ui {
namespace {

UINT IconFlag(Icon icon) {
  switch (icon) {
    case Icon::Information: return MB_ICONINFORMATION;
    case Icon::Warning: return MB_ICONWARNING;
    case Icon::Error: return MB_ICONERROR;
  }
  return 0;
}

class WinInteraction final : public Interaction {
 public:
  void ShowMessage(const std::string& message, const std::string& title, Icon icon) override {
    // The box has no owner, and it is gone before its task-modal mode enables
    // our windows again, so the system activates none of them: give the
    // activation back to the window that had it, as an owned box would, or
    // the keyboard and the Enter key reach nothing of ours.
    HWND active = GetActiveWindow();
    MessageBoxW(nullptr, text::ToWide(message).c_str(), text::ToWide(title).c_str(),
                MB_OK | IconFlag(icon) | MB_TASKMODAL);
    if (active && IsWindow(active) && IsWindowEnabled(active)) {
      SetForegroundWindow(active);
      SetActiveWindow(active);
    }
  }
  std::string ChooseFolder(const std::string& title) override;
  void OpenFolder(const std::string& path) override {
    // The unlock before it has succeeded and said so; a folder window that
    // does not open is seen as such.
    (void)base::late::ShellExecuteW(nullptr, L"open", text::ToWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  void Pause(unsigned milliseconds) override { Sleep(milliseconds); }
  void SetRefusedPath(const Notice& notice) { refusedPath_ = notice; }

 private:
  Notice refusedPath_;
};

struct ThreadWindows {
  DWORD thread;
  std::vector<std::pair<HWND, bool>> windows;  // each with its former enabled state
};

BOOL CALLBACK CollectTopLevel(HWND w, LPARAM p) {
  auto* t = reinterpret_cast<ThreadWindows*>(p);
  if (GetWindowThreadProcessId(w, nullptr) == t->thread && !GetParent(w))
    t->windows.emplace_back(w, IsWindowEnabled(w) != FALSE);
  return TRUE;
}

// The file system path of a shell item, whatever its length (a MAX_PATH
// buffer cuts it or, under Wine, is left without its terminating zero).
std::wstring FileSystemPath(PCIDLIST_ABSOLUTE item) {
  PWSTR path = nullptr;
  if (FAILED(base::late::SHGetNameFromIDList(item, SIGDN_FILESYSPATH, &path)) || !path) return std::wstring();
  const base::TaskMemory<WCHAR> owned(path);
  return std::wstring(path);
}

std::string WinInteraction::ChooseFolder(const std::string& title) {
  // Wide throughout: the ANSI browser hands a name back in MAX_PATH bytes.
  wchar_t displayName[MAX_PATH] = {};
  const std::wstring wideTitle = text::ToWide(title);
  BROWSEINFOW bi{};
  HWND owner = GetActiveWindow();
  bi.hwndOwner = owner && IsWindow(owner) ? owner : nullptr;
  bi.pszDisplayName = displayName;
  bi.lpszTitle = wideTitle.c_str();
  bi.ulFlags = BIF_EDITBOX;
  HWND foreground = GetForegroundWindow();

  // The browser is modal to its owner only: keep every other window of the
  // program out of reach while it shows.
  ThreadWindows mine{GetCurrentThreadId(), {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&mine));
  for (auto& w : mine.windows) EnableWindow(w.first, FALSE);

  const base::TaskMemory<ITEMIDLIST> item(base::late::SHBrowseForFolderW(&bi));

  for (auto& w : mine.windows)
    if (IsWindow(w.first)) EnableWindow(w.first, w.second ? TRUE : FALSE);
  if (foreground && IsWindow(foreground)) SetForegroundWindow(foreground);
  if (bi.hwndOwner && IsWindow(bi.hwndOwner)) SetActiveWindow(bi.hwndOwner);

  if (!item) return std::string();
  const std::wstring path = FileSystemPath(item.Get());
  if (path.empty()) return std::string();
  const std::optional<std::string> exact = text::FromWide(path);
  if (!exact) {
    ShowMessage(refusedPath_.message, refusedPath_.title, Icon::Warning);
    return std::string();
  }
  return *exact;
}

}  // namespace

Interaction& RealInteraction(const Notice& refusedPath) {
  static WinInteraction instance;
  instance.SetRefusedPath(refusedPath);
  return instance;
}

void ShowFatalError(const std::string& message, const std::string& title) {
  MessageBoxW(nullptr, text::ToWide(message).c_str(), text::ToWide(title).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace platform::ui
