// The Enter key, the drop target and the browse buttons, through the real
// main window and the real folder-locking operations.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/main_window.h"
#include "platform/shell/drop_effect.h"
#include "platform/shell/drop_target.h"
#include "platform/system/files.h"
#include "platform/ui/window.h"
#include "support/doubles.h"
#include "support/temp_dir.h"
#include "support/click.h"
#include "support/expected_texts.h"
#include "support/messages.h"
#include "support/drop_target.h"
#include "app/change_tab.h"
#include "app/lock_tab.h"
#include "app/start_tab.h"
#include "app/unlock_tab.h"
#include "app/tab_list.h"
#include "app/about_tab.h"
#include "app/settings_tab.h"

namespace control = app::control;

namespace {

using testing_doubles::NullProfile;
using testing_doubles::NullRegistry;
using testing_doubles::RecordingInteraction;

// A data object as a drag source hands it over: CF_HDROP with ANSI paths, or
// plain text only.
std::string SystemBytes(const std::string& text) {
  const std::wstring wide = support::Wide(text);
  if (wide.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

class DataObject final : public IDataObject {
 public:
  static DataObject* Files(const std::vector<std::string>& paths) {
    auto* d = new DataObject();
    d->format_ = CF_HDROP;
    d->paths_ = paths;
    return d;
  }
  // CF_HDROP with UTF-16 paths, as the shell of a Unicode system hands them.
  static DataObject* WideFiles(const std::vector<std::wstring>& paths) {
    auto* d = new DataObject();
    d->format_ = CF_HDROP;
    d->widePaths_ = paths;
    return d;
  }
  static DataObject* Text(const std::string& text) {
    auto* d = new DataObject();
    d->format_ = CF_TEXT;
    d->paths_ = {text};
    return d;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --refs_;
    if (!n) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    ++reads;
    std::string payload;
    if (format_ == CF_HDROP && !widePaths_.empty()) {
      DROPFILES header{};
      header.pFiles = sizeof(DROPFILES);
      header.fWide = TRUE;
      payload.assign(reinterpret_cast<const char*>(&header), sizeof(header));
      for (const std::wstring& p : widePaths_)
        payload.append(reinterpret_cast<const char*>(p.c_str()), (p.size() + 1) * sizeof(wchar_t));
      payload.append(sizeof(wchar_t), '\0');
    } else if (format_ == CF_HDROP) {
      DROPFILES header{};
      header.pFiles = sizeof(DROPFILES);
      header.fWide = FALSE;
      payload.assign(reinterpret_cast<const char*>(&header), sizeof(header));
      // An ANSI list holds the system code page's bytes of each path.
      for (const std::string& p : paths_) payload += SystemBytes(p) + '\0';
      payload += '\0';
    } else {
      payload = paths_[0] + '\0';
    }
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, payload.size());
    std::memcpy(GlobalLock(g), payload.data(), payload.size());
    GlobalUnlock(g);
    m->tymed = TYMED_HGLOBAL;
    m->hGlobal = g;
    m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    return f && f->cfFormat == format_ && (f->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  int reads = 0;

 private:
  ULONG refs_ = 1;
  CLIPFORMAT format_ = CF_HDROP;
  std::vector<std::string> paths_;
  std::vector<std::wstring> widePaths_;
};

struct DropFixture : ::testing::Test {
  std::vector<std::string> got;
  int refused = 0;
  IDropTarget* target = nullptr;
  HWND window = nullptr;
  // The target the program registers on a window, called as OLE would.
  void SetUp() override {
    window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(platform::shell::RegisterFileDropTarget(
        window, [this](const std::string& t) { got.push_back(t); }, [this] { ++refused; }));
    target = support::RegisteredDropTarget(window);
    ASSERT_TRUE(target);
  }
  void TearDown() override {
    if (target) target->Release();
    platform::shell::RevokeFileDropTarget();
    if (window) DestroyWindow(window);
  }

  // Enters and drops with the given keys and allowed effects; returns the
  // drop's result and the effect it reports back.
  HRESULT Drop(DataObject* data, DWORD keys, DWORD allowed, DWORD* effect) {
    DWORD e = allowed;
    target->DragEnter(data, keys, POINTL{10, 10}, &e);
    *effect = allowed;
    return target->Drop(data, keys, POINTL{10, 10}, effect);
  }
};

TEST_F(DropFixture, OnePathTwoPathsAndAChinesePath) {
  struct Case {
    std::vector<std::string> paths;
    std::string text;
  } cases[] = {
      {{"C:\\data\\private"}, "C:\\data\\private"},
      {{"C:\\a", "C:\\b"}, "C:\\a\r\nC:\\b\r\n"},
      {{"C:\\私人资料\\文档"}, "C:\\私人资料\\文档"},
      {{"C:\\café"}, "C:\\café"},
  };
  for (const Case& c : cases) {
    // An ANSI list holds only what the system code page holds: Chinese on a
    // Chinese system, é on an English one.
    const std::string path = c.paths[0];
    if (support::Narrow(support::Wide(path)) != path || SystemBytes(path).find('?') != std::string::npos) continue;
    got.clear();
    DataObject* data = DataObject::Files(c.paths);
    DWORD effect = 0;
    // The source is told the drop failed and that nothing was moved or copied.
    EXPECT_EQ(Drop(data, 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), E_FAIL);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], c.text);
    data->Release();
  }
}

// Wide paths are taken whole and exact, whatever their characters; one that
// is no valid UTF-16 (a lone surrogate) refuses the whole drop.
TEST_F(DropFixture, WidePaths) {
  const std::wstring emoji = L"\xD83D\xDE00";
  std::string longBytes = "C:\\";
  for (int i = 0; i < 150; ++i) longBytes += "文";  // 453 bytes
  const struct {
    const char* label;
    std::vector<std::wstring> paths;
    const char* text;  // nullptr: refused
  } cases[] = {
      {"Chinese", {L"C:\\\x79C1\x4EBA"}, "C:\\私人"},
      {"over 260 bytes", {L"C:\\" + std::wstring(150, L'\x6587')}, longBytes.c_str()},
      {"emoji", {L"C:\\a" + emoji}, "C:\\a\xF0\x9F\x98\x80"},
      {"Hangul, one of two", {L"C:\\a", L"C:\\\xD55C"}, "C:\\a\r\nC:\\한\r\n"},
      {"a lone surrogate", {L"C:\\a\xD83D"}, nullptr},
      {"a lone surrogate, one of two", {L"C:\\a", L"C:\\\xDE00"}, nullptr},
      {"a lone surrogate, first of two", {L"C:\\\xDE00", L"C:\\a"}, nullptr},
  };
  for (const auto& c : cases) {
    got.clear();
    refused = 0;
    DataObject* data = DataObject::WideFiles(c.paths);
    DWORD effect = 0;
    EXPECT_EQ(Drop(data, 0, DROPEFFECT_COPY, &effect), E_FAIL) << c.label;
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << c.label;
    if (c.text) {
      ASSERT_EQ(got.size(), 1u) << c.label;
      EXPECT_EQ(got[0], c.text) << c.label;
      EXPECT_EQ(refused, 0) << c.label;
    } else {
      EXPECT_TRUE(got.empty()) << c.label;
      EXPECT_EQ(refused, 1) << c.label;
    }
    data->Release();
  }
}

// OLE holds the target until the registration is revoked: destroying the
// window must revoke it, or the target (and all it holds) lives on.
TEST(DropTargetRegistration, RevokedWhenTheWindowIsDestroyed) {
  auto held = std::make_shared<int>(0);
  HWND first = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(first);
  ASSERT_TRUE(platform::shell::RegisterFileDropTarget(first, [held](const std::string&) {}));
  EXPECT_GT(held.use_count(), 1);
  DestroyWindow(first);
  EXPECT_EQ(held.use_count(), 1);
  HWND second = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(platform::shell::RegisterFileDropTarget(second, [](const std::string&) {}));
  DestroyWindow(second);
}

TEST_F(DropFixture, TextIsRefused) {
  DataObject* data = DataObject::Text("C:\\data");
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  target->DragEnter(data, 0, POINTL{0, 0}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  DWORD dropEffect = DROPEFFECT_COPY;
  EXPECT_EQ(target->Drop(data, 0, POINTL{0, 0}, &dropEffect), E_FAIL);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(data->reads, 0);
  data->Release();
}

TEST_F(DropFixture, EffectFromKeysAndAllowedEffects) {
  const DWORD C = DROPEFFECT_COPY, M = DROPEFFECT_MOVE, L = DROPEFFECT_LINK, N = DROPEFFECT_NONE;
  const DWORD ctrl = MK_CONTROL, shift = MK_SHIFT;
  struct Row {
    DWORD keys, allowed, shown;
  } rows[] = {
      {0, C | M | L, C}, {0, M | L, M}, {0, L, L}, {0, N, N},
      {ctrl, C | M | L, C}, {ctrl, M | L, N},
      {shift, C | M | L, M}, {shift, C | L, N},
      {ctrl | shift, C | M | L, N},
  };
  DataObject* data = DataObject::Files({"C:\\x"});
  for (const Row& r : rows) {
    DWORD effect = r.allowed;
    target->DragEnter(data, r.keys, POINTL{0, 0}, &effect);
    EXPECT_EQ(effect, r.shown) << "keys " << r.keys << " allowed " << r.allowed;
    effect = r.allowed;
    target->DragOver(r.keys, POINTL{1, 1}, &effect);
    EXPECT_EQ(effect, r.shown) << "over: keys " << r.keys << " allowed " << r.allowed;
    got.clear();
    DWORD dropEffect = 0;
    Drop(data, r.keys, r.allowed, &dropEffect);
    EXPECT_EQ(got.size(), r.shown == N ? 0u : 1u) << "drop: keys " << r.keys << " allowed " << r.allowed;
  }
  target->DragLeave();
  data->Release();
}

// ---- the real window ------------------------------------------------------

struct WindowFixture : ::testing::Test {
  RecordingInteraction interaction;
  NullProfile profile;
  NullRegistry registry;
  app::MainWindow window{app::Program{"C:\\t", "Talvenor.exe"},
                         app::Services{interaction, platform::system::RealFiles(), profile, registry}};
  // No dot anywhere: a dot in the path would send every folder to the unlock tab.
  support::TempDir rootDir{"wiring"};
  std::string root;
  void SetUp() override {
    ASSERT_TRUE(rootDir.created());
    root = rootDir.path();
    ASSERT_EQ(window.Load({}, true), app::Loaded::Shown);
    window.wiring().RegisterEnterHotkey();
    Activate(Main());
  }
  void TearDown() override {
    platform::shell::RevokeFileDropTarget();
    window.window().Destroy();
    support::PumpMessages();
  }
  HWND Main() { return static_cast<HWND>(window.window().WindowHandle(nullptr)); }
  void Activate(HWND w) {
    SetForegroundWindow(w);
    SetActiveWindow(w);
    support::PumpMessages();
  }
  std::string Folder(const char* name) {
    const std::string p = root + "\\" + name;
    CreateDirectoryW(support::Wide(p).c_str(), nullptr);
    return p;
  }
  platform::ui::Surface& ui() { return window.window(); }
};

// A second registration, on the same window or any other, is refused and
// leaves the first one standing: drops still reach the first handler only.
TEST_F(WindowFixture, DropTargetRegistersOnce) {
  std::vector<std::string> first, second;
  EXPECT_TRUE(platform::shell::RegisterFileDropTarget(Main(), [&](const std::string& t) { first.push_back(t); }));
  EXPECT_FALSE(platform::shell::RegisterFileDropTarget(Main(), [&](const std::string& t) { second.push_back(t); }));
  HWND other = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  EXPECT_FALSE(platform::shell::RegisterFileDropTarget(other, [&](const std::string& t) { second.push_back(t); }));
  EXPECT_EQ(support::RegisteredDropTarget(other), nullptr);
  DestroyWindow(other);
  IDropTarget* target = support::RegisteredDropTarget(Main());
  ASSERT_TRUE(target);
  DataObject* data = DataObject::Files({"C:\\x"});
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(data, 0, POINTL{10, 10}, &effect);
  effect = DROPEFFECT_COPY;
  target->Drop(data, 0, POINTL{10, 10}, &effect);
  data->Release();
  target->Release();
  EXPECT_EQ(first, std::vector<std::string>{"C:\\x"});
  EXPECT_TRUE(second.empty());
}

// A drop target that cannot be registered (here: one stands already, on
// another window) is said where the start tab asks for a drop, pointing to
// the browse button; the rest of the welcome text stays.
TEST_F(WindowFixture, ADropTargetThatCannotRegisterIsSaid) {
  const std::string welcome = ui().Text(control::kWelcome);
  HWND other = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  ASSERT_TRUE(platform::shell::RegisterFileDropTarget(other, [](const std::string&) {}));
  window.wiring().RegisterDropTarget();
  EXPECT_EQ(support::RegisteredDropTarget(Main()), nullptr);
  const std::string said = ui().Text(control::kWelcome);
  EXPECT_EQ(said.find("请拖动"), std::string::npos) << said;
  EXPECT_NE(said.find("本窗口不能接收拖入,请点击“浏览..”选择文件夹"), std::string::npos) << said;
  EXPECT_EQ(said.substr(said.find("本程序")), welcome.substr(welcome.find("本程序")));
  // On one line of the box, as the line it replaces, so the credit below
  // stays in sight.
  HWND box = static_cast<HWND>(ui().WindowHandle(control::kWelcome));
  const std::wstring line = support::Wide("本窗口不能接收拖入,请点击“浏览..”选择文件夹");
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  RECT format{};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_LE(extent.cx, format.right - format.left);
  platform::shell::RevokeFileDropTarget();
  DestroyWindow(other);

  // Registered, the welcome text asks for a drop as it was.
  window.wiring().RegisterDropTarget();
  IDropTarget* target = support::RegisteredDropTarget(Main());
  EXPECT_NE(target, nullptr);
  if (target) target->Release();
}

// Two folders dropped at once come as one text of two lines: neither is
// taken, and the user learns to drop one.
TEST_F(WindowFixture, TwoFoldersDroppedAtOnceAreRefused) {
  const std::string a = Folder("first"), b = Folder("second");
  window.wiring().RegisterDropTarget();
  IDropTarget* target = support::RegisteredDropTarget(Main());
  ASSERT_TRUE(target);
  DataObject* data = DataObject::Files({a, b});
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(data, 0, POINTL{10, 10}, &effect);
  effect = DROPEFFECT_COPY;
  target->Drop(data, 0, POINTL{10, 10}, &effect);
  data->Release();
  target->Release();
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text, expected::kOneFolderAtATime);
  EXPECT_EQ(interaction.messages[0].title, "提示");
  EXPECT_EQ(ui().CurrentTab(), 0);
  EXPECT_EQ(ui().Text(control::kLockPath), "");
  EXPECT_EQ(ui().Text(control::kUnlockPath), "");
}

// After a folder is chosen the focus waits in the first box to type into on
// the tab that shows it, whichever tab's button chose it.
TEST_F(WindowFixture, FocusAfterBrowseIsInTheFirstBoxToTypeInto) {
  const std::string plain = Folder("plain");
  const std::string locked = root + "\\secret.";
  const app::TabDefinition& lock = app::kLockTab;
  const app::TabDefinition& unlock = app::kUnlockTab;
  const app::TabDefinition& change = app::kChangeTab;
  const struct {
    const app::TabDefinition& tab;  // where the browse button stands
    const std::string& chosen;
    const app::TabDefinition& shown;
    const char* focus;
  } rows[] = {
      {app::kStartTab, plain, lock, control::kLockPassword}, {app::kStartTab, locked, unlock, control::kUnlockPassword},
      {lock, plain, lock, control::kLockPassword},           {lock, locked, unlock, control::kUnlockPassword},
      {unlock, plain, lock, control::kLockPassword},         {unlock, locked, unlock, control::kUnlockPassword},
      {change, plain, lock, control::kLockPassword},         {change, locked, change, control::kChangeOld},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.tab.browse) + " " + r.chosen);
    ui().SetCurrentTab(app::IndexOf(r.tab));
    Activate(Main());
    ui().SetFocus(r.tab.browse);
    interaction.folderAnswers = {r.chosen};
    support::Click(window, r.tab.browse);
    support::PumpMessages();
    EXPECT_EQ(ui().CurrentTab(), app::IndexOf(r.shown));
    EXPECT_EQ(GetFocus(), static_cast<HWND>(ui().WindowHandle(r.focus)));
  }
}

