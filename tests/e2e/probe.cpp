// A small Windows tool with which end-to-end tests look at the real program
// from outside its process, as another program on the same desktop would.
// Usage: probe VERB [ARGS...]; the verbs and what they print are listed in
// kVerbs below (and printed when no known verb is given). Arguments are
// taken from the wide command line and texts read with the wide messages;
// both are UTF-8 here and printed so, one item a line.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/form.h"

namespace {

// Converts UTF-8 to UTF-16 in one call. Each UTF-8 byte yields at most one UTF-16 unit, so
// utf8.size() units always give enough room, and the result is then cut to the count the call
// returns. A failing call returns 0 and leaves an empty string. Example: the 3 bytes of a
// three-byte character need room for 3 units and keep 1.
std::wstring W(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  std::wstring out(utf8.size(), L'\0');
  out.resize(static_cast<size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), static_cast<int>(out.size()))));
  return out;
}

// Converts UTF-16 to UTF-8 in two passes: the first call, with no buffer, returns the byte count,
// and the second fills a string of exactly that size. Example: the one unit of a three-byte
// character gives n = 3.
std::string U(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// A title "#HEX" names one window by its handle: two copies of the program
// show the same title.
HWND FindTitled(const char* title) {
  // A leading '#' followed by at least one more character is read as a base-16 handle and returned
  // as is, without checking that any window has it. strtoul stops at the first non-hex character,
  // so "#1f x" gives 0x1f. Any other text, including a lone "#", is looked up as an exact
  // top-level window title.
  if (title[0] == '#' && title[1] != '\0')
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(title + 1, nullptr, 16)));
  return FindWindowW(nullptr, W(title).c_str());
}

// Filled by CollectTitled during one EnumWindows pass: the title to match, and every visible
// top-level window that carries it, in enumeration order.
struct Titled {
  std::wstring title;
  std::vector<HWND> list;
};

// Reads at most 255 characters of each title, so a longer title never matches. Hidden windows are
// left out, and the callback always returns TRUE so that every top-level window is visited.
BOOL CALLBACK CollectTitled(HWND w, LPARAM p) {
  auto* t = reinterpret_cast<Titled*>(p);
  wchar_t buffer[256] = {};
  GetWindowTextW(w, buffer, 256);
  if (t->title == buffer && IsWindowVisible(w)) t->list.push_back(w);
  return TRUE;
}

std::string Quote(const char* a) {
  std::string s = "\"";
  s += a;
  s += "\"";
  return s;
}

std::string CommandLineFor(const std::vector<char*>& args, size_t first) {
  // Only the executable is quoted. Later arguments are appended after single spaces exactly as
  // given, so an argument that holds spaces reaches the child as several.
  std::string line = Quote(args[first]);
  for (size_t i = first + 1; i < args.size(); ++i) line += " " + std::string(args[i]);
  return line;
}

bool Start(const std::vector<char*>& args, size_t first, PROCESS_INFORMATION* pi) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  // CreateProcessW may write into its command-line argument, so the line is kept in a writable
  // local string. The executable is also passed on its own, so Windows does not search the path
  // for it.
  std::wstring line = W(CommandLineFor(args, first));
  return CreateProcessW(W(args[first]).c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, pi) !=
         FALSE;
}

// The window once it is visible and its thread takes messages again: what
// runs after its first paint is done then, as it is before a user's first
// click is handled.
HWND WaitWindow(const char* title, DWORD ms) {
  // Polls every 50 ms. Unsigned subtraction of tick counts stays correct across a wrap of
  // GetTickCount.
  const DWORD start = GetTickCount();
  for (;;) {
    HWND w = FindTitled(title);
    if (w && IsWindowVisible(w)) {
      DWORD_PTR ignored = 0;
      // WM_NULL does nothing, but the send only returns once the window's thread has handled it or
      // ms has passed again, so a caller can wait up to twice ms in all. The result is ignored:
      // the window is returned either way.
      SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, ms, &ignored);
      return w;
    }
    // On timeout the last lookup is returned, which may be a hidden window rather than null;
    // WaitWindowVerb then prints it as hidden.
    if (GetTickCount() - start > ms) return w;
    Sleep(50);
  }
}

// State for FindChild: the class to match, the zero-based index of the wanted match, a running
// count of matches so far, and the window found.
struct Found {
  const char* cls;
  int wanted;
  int seen;
  HWND hwnd;
};

BOOL CALLBACK FindChild(HWND w, LPARAM p) {
  Found* f = reinterpret_cast<Found*>(p);
  char cls[64];
  GetClassNameA(w, cls, sizeof(cls));
  // The count advances only on a class match, compared case-insensitively on at most 63
  // characters. Example: wanted 1 skips the first match (seen 0) and stops at the second (seen 1),
  // returning FALSE to end the enumeration.
  if (_stricmp(cls, f->cls) == 0 && f->seen++ == f->wanted) {
    f->hwnd = w;
    return FALSE;
  }
  return TRUE;
}

