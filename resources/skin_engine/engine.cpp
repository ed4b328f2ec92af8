// SkinH_EL.dll: attaching a skin to the calling thread's windows.
//
// Every window of the thread, present or created later (a WH_CBT hook sees
// each creation), is subclassed. The subclass lets the original procedure
// answer WM_CTLCOLOR* first and replaces only the default answers, so a
// window that colours its own controls keeps those colours. Class
// backgrounds left at the system face colour are pointed at the skin's
// brush, which keeps any WM_ERASEBKGND handling of the window's own. Push
// buttons, check boxes and tab controls are drawn flat by paint.cpp; the
// subclass procedure is subclass.cpp's.
//
// Texts pass through whole, whatever the system code page: the hook and
// every call that carries text are the wide ones, and the subclass is
// comctl32's, whose DefSubclassProc hands each message on in the form it
// came in (a wide window stays wide; no ANSI procedure joins its chain).
//
// Unloading the library (FreeLibrary) undoes all of it, so that no window
// is left with a procedure in unmapped code.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "engine.h"
#include "heap.h"
#include "owners.h"

namespace engine {
namespace {

struct SkinnedWindow {
  HWND hwnd;
  WindowState* state;
};

struct PatchedClass {
  ATOM atom;
  ULONG_PTR original;
};

struct Attachment {
  DWORD thread = 0;
  HHOOK hook = nullptr;
  skin::Values values;
  HBRUSH windowBrush = nullptr;
  HBRUSH editBrush = nullptr;
  List<SkinnedWindow> windows;
  List<PatchedClass> classes;
};

Attachment* g_attached = nullptr;

// Classes that never show skin colours, or must not see our procedure.
bool Ignored(const wchar_t* cls) {
  static const wchar_t* const kIgnored[] = {L"IME", L"MSCTFIME UI", L"tooltips_class32", L"#32768",
                                            L"OleMainThreadWndClass", L"ComboLBox"};
  for (const wchar_t* name : kIgnored)
    if (lstrcmpiW(cls, name) == 0) return true;
  return false;
}

Kind KindOf(const wchar_t* cls) {
  struct Entry {
    const wchar_t* name;
    Kind kind;
  };
  static const Entry kKinds[] = {{L"#32770", Kind::Dialog},          {L"Button", Kind::Button},
                                 {L"Edit", Kind::Edit},              {L"Static", Kind::Static},
                                 {L"SysTabControl32", Kind::Tab},    {L"SysTreeView32", Kind::Tree}};
  for (const Entry& e : kKinds)
    if (lstrcmpiW(cls, e.name) == 0) return e.kind;
  return Kind::Other;
}

bool IsFaceBrush(ULONG_PTR brush, bool topLevel) {
  const auto is = [brush](int index) {
    return brush == static_cast<ULONG_PTR>(index) + 1 ||
           brush == reinterpret_cast<ULONG_PTR>(GetSysColorBrush(index));
  };
  // A white class background on a child is usually a content area, not a face.
  return is(COLOR_BTNFACE) || (topLevel && is(COLOR_WINDOW));
}

void PatchClassBackground(HWND hwnd) {
  const ATOM atom = static_cast<ATOM>(GetClassWord(hwnd, GCW_ATOM));
  for (const PatchedClass& c : g_attached->classes)
    if (c.atom == atom) return;
  const ULONG_PTR brush = GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND);
  const bool topLevel = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0;
  if (!IsFaceBrush(brush, topLevel)) return;
  if (g_attached->classes.Add({atom, brush}))
    SetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(g_attached->windowBrush));
}

void Adopt(HWND hwnd, bool created) {
  if (GetWindowSubclass(hwnd, SubclassProc, kSubclassId, nullptr)) return;
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, ARRAYSIZE(cls));
  if (Ignored(cls)) return;
  WindowState* state = Make<WindowState>();
  if (!state) return;
  state->kind = KindOf(cls);
  if (!g_attached->windows.Add({hwnd, state})) {
    Destroy(state);
    return;
  }
  if (!SetWindowSubclass(hwnd, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
    g_attached->windows.RemoveAt(g_attached->windows.Size() - 1);
    Destroy(state);
    return;
  }
  if (state->kind == Kind::Other) PatchClassBackground(hwnd);
  // A tree view being created is not ready for messages yet: see WM_CREATE.
  if (state->kind == Kind::Tree && !created) ColourTree(hwnd);
}

LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && g_attached) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lp);
    if (create->lpcs->hwndParent != HWND_MESSAGE) Adopt(reinterpret_cast<HWND>(wp), true);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

BOOL CALLBACK AdoptChild(HWND child, LPARAM thread) {
  if (GetWindowThreadProcessId(child, nullptr) == static_cast<DWORD>(thread)) Adopt(child, false);
  return TRUE;
}