// A box the system will not make: a CBT hook refuses the window of one
// control id, as an exhausted desktop heap or another program's hook would.
int g_refusedId = 0;
LRESULT CALLBACK RefuseOneBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND &&
      reinterpret_cast<INT_PTR>(reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hMenu) == g_refusedId)
    return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int ControlId(const char* name) {
  const platform::ui::form::Window& f = app::MainForm();
  for (size_t i = 0; i < f.controlCount; ++i)
    if (std::strcmp(f.controls[i].name, name) == 0) return 1000 + static_cast<int>(i);
  return -1;
}

// A tab whose boxes cannot all be made shows none of them and says so; its
// button and Enter run nothing but say it again; the next showing makes the
// tab, with the folder it was given, and it works.
TEST_F(WindowFixture, ATabWhoseBoxesCannotAllBeMadeRunsNothing) {
  const std::string plain = Folder("secret");
  const std::wstring file = support::Wide(plain + "\\mm.dat");
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, "abc", 3, &written, nullptr);
  CloseHandle(h);
  ASSERT_TRUE(MoveFileW(support::Wide(plain).c_str(), support::Wide(plain + "..\\").c_str()));
  const std::string locked = plain + ".";

  g_refusedId = ControlId(control::kUnlockPassword);
  HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseOneBox, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  app::RoutePath(window.tabs(), locked);
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kUnlockTab));
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text, expected::kTabUnusable);
  EXPECT_EQ(interaction.messages[0].icon, platform::ui::Icon::Warning);
  for (const char* name : {control::kUnlockButton, control::kOpenAfterUnlock, control::kUnlockPassword, control::kUnlockPath, control::kUnlockPrompt})
    EXPECT_EQ(ui().WindowHandle(name), nullptr) << name << " stands alone";

  // Enter, as the hotkey's label feedback runs it: nothing but the word.
  interaction.messages.clear();
  window.wiring().OnFeedback();
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text, expected::kTabUnusable);
  EXPECT_EQ(GetFileAttributesW(support::Wide(plain).c_str()), INVALID_FILE_ATTRIBUTES) << "still locked";

  // Shown again once the box can be made: the whole tab, the folder in it.
  UnhookWindowsHookEx(hook);
  interaction.messages.clear();
  ui().SetCurrentTab(app::IndexOf(app::kStartTab));
  ui().SetCurrentTab(app::IndexOf(app::kUnlockTab));
  EXPECT_TRUE(interaction.messages.empty());
  EXPECT_EQ(ui().Text(control::kUnlockPath), locked);
  EXPECT_EQ(ui().Text(control::kUnlockPrompt), "请为路径 " + locked + "  文件夹输入解密密码");
  ui().SetText(control::kUnlockPassword, "abc");
  support::Click(window, control::kUnlockButton);
  EXPECT_TRUE(interaction.messages.empty()) << interaction.messages[0].text;
  EXPECT_NE(GetFileAttributesW(support::Wide(plain).c_str()), INVALID_FILE_ATTRIBUTES) << "unlocked";
}