struct ById {
  int id;
  HWND found;
};

// Stops at the first descendant, in enumeration order, whose control id equals b->id; a later
// control with the same id is never reached.
BOOL CALLBACK FindById(HWND c, LPARAM p) {
  auto* b = reinterpret_cast<ById*>(p);
  if (GetDlgCtrlID(c) == b->id) {
    b->found = c;
    return FALSE;
  }
  return TRUE;
}

struct Boxes {
  std::vector<HWND> list;
};

// Collects every visible top-level dialog-class window that has no direct tree-view child;
// FindWindowExA looks only at direct children. It always returns TRUE, so all boxes shown at once
// are gathered.
BOOL CALLBACK FindBox(HWND w, LPARAM p) {
  char cls[64];
  GetClassNameA(w, cls, sizeof(cls));
  // The folder browser is a dialog too, but no message box.
  if (std::strcmp(cls, "#32770") == 0 && IsWindowVisible(w) && !FindWindowExA(w, nullptr, WC_TREEVIEWA, nullptr))
    reinterpret_cast<Boxes*>(p)->list.push_back(w);
  return TRUE;
}

std::string TextOf(HWND w) {
  wchar_t buffer[4096] = {};
  // The system copies WM_GETTEXT's buffer between processes, so a local buffer works here. The
  // send has a 2 s limit and is aborted if the owning thread hangs; in either case the zeroed
  // buffer gives an empty string. Texts longer than 4095 characters come back cut, because the
  // count includes the terminator.
  SendMessageTimeoutW(w, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
  return U(buffer);
}

// One line per item: line breaks and backslashes as C escapes.
std::string Escaped(const std::string& t) {
  // Example: the three characters a, CR, LF come out as the five characters a\r\n. A single
  // backslash becomes two, so the escapes stay unambiguous.
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// Exit code 2 when the file has no version resource or no translation table. Otherwise 0, even
// when the fixed block or some string keys are missing; those are simply not printed.
int Version(const char* exe) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(W(exe).c_str(), &ignored);
  if (!size) return 2;
  std::vector<char> data(size);
  if (!GetFileVersionInfoW(W(exe).c_str(), 0, size, data.data())) return 2;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) && fixed) {
    // Each 32-bit half holds two 16-bit parts, high word first: dwFileVersionMS 0x00020003 with LS
    // 0x00040005 prints as 2.3.4.5.
    std::printf("FileVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    std::printf("ProductVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
  }
  // Only the first language and code page pair of the translation table is used. The string block
  // path is built from it in lowercase hex, four digits each.
  struct { WORD language, codepage; }* translation = nullptr;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &len) ||
      !translation)
    return 2;
  char block[64];
  // Example: language 0x1234 with code page 0xabcd gives "\StringFileInfo\1234abcd\", to which
  // each key name is appended.
  std::snprintf(block, sizeof(block), "\\StringFileInfo\\%04x%04x\\", translation->language, translation->codepage);
  for (const char* key : {"FileDescription", "ProductName", "CompanyName", "Comments"}) {
    wchar_t* value = nullptr;
    std::wstring query = W(std::string(block) + key);
    if (VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &len) && value)
      std::printf("%s=%s\n", key, U(value).c_str());
  }
  return 0;
}

BOOL CALLBACK ListWindow(HWND w, LPARAM) {
  // Hidden top-level windows are skipped. Each line gives class, title and window rectangle in
  // screen pixels as left, top, width, height.
  if (!IsWindowVisible(w)) return TRUE;
  char cls[128] = {};
  GetClassNameA(w, cls, sizeof(cls));
  RECT r;
  GetWindowRect(w, &r);
  std::printf("%s|%s|%ld %ld %ld %ld\n", cls, TextOf(w).c_str(), r.left, r.top, r.right - r.left,
              r.bottom - r.top);
  return TRUE;
}

struct BrowserFind {
  HWND dialog;
  HWND tree;
};

// Takes the first visible top-level dialog-class window that has a direct tree-view child, records
// it and its tree, and returns FALSE to stop. Other windows leave the record untouched.
BOOL CALLBACK FindBrowser(HWND w, LPARAM p) {
  char cls[64];
  GetClassNameA(w, cls, sizeof(cls));
  if (std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(w)) return TRUE;
  HWND tree = FindWindowExA(w, nullptr, WC_TREEVIEWA, nullptr);
  if (!tree) return TRUE;
  auto* f = reinterpret_cast<BrowserFind*>(p);
  f->dialog = w;
  f->tree = tree;
  return FALSE;
}

