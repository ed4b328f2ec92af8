// Our skin engine and texts that code page 936 cannot hold (Hangul, an emoji
// as a surrogate pair): set with the wide functions, they read back whole
// through the skinned controls and reach the engine's DrawTextW whole, and
// the wide entry takes its skin from a folder of such a name. Registered
// twice, under the system code pages 936 and 1252 (SKIN_CODE_PAGE says which).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/embedded.h"
#include "skin_test_window.h"

using namespace testing_skin;

namespace {

const std::wstring kHangul = L"\xD55C\xAD6D\xC5B4";  // 한국어
const std::wstring kEmoji = L"\xD83D\xDE42";         // U+1F642, two UTF-16 units
const std::wstring kChinese = L"\x76AE\x80A4";       // 皮肤

// True when the system code page holds `text` exactly.
bool FitsSystemCodePage(const std::wstring& text) {
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
  return n > 0 && !lossy;
}

// Best fit is allowed here. n includes the terminator, so out gets n - 1 characters, and the
// second call's terminator lands in the string's own closing slot.
std::string Narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

// A text as its UTF-16 units, so that a failure shows what differed.
std::string Units(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    char unit[8];
    wsprintfA(unit, "%04X ", static_cast<unsigned>(c));
    out += unit;
  }
  return out;
}

// CREATE_ALWAYS truncates an existing file. The result is false when the file cannot be opened or
// fewer bytes were written than asked.
bool WriteBytes(const std::wstring& path, std::string_view bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(h);
  return ok;
}

// Files are deleted and subfolders emptied depth first, before the folder itself is removed.
// Failures are ignored, and a missing folder does nothing.
void RemoveAll(const std::wstring& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveAll(dir + L"\\" + name);
      else DeleteFileW((dir + L"\\" + name).c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(dir.c_str());
}

// %TEMP%\skin-wide-<process>-<n>, removed with everything in it.
class WideTemp {
 public:
  // The process id and a per-process counter keep the folders of concurrent processes and of
  // several instances apart. Leftovers of the same name are cleared before the folder is created.
  WideTemp() {
    static unsigned counter = 0;
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"skin-wide-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter);
    RemoveAll(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~WideTemp() { RemoveAll(path_); }
  WideTemp(const WideTemp&) = delete;
  WideTemp& operator=(const WideTemp&) = delete;
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

// Each import of `module` by name, with the slot the loader filled in.
void ForEachImport(HMODULE module, const std::function<void(const char* dll, const char* name, ULONG_PTR* slot)>& visit) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      visit(reinterpret_cast<const char*>(base + d->Name), reinterpret_cast<const char*>(byName->Name),
            reinterpret_cast<ULONG_PTR*>(&slots->u1.Function));
    }
  }
}

// The engine as the program carries it, written into `dir` and loaded from
// there. Unloading it detaches the skin.
class Engine {
 public:
  // module_ stays null when the file cannot be written or loaded, so callers assert on module()
  // first.
  explicit Engine(const std::wstring& dir) {
    const std::wstring path = dir + L"\\SkinH_EL.dll";
    if (WriteBytes(path, resources::SkinEngineFile().Content())) module_ = LoadLibraryW(path.c_str());
  }
  ~Engine() {
    if (module_) FreeLibrary(module_);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  HMODULE module() const { return module_; }
  // The export is looked up on each call. -1 means it is missing; otherwise this is the engine's
  // answer, which the tests expect to be 1 on success and 0 on refusal. The second argument is an
  // empty string.
  int AttachWide(const wchar_t* skinPath) {
    using Fn = int(__stdcall*)(const wchar_t*, const wchar_t*);
    auto attach = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, "SkinH_AttachExW")));
    return attach ? attach(skinPath, L"") : -1;
  }
  int AttachAnsi(const char* skinPath) {
    using Fn = int(__stdcall*)(const char*, const char*);
    auto attach = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, "SkinH_AttachEx")));
    return attach ? attach(skinPath, "") : -1;
  }

 private:
  HMODULE module_ = nullptr;
};

// Every text the engine hands to DrawTextW while it lives.
std::vector<std::wstring> g_drawn;
using DrawTextFn = int(WINAPI*)(HDC, LPCWSTR, int, LPRECT, UINT);
// The real DrawTextW, kept so that the hook can forward to it and the slot can be restored.
DrawTextFn g_drawText = nullptr;