TEST_F(WindowFixture, BrowseRoutesTheChosenFolder) {
  const std::string folder = Folder("private");
  interaction.folderAnswers = {folder};
  support::Click(window, control::kLockBrowse);
  ASSERT_EQ(interaction.browseTitles.size(), 1u);
  EXPECT_EQ(interaction.browseTitles[0], "请选择文件夹");
  EXPECT_EQ(window.context().lastChosenPath, folder);
  EXPECT_EQ(ui().Text(control::kStartPath), folder);  // the start tab's box, whatever tab the button is on
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));
  EXPECT_EQ(ui().Text(control::kLockPath), folder);
}

TEST_F(WindowFixture, CancelledBrowseChangesNothing) {
  interaction.folderAnswers = {"C:\\first"};
  support::Click(window, control::kStartBrowse);
  const std::string before = ui().Text(control::kStartPath);
  const int tab = ui().CurrentTab();
  interaction.folderAnswers = {};
  support::Click(window, control::kStartBrowse);
  EXPECT_EQ(window.context().lastChosenPath, "");
  EXPECT_EQ(ui().Text(control::kStartPath), before);
  EXPECT_EQ(ui().CurrentTab(), tab);
}

TEST_F(WindowFixture, DriveRootFromTheBrowserIsRouted) {
  interaction.folderAnswers = {"C:\\"};
  support::Click(window, control::kUnlockBrowse);
  EXPECT_EQ(ui().Text(control::kStartPath), "C:\\");
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));
  EXPECT_EQ(ui().Text(control::kLockPath), "C:\\");
}