// Enumerates again every 50 ms until a browser shows or ms passes. On timeout both fields stay
// null, which callers test.
BrowserFind WaitBrowser(DWORD ms) {
  const DWORD start = GetTickCount();
  BrowserFind f{nullptr, nullptr};
  for (;;) {
    EnumWindows(FindBrowser, reinterpret_cast<LPARAM>(&f));
    if (f.dialog || GetTickCount() - start > ms) return f;
    Sleep(50);
  }
}

// Prints every descendant, hidden or not, but reads text only from visible ones, so a hidden
// control's line ends right after the bar. Rectangles are in screen pixels.
BOOL CALLBACK ListChild(HWND c, LPARAM) {
  char cls[64] = {};
  GetClassNameA(c, cls, sizeof(cls));
  RECT r;
  GetWindowRect(c, &r);
  std::printf("control %d %s %ld %ld %ld %ld|%s\n", GetDlgCtrlID(c), cls, r.left, r.top, r.right - r.left,
              r.bottom - r.top, IsWindowVisible(c) ? TextOf(c).c_str() : "");
  return TRUE;
}

// Tree-view messages that carry pointers need memory in the tree's own
// process: Windows does not marshal them between processes.
class RemoteBuffer {
 public:
  // Allocates kSize bytes in the process that owns w. If opening the process or allocating fails,
  // ok() is false, and callers test it before using the buffer. at() gives an address valid only
  // inside that other process, to be passed in messages and never dereferenced here.
  explicit RemoteBuffer(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) base_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE));
  }
  // Frees the whole region (size 0 with MEM_RELEASE) before closing the handle that the free
  // needs.
  ~RemoteBuffer() {
    if (base_) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  // Copying is deleted because two copies would free the same region and close the same handle
  // twice.
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  bool ok() const { return base_ != nullptr; }
  char* at(size_t offset) const { return base_ + offset; }
  bool Write(size_t offset, const void* data, size_t n) {
    return WriteProcessMemory(process_, base_ + offset, data, n, nullptr) != FALSE;
  }
  bool Read(size_t offset, void* data, size_t n) {
    return ReadProcessMemory(process_, base_ + offset, data, n, nullptr) != FALSE;
  }
  static constexpr size_t kSize = 4096;

 private:
  HANDLE process_ = nullptr;
  char* base_ = nullptr;
};

// Lays out one request in the remote buffer: the TVITEMW at offset 0, and its text at offset 512,
// where pszText points. The struct is written in this process's layout, so the probe and the
// tree's process must share one pointer size.
std::string ItemText(HWND tree, RemoteBuffer& remote, HTREEITEM item) {
  constexpr size_t kText = 512;
  TVITEMW tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = reinterpret_cast<wchar_t*>(remote.at(kText));
  tv.cchTextMax = 260;
  wchar_t text[261] = {};
  // A zeroed text is written first, so a request that fills nothing reads back as empty; a failed
  // write also gives an empty string. The text area spans 522 bytes from offset 512, inside the
  // 4096-byte buffer.
  if (!remote.Write(0, &tv, sizeof(tv)) || !remote.Write(kText, text, sizeof(text))) return std::string();
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.at(0)));
  // Only 260 characters are read back, so text[260] stays zero and the string is always
  // terminated. A failed read leaves the zeroed text.
  remote.Read(kText, text, 260 * sizeof(wchar_t));
  return U(text);
}