// A negative length means a zero-terminated text. The call is forwarded unchanged after recording,
// so drawing is unaffected.
int WINAPI RecordDrawText(HDC dc, LPCWSTR text, int length, LPRECT rc, UINT format) {
  g_drawn.push_back(length < 0 ? std::wstring(text) : std::wstring(text, length));
  return g_drawText(dc, text, length, rc, format);
}

class DrawRecorder {
 public:
  // Only the engine's own import slot is replaced, so calls from the system's controls are not
  // recorded. If the engine imports no DrawTextW, nothing changes and active() is false. The
  // recorder must go before the engine unloads.
  explicit DrawRecorder(HMODULE engine) {
    ForEachImport(engine, [this](const char*, const char* name, ULONG_PTR* slot) {
      if (lstrcmpA(name, "DrawTextW") == 0) slot_ = slot;
    });
    if (!slot_) return;
    g_drawText = reinterpret_cast<DrawTextFn>(*slot_);
    Point(reinterpret_cast<ULONG_PTR>(&RecordDrawText));
  }
  ~DrawRecorder() {
    if (slot_) Point(reinterpret_cast<ULONG_PTR>(g_drawText));
  }
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;
  bool active() const { return slot_ != nullptr; }

 private:
  // The slot's page may be read-only, so it is made writable for the store and its previous
  // protection is put back.
  void Point(ULONG_PTR target) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
    *slot_ = target;
    VirtualProtect(slot_, sizeof *slot_, old, &old);
  }
  ULONG_PTR* slot_ = nullptr;
};

// What the parent answers for `control` (WM_CTLCOLORSTATIC): its brush's colour.
COLORREF StaticBrushColour(HWND parent, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  LOGBRUSH lb = {};
  const bool known = brush && GetObjectW(brush, sizeof lb, &lb) == sizeof lb;
  DeleteDC(dc);
  return known ? lb.lbColor : CLR_INVALID;
}

struct Texts {
  std::wstring caption, label, button, check, edit, tabs[2];
};

// Every text ends with n, so each text of the second set differs from the first and a leftover
// text cannot pass for the new one.
Texts TextsNumbered(const wchar_t* n) {
  return {kChinese + L" " + kHangul + L" " + kEmoji + n,
          kHangul + n,
          kEmoji + L" " + kHangul + n,
          kHangul + L" " + kEmoji + n,
          kEmoji + kEmoji + n,
          {L" " + kHangul + n + L" ", L" " + kEmoji + L" " + kChinese + n + L" "}};
}

enum WideId { kWideLabel = 201, kWideButton, kWideCheck, kWideEdit, kWideTab };