TEST_F(WindowFixture, ChangeTabBrowseWithoutADotRoutes) {
  const std::string folder = Folder("plain");
  ui().SetCurrentTab(app::IndexOf(app::kChangeTab));
  ui().SetText(control::kChangePath, "kept");
  interaction.folderAnswers = {folder};
  support::Click(window, control::kChangeBrowse);
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kLockTab));
  EXPECT_EQ(ui().Text(control::kChangePath), "kept");
  EXPECT_EQ(ui().Text(control::kStartPath), "");
}

TEST_F(WindowFixture, ChangeTabBrowseWithADotStays) {
  ui().SetCurrentTab(app::IndexOf(app::kChangeTab));
  const std::string locked = root + "\\secret.";
  interaction.folderAnswers = {locked};
  support::Click(window, control::kChangeBrowse);
  EXPECT_EQ(ui().CurrentTab(), app::IndexOf(app::kChangeTab));
  EXPECT_EQ(ui().Text(control::kStartPath), locked);
  EXPECT_EQ(ui().Text(control::kChangePath), locked);
  EXPECT_EQ(ui().Text(control::kChangePrompt), "请输入 " + locked + " 的原始密码和新密码完成改密工作");
}

void PressEnter() {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = VK_RETURN;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  for (int i = 0; i < 10; ++i) {
    Sleep(20);
    support::PumpMessages();
  }
}