HTREEITEM Child(HWND tree, HTREEITEM item) {
  // TVM_GETNEXTITEM carries no pointer, so it needs no remote memory. A null result ends a walk
  // over children or siblings.
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM Next(HWND tree, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

void Expand(HWND tree, HTREEITEM item) {
  // Expanding lets a tree that adds children on demand fill them in before Child looks for them.
  // An item that is already expanded stays as it is.
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

bool IsDriveItem(const std::string& text, const std::string& drive) {
  // A label matches when it equals the drive case-insensitively, or when it contains the drive in
  // parentheses, which is compared case-sensitively. For drive "D:", both "d:" and "Data (D:)"
  // match; "Data (d:)" does not.
  return lstrcmpiW(W(text).c_str(), W(drive).c_str()) == 0 || text.find("(" + drive + ")") != std::string::npos;
}

// The drive sits a few levels below the desktop (desktop, computer, drive):
// search breadth first, so that no folder is expanded deeper than needed.
HTREEITEM FindDrive(HWND tree, RemoteBuffer& remote, HTREEITEM root, const std::string& drive) {
  // Level 0 is the root and all its siblings. Each pass tests a level's items, then expands each
  // of them and tests their children as they are listed, so a match one level down returns before
  // the next level is built. The four passes reach items four levels below the top, and each text
  // test is one TVM_GETITEMW round trip through the remote buffer.
  std::vector<HTREEITEM> level;
  for (HTREEITEM i = root; i; i = Next(tree, i)) level.push_back(i);
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    for (HTREEITEM i : level)
      if (IsDriveItem(ItemText(tree, remote, i), drive)) return i;
    std::vector<HTREEITEM> below;
    for (HTREEITEM i : level) {
      Expand(tree, i);
      for (HTREEITEM c = Child(tree, i); c; c = Next(tree, c)) {
        if (IsDriveItem(ItemText(tree, remote, c), drive)) return c;
        below.push_back(c);
      }
    }
    level.swap(below);
  }
  return nullptr;
}

int TreeItem(const std::string& path) {
  // Exit code 1 when no folder browser shows within 10 s, when a component is not found, or when
  // the item has no rectangle. Exit code 2 when memory in the tree's process cannot be used.
  BrowserFind b = WaitBrowser(10000);
  if (!b.tree) return 1;
  RemoteBuffer remote(b.tree);
  if (!remote.ok()) return 2;
  std::vector<std::string> parts;
  // Splits on backslashes and drops empty parts: "D:\data\\x\" gives "D:", "data" and "x". Only
  // the first part goes to FindDrive; an empty or all-backslash path returns 1.
  size_t start = 0;
  for (;;) {
    const size_t at = path.find('\\', start);
    const std::string part = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!part.empty()) parts.push_back(part);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (parts.empty()) return 1;
  HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(b.tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  HTREEITEM item = FindDrive(b.tree, remote, root, parts[0]);
  // Each further part must equal a child's label case-insensitively, and the first child that does
  // is taken. A miss makes item null and ends the loop.
  for (size_t i = 1; item && i < parts.size(); ++i) {
    Expand(b.tree, item);
    HTREEITEM c = Child(b.tree, item);
    while (c && lstrcmpiW(W(ItemText(b.tree, remote, c)).c_str(), W(parts[i]).c_str()) != 0) c = Next(b.tree, c);
    item = c;
  }
  if (!item) return 1;
  // Scrolls the item into view, so the rectangle measured next lies inside the tree's visible
  // area.
  SendMessageA(b.tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  // TVM_GETITEMRECT takes the item in the first bytes of the rectangle.
  RECT r{};
  if (!remote.Write(0, &r, sizeof(r)) || !remote.Write(0, &item, sizeof(item))) return 2;
  // wParam TRUE asks for the rectangle of the label text only, in the tree's client coordinates. A
  // zero result means the item is not visible.
  if (!SendMessageA(b.tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote.at(0)))) return 1;
  remote.Read(0, &r, sizeof(r));
  // Two points convert the rectangle's corners from tree client coordinates to screen pixels.
  MapWindowPoints(b.tree, nullptr, reinterpret_cast<POINT*>(&r), 2);
  std::printf("item %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

HWND ChildById(HWND w, int id) {
  ById by{id, nullptr};
  EnumChildWindows(w, FindById, reinterpret_cast<LPARAM>(&by));
  return by.found;
}

// Waits for the process and prints its full 32-bit exit code.
int WaitAndReport(const PROCESS_INFORMATION& pi) {
  // Waits with no limit. The child's exit code is only printed: the verb itself returns 0 once the
  // process has ended.
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  std::printf("exit 0x%08lX\n", code);
  return 0;
}


// ------------------------------------------------------------------ verbs
// Each takes the arguments after the verb; the table checks their number.

using Args = std::vector<char*>;

// atoi gives 0 for text that is not a number. Through Ms, a negative number wraps to a huge DWORD,
// so "-1" waits about 49 days.
int Int(const char* text) { return std::atoi(text); }
DWORD Ms(const char* text) { return static_cast<DWORD>(std::atoi(text)); }

// Exit code 3, with the Windows error number printed, when the process cannot start.
int RunVerb(const Args& a) {
  PROCESS_INFORMATION pi{};
  if (!Start(a, 0, &pi)) {
    std::printf("cannot start: %lu\n", GetLastError());
    return 3;
  }
  return WaitAndReport(pi);
}

// Returns without waiting, so the child keeps running after the probe ends.
int StartVerb(const Args& a) {
  PROCESS_INFORMATION pi{};
  if (!Start(a, 0, &pi)) return 3;
  std::printf("pid %lu\n", pi.dwProcessId);
  return 0;
}

// "LABEL left top width height visible|hidden" of a window on the screen.
void PrintPlace(const char* label, HWND w) {
  // The rectangle is in screen pixels, as left, top, width, height.
  RECT r;
  GetWindowRect(w, &r);
  std::printf("%s %ld %ld %ld %ld %s\n", label, r.left, r.top, r.right - r.left, r.bottom - r.top,
              IsWindowVisible(w) ? "visible" : "hidden");
}

int WaitWindowVerb(const Args& a) {
  // Exit code 1 only when no window is found at all. A window still hidden at the time limit is
  // printed with "hidden".
  HWND w = WaitWindow(a[0], Ms(a[1]));
  if (!w) return 1;
  PrintPlace("window", w);
  return 0;
}

int CloseVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 1;
  // Posted, not sent: the verb returns before the window handles the close.
  PostMessageA(w, WM_CLOSE, 0, 0);
  return 0;
}

int VersionVerb(const Args& a) { return Version(a[0]); }

int HandlesVerb(const Args& a) {
  // Matching is exact and covers only visible top-level windows; exit code 1 when none matches.
  // The "#%lx" form printed here is the one FindTitled reads back.
  Titled t{W(a[0]), {}};
  EnumWindows(CollectTitled, reinterpret_cast<LPARAM>(&t));
  for (HWND w : t.list) std::printf("#%lx\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(w)));
  return t.list.empty() ? 1 : 0;
}

int MessagesVerb(const Args& a) {
  const DWORD ms = Ms(a[0]);
  // "keep" is looked at only when present, since the table guarantees just one argument.
  const bool keep = a.size() >= 2 && std::strcmp(a[1], "keep") == 0;
  const DWORD start = GetTickCount();
  Boxes boxes;
  // Waits until at least one box shows or ms passes, enumerating every 50 ms. All boxes found by
  // that enumeration are reported together.
  while (boxes.list.empty() && GetTickCount() - start <= ms) {
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&boxes));
    if (boxes.list.empty()) Sleep(50);
  }
  for (HWND box : boxes.list) {
    std::printf("title=%s\n", TextOf(box).c_str());
    // The child with id 0xFFFF is read as the box's text and the child with id 0x440 as its icon.
    // Either may be missing, which gives an empty text or an all-zero rectangle.
    HWND text = GetDlgItem(box, 0xFFFF);
    std::printf("text=%s\n", Escaped(text ? TextOf(text) : std::string()).c_str());
    HWND icon = GetDlgItem(box, 0x440);
    RECT r{};
    if (icon && IsWindowVisible(icon)) GetWindowRect(icon, &r);
    std::printf("icon=%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    // Presses OK by posting the WM_COMMAND the button would send, without waiting for the box to
    // close.
    if (!keep) PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  return boxes.list.empty() ? 1 : 0;
}

int TextVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 1;
  // a[1] is the class name and a[2] the zero-based index among descendants of that class, in
  // enumeration order.
  Found f{a[1], Int(a[2]), 0, nullptr};
  EnumChildWindows(w, FindChild, reinterpret_cast<LPARAM>(&f));
  if (!f.hwnd) return 1;
  std::printf("%s\n", TextOf(f.hwnd).c_str());
  return 0;
}

int TimeStartVerb(const Args& a) {
  LARGE_INTEGER freq, t0, t1;
  QueryPerformanceFrequency(&freq);
  // The clock starts before CreateProcessW, so the time includes starting the process.
  QueryPerformanceCounter(&t0);
  PROCESS_INFORMATION pi{};
  if (!Start(a, 1, &pi)) return 3;
  HWND w = nullptr;
  // Polls every millisecond until a window with the title is visible. Exit code 4 when the process
  // ends first, so a crash at start does not hang the verb.
  while (!(w = FindTitled(a[0])) || !IsWindowVisible(w)) {
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) return 4;
    Sleep(1);
  }
  QueryPerformanceCounter(&t1);
  std::printf("ms %.1f\n", (t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart);
  PostMessageA(w, WM_CLOSE, 0, 0);
  // Waits up to 10 s for the program to exit after its window is closed, and ignores whether it
  // did.
  WaitForSingleObject(pi.hProcess, 10000);
  return 0;
}

int RectVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  // The id is looked for among all descendants, not only direct children.
  HWND c = w ? ChildById(w, Int(a[1])) : nullptr;
  if (!c) return 1;
  PrintPlace("rect", c);
  return 0;
}

int TextIdVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  HWND c = w ? ChildById(w, Int(a[1])) : nullptr;
  if (!c) return 1;
  std::printf("%s\n", TextOf(c).c_str());
  return 0;
}

HWND TabControl(const char* title) {
  HWND w = FindTitled(title);
  // Only a direct child of the top-level window is found; a tab control nested deeper is not.
  return w ? FindWindowExA(w, nullptr, "SysTabControl32", nullptr) : nullptr;
}

int SelectTabVerb(const Args& a) {
  HWND tab = TabControl(a[0]);
  if (!tab) return 1;
  const int wanted = Int(a[1]);
  RECT r;
  GetClientRect(tab, &r);
  for (int x = 3; x < r.right; x += 4) {
    const LPARAM at = MAKELPARAM(x, 10);
    SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tab, WM_LBUTTONUP, 0, at);
    if (SendMessageA(tab, TCM_GETCURSEL, 0, 0) == wanted) {
      POINT p{x, 10};
      ClientToScreen(tab, &p);
      std::printf("tab %ld %ld\n", p.x, p.y);
      return 0;
    }
  }
  return 1;
}

int PlaceVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 1;
  // SWP_NOZORDER and SWP_NOACTIVATE limit the change to place and size. Exit code 1 when
  // SetWindowPos fails.
  return SetWindowPos(w, nullptr, Int(a[1]), Int(a[2]), Int(a[3]), Int(a[4]), SWP_NOZORDER | SWP_NOACTIVATE) ? 0
                                                                                                         : 1;
}

int ForegroundVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 1;
  // The result of SetForegroundWindow is not checked, so exit code 0 does not prove the window
  // came to the front.
  SetForegroundWindow(w);
  return 0;
}

int HotkeyFreeVerb(const Args&) {
  // Registers Enter with no modifier for this thread only to see whether that succeeds, then
  // unregisters it at once so the probe never keeps it.
  if (RegisterHotKey(nullptr, 1, 0, VK_RETURN)) {
    UnregisterHotKey(nullptr, 1);
    return 0;
  }
  return 1;
}

int RunLineVerb(const Args& a) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // With no application name given, CreateProcessW parses the whole line, program included.
  std::wstring line = W(a[0]);
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("cannot start: %lu\n", GetLastError());
    return 3;
  }
  return WaitAndReport(pi);
}

// The line as Explorer hands a Unicode path to a verb: read from the probe's
// own wide command line, started with CreateProcessW.
int RunWideVerb(const Args&) {
  int argc = 0;
  // The probe's own line is split again in UTF-16, so argv[2], the text after "run-wide", is taken
  // straight from UTF-16. Exit code 2 when it is missing.
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3) return 2;
  std::wstring line = argv[2];
  // The line is copied into its own string before the array is freed.
  LocalFree(argv);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("cannot start: %lu\n", GetLastError());
    return 3;
  }
  return WaitAndReport(pi);
}