// A window of wide controls, created with the wide functions.
class WideFrame {
 public:
  // The class uses DefWindowProcW, so no colour is answered by the frame itself. The window is
  // visible at once and is painted before the constructor returns.
  WideFrame(int x, const Texts& texts) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"SkinWideFrame";
    RegisterClassW(&wc);  // fails harmlessly when registered before
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, texts.caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x,
                            0, 420, 240, nullptr, nullptr, wc.hInstance, nullptr);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    auto add = [&](const wchar_t* cls, const std::wstring& text, DWORD style, int cx, int cy, int w, int h, int id) {
      HWND c = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, cx, cy, w, h, hwnd_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), wc.hInstance, nullptr);
      SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    add(L"Static", texts.label, SS_LEFT, 10, 10, 150, 20, kWideLabel);
    add(L"Button", texts.button, BS_PUSHBUTTON, 180, 10, 150, 28, kWideButton);
    add(L"Button", texts.check, BS_AUTOCHECKBOX, 180, 50, 150, 20, kWideCheck);
    add(L"Edit", texts.edit, ES_AUTOHSCROLL | WS_BORDER, 10, 40, 150, 24, kWideEdit);
    add(WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, 10, 80, 400, 120, kWideTab);
    for (int i = 0; i < 2; ++i) {
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<wchar_t*>(texts.tabs[i].c_str());
      SendMessageW(Control(kWideTab), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    Redraw(hwnd_);
  }
  ~WideFrame() { DestroyWindow(hwnd_); }
  WideFrame(const WideFrame&) = delete;
  WideFrame& operator=(const WideFrame&) = delete;

  HWND hwnd() const { return hwnd_; }
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }

  // Through the controls' procedures, and so through the engine's subclass.
  void SetTexts(const Texts& texts) {
    SetWindowTextW(hwnd_, texts.caption.c_str());
    SetWindowTextW(Control(kWideLabel), texts.label.c_str());
    SetWindowTextW(Control(kWideButton), texts.button.c_str());
    SetWindowTextW(Control(kWideCheck), texts.check.c_str());
    // The edit box's text as typed: one WM_CHAR per UTF-16 unit.
    SetWindowTextW(Control(kWideEdit), L"");
    // WM_CHAR carries one UTF-16 unit, so the emoji arrives as its two surrogate halves in turn.
    // It reads back whole only if both halves are kept.
    for (wchar_t c : texts.edit) SendMessageW(Control(kWideEdit), WM_CHAR, c, 1);
    for (int i = 0; i < 2; ++i) {
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<wchar_t*>(texts.tabs[i].c_str());
      SendMessageW(Control(kWideTab), TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
  }

  // WM_GETTEXT returns the count copied without the terminator, into at most 256 units. The tab
  // texts come from TCM_GETITEMW. Comparing Units() strings makes a failure list the units.
  void ExpectTexts(const Texts& want) const {
    const struct {
      const char* what;
      HWND hwnd;
      const std::wstring& text;
    } rows[] = {{"caption", hwnd_, want.caption},
                {"label", Control(kWideLabel), want.label},
                {"button", Control(kWideButton), want.button},
                {"check box", Control(kWideCheck), want.check},
                {"edit box", Control(kWideEdit), want.edit}};
    for (const auto& row : rows) {
      wchar_t text[256] = {};
      const LRESULT n = SendMessageW(row.hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
      EXPECT_EQ(Units(std::wstring(text, n > 0 ? n : 0)), Units(row.text)) << row.what;
    }
    for (int i = 0; i < 2; ++i) {
      wchar_t text[256] = {};
      TCITEMW item = {};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 256;
      SendMessageW(Control(kWideTab), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
      EXPECT_EQ(Units(text), Units(want.tabs[i])) << "tab " << i;
    }
  }

 private:
  HWND hwnd_ = nullptr;
};

// The texts the engine draws itself: button and check box captions, tabs.
void ExpectDrawn(const std::vector<std::wstring>& drawn, const Texts& want) {
  // Caption, label and edit box are left out. Each wanted text must appear whole, as one recorded
  // string, at least once, and a failure lists everything recorded.
  std::string seen;
  for (const std::wstring& t : drawn) seen += "[" + Units(t) + "] ";
  for (const std::wstring* text : {&want.button, &want.check, &want.tabs[0], &want.tabs[1]}) {
    bool found = false;
    for (const std::wstring& t : drawn) found = found || t == *text;
    EXPECT_TRUE(found) << "not drawn: " << Units(*text) << "\ndrawn: " << seen;
  }
}

TEST(SkinWideTest, RunsUnderTheSystemCodePageAskedFor) {
  // Fails at once when the variable is missing, since the other tests mean something only under a
  // known code page.
  const char* want = std::getenv("SKIN_CODE_PAGE");
  ASSERT_TRUE(want && *want) << "SKIN_CODE_PAGE is not set";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(want)));
}

TEST(SkinWideTest, TextsOutsideTheCodePagePassThroughWhole) {
  // If the code page could hold these texts, passing them through ANSI would lose nothing and the
  // test would prove nothing.
  ASSERT_FALSE(FitsSystemCodePage(kHangul));
  ASSERT_FALSE(FitsSystemCodePage(kEmoji));
  WideTemp dir;
  Engine engine(dir.path());
  ASSERT_NE(engine.module(), nullptr);
  ASSERT_TRUE(WriteBytes(dir.path() + L"\\skin.she", LoudSkin().Bytes()));

  const Texts first = TextsNumbered(L"1"), second = TextsNumbered(L"2");
  // One frame exists before the skin attaches and one is made after it, so both ways the engine
  // takes a window are covered.
  WideFrame before(0, first);
  ASSERT_EQ(engine.AttachWide((dir.path() + L"\\skin.she").c_str()), 1);
  WideFrame after(440, first);  // seen by the engine's creation hook
  // Installed after the frames first paint, so that painting is not recorded. Declared after
  // engine, it is destroyed first and restores the slot before the engine unloads.
  DrawRecorder recorder(engine.module());
  ASSERT_TRUE(recorder.active());

  for (WideFrame* frame : {&before, &after}) {
    SCOPED_TRACE(frame == &before ? "made before attaching" : "made after attaching");
    EXPECT_EQ(Hex(StaticBrushColour(frame->hwnd(), frame->Control(kWideLabel))),
              Hex(LoudSkin().Get(kWindowBackground)))
        << "the skin is not on this window";
    frame->ExpectTexts(first);
    // Cleared before each redraw, so only texts from that redraw count.
    g_drawn.clear();
    Redraw(frame->hwnd());
    ExpectDrawn(g_drawn, first);

    frame->SetTexts(second);
    frame->ExpectTexts(second);
    g_drawn.clear();
    Redraw(frame->hwnd());
    ExpectDrawn(g_drawn, second);
  }
}

// Where each entry finds its skin: the wide one anywhere, the ANSI one where
// the system code page can spell the path.
TEST(SkinWideTest, EachEntryFindsItsSkin) {
  // A folder name of the system code page beyond ASCII: Chinese under 936,
  // a Latin accent under 1252.
  std::wstring ansiName;
  // Takes the first name that the code page holds exactly, trying the Chinese one before the
  // accented one.
  for (const std::wstring& name : {kChinese, std::wstring(L"Th\x00E8me")})
    if (ansiName.empty() && FitsSystemCodePage(name)) ansiName = name;
  ASSERT_FALSE(ansiName.empty()) << "no folder name for the ANSI entry under code page " << GetACP();

  enum class Entry { Wide, Ansi };
  const struct {
    const char* label;
    Entry entry;
    std::wstring folder;
    bool skinThere;
    bool attaches;
  } rows[] = {
      {"wide entry, a folder of Chinese, Hangul and an emoji", Entry::Wide,
       kChinese + L" " + kHangul + L" " + kEmoji, true, true},
      {"wide entry, the same folder without a skin", Entry::Wide, kChinese + L" " + kHangul + L" " + kEmoji, false,
       false},
      {"wide entry, an ASCII folder", Entry::Wide, L"plain", true, true},
      {"ANSI entry, a folder of the system code page", Entry::Ansi, ansiName, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    WideTemp dir;
    const std::wstring folder = dir.path() + L"\\" + row.folder;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring skinPath = folder + L"\\skin.she";
    if (row.skinThere) {
      ASSERT_TRUE(WriteBytes(skinPath, LoudSkin().Bytes()));
    }
    Engine engine(dir.path());
    ASSERT_NE(engine.module(), nullptr);

    // The ANSI entry gets the path converted to the code page; this is exact only because the
    // folder name was chosen to fit.
    const int attached = row.entry == Entry::Wide ? engine.AttachWide(skinPath.c_str())
                                                  : engine.AttachAnsi(Narrow(skinPath).c_str());
    EXPECT_EQ(attached, row.attaches ? 1 : 0);
    WideFrame frame(0, TextsNumbered(L""));
    // The label's brush equals the skin's window background exactly when the skin attached.
    const COLORREF label = StaticBrushColour(frame.hwnd(), frame.Control(kWideLabel));
    EXPECT_EQ(label == LoudSkin().Get(kWindowBackground), row.attaches) << Hex(label);
  }

  WideTemp dir;
  Engine engine(dir.path());
  // Both entries refuse a null path with 0.
  EXPECT_EQ(engine.AttachWide(nullptr), 0);
  EXPECT_EQ(engine.AttachAnsi(nullptr), 0);
}

// The engine takes no ANSI function that carries text: each A import with a
// W twin is one.
TEST(SkinWideTest, EngineImportsNoAnsiTextFunction) {
  WideTemp dir;
  Engine engine(dir.path());
  ASSERT_NE(engine.module(), nullptr);
  // The toolchain's start-up code (libgcc's frame registration), linked into
  // every DLL, looks up its unwinder with these by an ASCII name.
  const char* const kToolchain[] = {"GetModuleHandleA", "LoadLibraryA"};
  std::string found;
  // A name ending in A counts when its DLL also exports the W twin. GetModuleHandleA(dll) finds
  // that DLL because the engine's imports are already loaded.
  ForEachImport(engine.module(), [&](const char* dll, const char* name, ULONG_PTR*) {
    const std::string a = name;
    if (a.empty() || a.back() != 'A') return;
    for (const char* t : kToolchain)
      if (a == t) return;
    const std::string w = a.substr(0, a.size() - 1) + "W";
    if (GetProcAddress(GetModuleHandleA(dll), w.c_str())) found += a + " ";
  });
  EXPECT_EQ(found, "");
}

}  // namespace