BOOL CALLBACK AdoptTopLevel(HWND top, LPARAM thread) {
  Adopt(top, false);
  EnumChildWindows(top, AdoptChild, thread);  // all descendants
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

bool ReadSkin(const wchar_t* path, skin::Values& out) {
  const FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size = {};
  const bool sized = GetFileSizeEx(file.Get(), &size) &&
                     size.QuadPart >= static_cast<LONGLONG>(skin::kMinFileSize) &&
                     size.QuadPart <= static_cast<LONGLONG>(skin::kMaxFileSize);
  const DWORD length = sized ? static_cast<DWORD>(size.QuadPart) : 0;
  const HeapBlock data(sized ? HeapAlloc(GetProcessHeap(), 0, length) : nullptr);
  DWORD got = 0;
  const bool read = data.Get() && ReadFile(file.Get(), data.Get(), length, &got, nullptr) && got == length;
  return read && skin::Parse(static_cast<const unsigned char*>(data.Get()), length, out);
}

void Detach() {
  Attachment* a = g_attached;
  if (!a) return;
  UnhookWindowsHookEx(a->hook);
  bool brushInUse = false;
  for (const PatchedClass& c : a->classes) {
    HWND owner = nullptr;
    for (const SkinnedWindow& w : a->windows)
      if (GetClassWord(w.hwnd, GCW_ATOM) == c.atom) owner = w.hwnd;
    if (owner)
      SetClassLongPtrW(owner, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(c.original));
    else
      brushInUse = true;  // no window left to reach the class through
  }
  List<HWND> tops;
  for (const SkinnedWindow& w : a->windows) {
    HWND hwnd = w.hwnd;
    if (w.state->kind == Kind::Tree &&
        static_cast<COLORREF>(SendMessageW(hwnd, TVM_GETBKCOLOR, 0, 0)) == a->values.editBackground) {
      SendMessageW(hwnd, TVM_SETBKCOLOR, 0, -1);
      SendMessageW(hwnd, TVM_SETTEXTCOLOR, 0, -1);
    }
    RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
    Destroy(w.state);
    // A top window the list has no room for is only not redrawn.
    if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) (void)tops.Add(hwnd);
  }
  g_attached = nullptr;
  for (HWND top : tops)
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (!brushInUse) DeleteObject(a->windowBrush);
  DeleteObject(a->editBrush);
  Destroy(a);
}

int Attach(const wchar_t* skinPath) {
  if (!skinPath || g_attached) return 0;
  skin::Values values;
  if (!ReadSkin(skinPath, values)) return 0;

  Attachment* a = Make<Attachment>();
  if (!a) return 0;
  a->thread = GetCurrentThreadId();
  a->values = values;
  a->windowBrush = CreateSolidBrush(values.windowBackground);
  a->editBrush = CreateSolidBrush(values.editBackground);
  a->hook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, a->thread);
  if (!a->hook || !a->windowBrush || !a->editBrush) {
    if (a->hook) UnhookWindowsHookEx(a->hook);
    if (a->windowBrush) DeleteObject(a->windowBrush);
    if (a->editBrush) DeleteObject(a->editBrush);
    Destroy(a);
    return 0;
  }
  g_attached = a;
  EnumThreadWindows(a->thread, AdoptTopLevel, static_cast<LPARAM>(a->thread));
  return 1;
}

}  // namespace

bool Attached() { return g_attached != nullptr; }
const skin::Values& Skin() { return g_attached->values; }
HBRUSH WindowBrush() { return g_attached->windowBrush; }
HBRUSH EditBrush() { return g_attached->editBrush; }

void ColourTree(HWND tree) {
  if (SendMessageW(tree, TVM_GETBKCOLOR, 0, 0) != -1) return;
  SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(g_attached->values.editBackground));
  SendMessageW(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(g_attached->values.editText));
}

void Forget(HWND hwnd) {
  List<SkinnedWindow>& list = g_attached->windows;
  for (size_t i = 0; i < list.Size(); ++i) {
    if (list[i].hwnd != hwnd) continue;
    RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
    Destroy(list[i].state);
    list.RemoveAt(i);
    return;
  }
}

int DpiOf(HWND hwnd) {
  // Found at run time: Windows 7 has no GetDpiForWindow.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow) {
    const UINT d = getDpiForWindow(hwnd);
    if (d) return static_cast<int>(d);
  }
  const WindowDc screen(nullptr);
  const int d = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return d > 0 ? d : 96;
}

}  // namespace engine

// The entry points. `skinPath` names a skin file (FORMAT.md); the second
// text is accepted for the caller's sake and not used. Each returns 1 when
// the skin was attached; 0 when the file is not a skin, the thread could not
// be hooked, or a skin is already attached (it stays as it is).
extern "C" int __stdcall SkinH_AttachExW(const wchar_t* skinPath, const wchar_t* /*reserved*/) {
  return engine::Attach(skinPath);
}

// The path in the system code page, as the ANSI file functions take it.
extern "C" int __stdcall SkinH_AttachEx(const char* skinPath, const char* /*reserved*/) {
  if (!skinPath) return 0;
  const int length = MultiByteToWideChar(CP_ACP, 0, skinPath, -1, nullptr, 0);
  if (length <= 0) return 0;
  const engine::HeapBlock wide(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(length) * sizeof(wchar_t)));
  auto* path = static_cast<wchar_t*>(wide.Get());
  if (!path || MultiByteToWideChar(CP_ACP, 0, skinPath, -1, path, length) != length) return 0;
  return engine::Attach(path);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // At process exit (reserved != NULL) the windows go with the process.
  if (reason == DLL_PROCESS_DETACH && !reserved) engine::Detach();
  return TRUE;
}