// What a screen reader hears a control called: its MSAA name, read from this
// process as Narrator and NVDA read it.
int AccNameVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  HWND c = w ? ChildById(w, Int(a[1])) : nullptr;
  if (!c) return 1;
  // Exit codes: 1 when the control is not found, 3 when COM cannot start, 2 when the control gives
  // no accessible object, and 0 otherwise, also when the control has no name. A successful
  // CoInitialize, S_FALSE included, is balanced by the CoUninitialize below.
  if (FAILED(CoInitialize(nullptr))) return 3;
  IAccessible* acc = nullptr;
  int rc = 2;
  if (SUCCEEDED(AccessibleObjectFromWindow(c, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                           reinterpret_cast<void**>(&acc))) && acc) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT hr = acc->get_accName(self, &name);
    // A name counts only with S_OK and a non-null string. Otherwise the HRESULT is printed, such
    // as "none 0x00000001" for S_FALSE.
    if (hr == S_OK && name) std::printf("name=%s\n", U(std::wstring(name, SysStringLen(name))).c_str());
    else std::printf("none 0x%08lX\n", static_cast<unsigned long>(hr));
    SysFreeString(name);
    acc->Release();
    rc = 0;
  }
  CoUninitialize();
  return rc;
}

// The control that holds the keyboard focus in that window's thread.
int FocusVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 1;
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // The focus is asked of the window's thread, so it may be any window of that thread, not only a
  // child of this one. 0 is printed when nothing has focus or the focused window's id is 0.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info)) return 2;
  std::printf("%d\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
  return 0;
}

int TabVerb(const Args& a) {
  HWND tab = TabControl(a[0]);
  if (!tab) return 1;
  // TCM_GETCURSEL gives -1 when no tab is selected.
  std::printf("%ld\n", static_cast<long>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)));
  return 0;
}