bool EnterIsFree() {
  if (!RegisterHotKey(nullptr, 7, 0, VK_RETURN)) return false;
  UnregisterHotKey(nullptr, 7);
  return true;
}

TEST_F(WindowFixture, EnterRunsTheCurrentTabsOperation) {
  ASSERT_FALSE(EnterIsFree()) << "Enter is held while the window is active";
  struct Row {
    const app::TabDefinition* tab;
    const char* message;  // nullptr: nothing runs
  } rows[] = {
      {&app::kLockTab, expected::kPasswordsDiffer},
      {&app::kUnlockTab, expected::kNoFolderChosen},
      {&app::kChangeTab, expected::kNoFolderChosen},
      {&app::kStartTab, nullptr},
      {&app::kSettingsTab, nullptr},
      {&app::kAboutTab, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tab->caption);
    interaction.messages.clear();
    ui().SetCurrentTab(app::IndexOf(*r.tab));
    Activate(Main());
    PressEnter();
    if (r.message) {
      ASSERT_EQ(interaction.messages.size(), 1u);
      EXPECT_EQ(interaction.messages[0].text, r.message);
    } else {
      EXPECT_TRUE(interaction.messages.empty());
    }
  }
}

TEST_F(WindowFixture, TheHotkeyIsHeldOnlyWhileTheWindowIsActive) {
  EXPECT_FALSE(EnterIsFree());
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  Activate(other);
  EXPECT_TRUE(EnterIsFree());
  // Enter typed into the other window reaches nothing of ours.
  ui().SetCurrentTab(app::IndexOf(app::kLockTab));
  Activate(other);
  PressEnter();
  EXPECT_TRUE(interaction.messages.empty());
  DestroyWindow(other);
  Activate(Main());
  EXPECT_FALSE(EnterIsFree());
}

TEST_F(WindowFixture, ExitCallbackReleasesTheLastChosenPath) {
  interaction.folderAnswers = {"C:\\x"};
  support::Click(window, control::kStartBrowse);
  window.wiring().ReleaseLastChosenPath();
  EXPECT_EQ(window.context().lastChosenPath, "");
}

}  // namespace