int TabRectVerb(const Args& a) {
  HWND tab = TabControl(a[0]);
  if (!tab) return 1;
  // TCM_GETITEMRECT writes through a pointer, which is not carried between processes, so the
  // rectangle lives in the tab control's process and is read back from there. Exit code 1 when the
  // index has no tab.
  RemoteBuffer remote(tab);
  RECT r{};
  if (!remote.ok() || !remote.Write(0, &r, sizeof(r))) return 2;
  if (!SendMessageA(tab, TCM_GETITEMRECT, Int(a[1]), reinterpret_cast<LPARAM>(remote.at(0)))) return 1;
  remote.Read(0, &r, sizeof(r));
  MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&r), 2);
  std::printf("tab %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

int CheckedVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  HWND box = w ? ChildById(w, Int(a[1])) : nullptr;
  if (!box) return 1;
  // Only BST_CHECKED prints 1; an indeterminate box prints 0.
  std::printf("%d\n", SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
  return 0;
}

int TopmostVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 1;
  std::printf("%d\n", (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
  return 0;
}

int DropTargetVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  if (!w) return 2;
  // Exit code 2 when the window is missing, kept apart from 1, which means no drop target.
  return GetPropA(w, "OleDropTargetInterface") ? 0 : 1;
}

int ListItemsVerb(const Args& a) {
  HWND w = FindTitled(a[0]);
  // Index 0 selects the first list-view descendant in enumeration order.
  Found f{WC_LISTVIEWA, 0, 0, nullptr};
  if (w) EnumChildWindows(w, FindChild, reinterpret_cast<LPARAM>(&f));
  if (!f.hwnd) return 1;
  RemoteBuffer remote(f.hwnd);
  if (!remote.ok()) return 2;
  // Each item uses the same layout as ItemText: the LVITEMW at offset 0, and its text at 512 with
  // room for 260 characters, zeroed first so a failed request prints an empty line. iSubItem 0
  // reads the item's label rather than a column.
  const int count = static_cast<int>(SendMessageA(f.hwnd, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    constexpr size_t kText = 512;
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = reinterpret_cast<wchar_t*>(remote.at(kText));
    item.cchTextMax = 260;
    wchar_t text[261] = {};
    remote.Write(0, &item, sizeof(item));
    remote.Write(kText, text, sizeof(text));
    SendMessageW(f.hwnd, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(remote.at(0)));
    remote.Read(kText, text, 260 * sizeof(wchar_t));
    std::printf("%s\n", U(text).c_str());
  }
  return 0;
}

int WindowsVerb(const Args&) {
  EnumWindows(ListWindow, 0);
  return 0;
}

int DialogVerb(const Args& a) {
  BrowserFind b = WaitBrowser(Ms(a[0]));
  if (!b.dialog) return 1;
  // Exit code 1 when no browser shows within MS. Otherwise the verb prints the caption, then every
  // descendant through ListChild.
  std::printf("caption=%s\n", TextOf(b.dialog).c_str());
  EnumChildWindows(b.dialog, ListChild, 0);
  return 0;
}

int TreeItemVerb(const Args& a) { return TreeItem(a[0]); }

// The program's own form table, compiled in: the window toolkit gives the
// control at index i among the form's controls the id 1000 + i.
int FormVerb(const Args&) {
  // Reads the table linked into the probe, not the running program, so it works with no program
  // window open.
  const platform::ui::form::Window& f = app::MainForm();
  for (size_t i = 0; i < f.controlCount; ++i) {
    const platform::ui::form::Control& c = f.controls[i];
    std::printf("%s|%u|%d|%d %d %d %d\n", c.name, static_cast<unsigned>(1000 + i), c.tab, c.x, c.y, c.width,
                c.height);
  }
  return 0;
}

// Puts a text on the clipboard as another program (an editor, a password
// manager) does before the user pastes: its UTF-8 bytes in hex, so that
// control bytes pass the command line.
int ClipTextVerb(const Args& a) {
  // Each pair of hex digits becomes one byte; an odd count of digits gives exit code 2. strtoul
  // reads as far as it can, so "4g" gives 0x04 and a pair with no hex digit first gives 0.
  // Example: "4142" gives the two bytes 0x41 and 0x42.
  const size_t digits = std::strlen(a[0]);
  if (digits % 2 != 0) return 2;
  std::string bytes;
  for (size_t i = 0; i < digits; i += 2) {
    const char pair[3] = {a[0][i], a[0][i + 1], 0};
    bytes += static_cast<char>(std::strtoul(pair, nullptr, 16));
  }
  const std::wstring text = W(bytes);
  // The UTF-16 text goes into movable global memory with its terminator, as CF_UNICODETEXT
  // requires.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (!memory) return 1;
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return 1;
  }
  EmptyClipboard();
  // Once SetClipboardData succeeds, the clipboard owns the memory. So the memory is freed here
  // only when setting failed or the clipboard could not be opened.
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!set) GlobalFree(memory);
  return set ? 0 : 1;
}

// One table row: the verb's name, how many arguments must follow it, its function and its usage
// line. run may index its arguments up to minArgs - 1 without checking.
struct Verb {
  const char* name;
  size_t minArgs;
  int (*run)(const Args&);
  const char* usage;
};

const Verb kVerbs[] = {
    {"run", 1, RunVerb, "run EXE [ARGS...]         start EXE, wait for it, print \"exit 0x%08X\""},
    {"start", 1, StartVerb, "start EXE [ARGS...]       start EXE, print its process id, do not wait"},
    {"wait-window", 2, WaitWindowVerb,
     "wait-window TITLE MS      wait for a top-level window titled TITLE, print \"window X Y W H visible\""},
    {"close", 1, CloseVerb, "close TITLE               post WM_CLOSE to that window"},
    {"handles", 1, HandlesVerb,
     "handles TITLE             print \"#HEX\" for each visible top-level window titled TITLE; every verb\n"
     "                          that takes a TITLE takes \"#HEX\" for that one window"},
    {"version", 1, VersionVerb, "version EXE               print the version resource's texts"},
    {"messages", 1, MessagesVerb,
     "messages MS [keep]        wait up to MS for message boxes, print each one's title, text (escaped) and icon\n"
     "                          rectangle, and press OK unless \"keep\" is given"},
    {"text", 3, TextVerb, "text TITLE CLASS INDEX    print the text of the INDEX-th descendant window of class CLASS"},
    {"time-start", 2, TimeStartVerb,
     "time-start TITLE EXE [ARGS...]  start EXE, print \"ms N\" when a window titled TITLE is visible, close it"},
    {"rect", 2, RectVerb,
     "rect TITLE ID             print \"rect X Y W H visible|hidden\" of the descendant with control id ID"},
    {"text-id", 2, TextIdVerb, "text-id TITLE ID          print the text of the control with that id"},
    {"select-tab", 2, SelectTabVerb,
     "select-tab TITLE INDEX    click along the tab strip (mouse messages to the tab control) until tab INDEX\n"
     "                          is selected; print \"tab X Y\" in screen pixels"},
    {"place", 5, PlaceVerb, "place TITLE X Y W H       move and size that window"},
    {"foreground", 1, ForegroundVerb, "foreground TITLE          bring that window to the foreground"},
    {"hotkey-free", 0, HotkeyFreeVerb,
     "hotkey-free               exit 0 if Enter can be registered as a hotkey here, 1 if another program holds it"},
    {"run-line", 1, RunLineVerb,
     "run-line LINE             start the command line LINE as Explorer runs a verb's command, wait, print \"exit\""},
    {"run-wide", 1, RunWideVerb,
     "run-wide LINE             as run-line, with the line in UTF-16 (CreateProcessW)"},
    {"acc-name", 2, AccNameVerb,
     "acc-name TITLE ID         print \"name=NAME\" (MSAA get_accName of the control with that id) or \"none HR\""},
    {"focus", 1, FocusVerb, "focus TITLE               print the control id of the window thread's keyboard focus (0: none)"},
    {"tab", 1, TabVerb, "tab TITLE                 print the tab control's current tab"},
    {"tab-rect", 2, TabRectVerb, "tab-rect TITLE INDEX      print \"tab X Y W H\" of that tab's caption"},
    {"checked", 2, CheckedVerb, "checked TITLE ID          print 1 if that check box is checked, else 0"},
    {"topmost", 1, TopmostVerb, "topmost TITLE             print 1 if the window is topmost, else 0"},
    {"drop-target", 1, DropTargetVerb,
     "drop-target TITLE         exit 0 if OLE holds a drop target for the window (hidden windows count), else 1"},
    {"windows", 0, WindowsVerb, "windows                   print \"CLASS|TITLE|X Y W H\" for every visible top-level window"},
    {"list-items", 1, ListItemsVerb,
     "list-items TITLE          print the items of the first list view in that window, one a line"},
    {"dialog", 1, DialogVerb,
     "dialog MS                 wait up to MS for a visible dialog that holds a tree view (the folder browser);\n"
     "                          print \"caption=...\" and one line per child: \"control ID CLASS X Y W H|TEXT\""},
    {"tree-item", 1, TreeItemVerb,
     "tree-item PATH            in that dialog, expand the tree along the Windows path PATH and print\n"
     "                          \"item X Y W H\" of the last component's label"},
    {"clip-text", 1, ClipTextVerb, "clip-text HEX              put the UTF-8 bytes HEX on the clipboard as Unicode text"},
    {"form", 0, FormVerb,
     "form                      print the main window's form: \"NAME|ID|TAB|X Y W H\" per control, in form order\n"
     "                          (place and size relative to the tab control)"},
};

}  // namespace

int main() {
  int wideCount = 0;
  // Arguments come from the UTF-16 command line and are converted to UTF-8 strings. texts is
  // filled completely before any pointer into it is taken, so no later growth can move them.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
  std::vector<std::string> texts;
  for (int i = 0; i < wideCount; ++i) texts.push_back(U(wide[i]));
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  const int argc = static_cast<int>(pointers.size());
  char** argv = pointers.data();
  if (argc >= 2) {
    // argv[0] is the probe and argv[1] the verb, which gets the rest. A known name with too few
    // arguments falls through to the usage text, as an unknown name does.
    const Args args(argv + 2, argv + argc);
    for (const Verb& v : kVerbs)
      if (std::strcmp(argv[1], v.name) == 0 && args.size() >= v.minArgs) return v.run(args);
  }
  std::fprintf(stderr, "usage: probe VERB [ARGS...]\n");
  for (const Verb& v : kVerbs) std::fprintf(stderr, "  %s\n", v.usage);
  // Usage ends with exit code 64, apart from the codes the verbs use.
  return 64;
}
