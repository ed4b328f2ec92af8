/*
 * Disk helpers for the lock tests, each reaching files through Exact so that a name ending in a
 * dot is created, read and listed as it is on disk. List, AddTree and Tree turn a folder into a
 * sorted map of relative path to content, which tests take before and after an operation and
 * compare whole. HeldOpen starts lock_holder.exe beside the test program and talks to it over two
 * pipes: one byte back says the file is held, and closing the input ends the hold. UnixLink relies
 * on Wine's own export to find Unix paths and runs ln for the link.
 */
#include "lock_fixture.h"

#include "platform/text/system_text.h"

#include <algorithm>

namespace locktest {

std::string UnstorablePassword() {
  // FromWide gives nothing where the program's text cannot hold these characters, and then the
  // lone lead byte is used instead.
  const std::optional<std::string> hangul = platform::text::FromWide(L"\xD55C\xAE00");
  return "a" + hangul.value_or("\x81");
}

std::vector<std::string> UnstorablePasswords() {
  // The literal is split after \x1A because a hex escape would otherwise swallow the following
  // "cd"; the NUL case passes its length, 5, so the string keeps the byte and what follows it.
  return {UnstorablePassword(), "ab\x1A" "cd", "\x1A", std::string("ab\0cd", 5), "ab\ncd", "abc\n",
          "abc\r", "abc\r\n"};
}

std::string Printable(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    // Taken as unsigned so bytes from 0x80 up stay as they are; for example a line feed becomes
    // \x0A and DEL becomes \x7F.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) {
      out += c;
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 15];
  }
  return out;
}

void MakeDir(const std::string& path) {
  ASSERT_TRUE(CreateDirectoryW(Exact(path).c_str(), nullptr))
      << path << " error " << GetLastError();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  HANDLE h = CreateFileW(Exact(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path << " error " << GetLastError();
  // An ASSERT here returns only from this helper, not from the calling test.
  DWORD wrote = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
  CloseHandle(h);
  ASSERT_TRUE(ok && wrote == bytes.size()) << path;
}

std::optional<std::string> ReadBytes(const std::string& path) {
  HANDLE h = CreateFileW(Exact(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A missing file, or one another handle holds for writing, gives nullopt rather than an empty
  // string.
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string out;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  CloseHandle(h);
  return out;
}

static DWORD ExactAttributes(const std::string& path) {
  return GetFileAttributesW(Exact(path).c_str());
}

bool IsDir(const std::string& path) {
  const DWORD a = ExactAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
  const DWORD a = ExactAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

struct Entry {
  std::string name;
  bool dir;
};

std::vector<Entry> List(const std::string& dir) {
  std::vector<Entry> out;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW((Exact(dir) + L"\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    const std::wstring name = data.cFileName;
    // The listing's own "." and ".." entries are no part of the folder's content.
    if (name == L"." || name == L"..") continue;
    out.push_back({Narrow(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(h, &data));
  FindClose(h);
  // Sorting by narrowed name makes NamesIn and Tree independent of the order the system enumerates
  // in.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return out;
}

void AddTree(const std::string& dir, const std::string& prefix,
             std::map<std::string, std::string>& out) {
  for (const Entry& e : List(dir)) {
    const std::string full = dir + "\\" + e.name;
    if (e.dir) {
      // A folder gets its own entry, with a trailing backslash, so an empty folder shows up and
      // cannot be confused with a file of the same name.
      out[prefix + e.name + "\\"] = "<dir>";
      AddTree(full, prefix + e.name + "\\", out);
    } else {
      // A file that cannot be opened still appears, as "<unreadable>", so the comparison fails
      // instead of the helper.
      out[prefix + e.name] = ReadBytes(full).value_or("<unreadable>");
    }
  }
}

}  // namespace

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const Entry& e : List(dir)) out.push_back(e.name);
  return out;
}

std::string ShortForm(const std::string& path) {
  std::wstring out(1024, L'\0');
  const DWORD n = GetShortPathNameW(Wide(path).c_str(), &out[0], static_cast<DWORD>(out.size()));
  // GetShortPathNameW returns 0 on failure and a size no smaller than the buffer when it does not
  // fit; both leave the result empty.
  out.resize(n < out.size() ? n : 0);
  return Narrow(out);
}

std::map<std::string, std::string> Tree(const std::string& dir) {
  std::map<std::string, std::string> out;
  AddTree(dir, "", out);
  return out;
}

void SetReadOnly(const std::string& path, bool on) {
  const DWORD a = ExactAttributes(path);
  ASSERT_NE(a, INVALID_FILE_ATTRIBUTES) << path;
  // Only the read-only bit changes; the other attributes are written back as they were.
  SetFileAttributesW(Exact(path).c_str(), on ? (a | FILE_ATTRIBUTE_READONLY)
                                             : (a & ~FILE_ATTRIBUTE_READONLY));
}

using UnixName = char*(CDECL*)(LPCWSTR);

std::string UnixPath(const std::string& path) {
  // Looked up once per run; the export exists only under Wine.
  static const auto get = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (!get) return std::string();
  char* unix = get(Exact(path).c_str());  // literally: a name may end in a dot
  if (!unix) return std::string();
  std::string out(unix);
  // The name Wine hands back comes from the process heap and is freed here once copied.
  HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

void UnixLink(const std::string& target, const std::string& link) {
  const size_t cut = link.rfind('\\');
  const std::string from = UnixPath(target), parent = UnixPath(link.substr(0, cut));
  ASSERT_FALSE(from.empty() || parent.empty()) << target << " or " << link << " has no Unix name";
  // The link's last name is joined to its parent's Unix path with "/".
  std::wstring command =
      L"/bin/ln -s \"" + Wide(from) + L"\" \"" + Wide(parent + "/" + link.substr(cut + 1)) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
  ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // Wine cannot wait for a Unix process: look for the link a while, in the
  // listing, where a link to nothing shows too.
  const auto listed = [&] {
    WIN32_FIND_DATAW data;
    const HANDLE h = FindFirstFileW(Exact(link).c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    return h != INVALID_HANDLE_VALUE;
  };
  for (int tries = 0; tries < 100 && !listed(); ++tries) Sleep(20);
  ASSERT_TRUE(listed()) << "ln made no " << link;
}

HeldOpen::HeldOpen(const std::string& path) {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring exe(self, n);
  exe = exe.substr(0, exe.rfind(L'\\') + 1) + L"lock_holder.exe";

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childIn = nullptr, childOut = nullptr, fromChild = nullptr;
  if (!CreatePipe(&childIn, &toChild_, &inherit, 0)) return;
  if (!CreatePipe(&fromChild, &childOut, &inherit, 0)) return;
  // The parent's ends must not be inherited: if the child held its own copy of the write end,
  // closing toChild_ would never give it end of input.
  SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = childIn;
  si.hStdOutput = childOut;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring command = L"\"" + exe + L"\" \"" + Wide(path) + L"\"";
  const BOOL started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &si, &process_);
  // With the parent's copies of the child's ends closed, the read below fails instead of waiting
  // forever if the child exits without answering.
  CloseHandle(childIn);
  CloseHandle(childOut);
  if (started) {
    char answer = 0;
    DWORD got = 0;
    // The child writes '1' once it holds the file; any other byte, or none, means it does not.
    holding_ = ReadFile(fromChild, &answer, 1, &got, nullptr) && got == 1 && answer == '1';
  }
  CloseHandle(fromChild);
  EXPECT_TRUE(holding_) << "the holder could not open " << path;
}

HeldOpen::~HeldOpen() {
  if (toChild_) CloseHandle(toChild_);  // end of input: the holder closes the file and exits
  if (process_.hProcess) {
    // The holder needs time to close the file and exit; waiting keeps the file held until then.
    WaitForSingleObject(process_.hProcess, 20000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
}

// ---- fixture helpers ------------------------------------------------------------

std::string FolderTest::MakeFolder(const std::string& relative) {
  const std::string folder = At(relative);
  MakeDir(folder);
  WriteBytes(folder + "\\readme.txt", "hello\r\n");
  MakeDir(folder + "\\sub");
  // The explicit length keeps the leading NUL, and the content carries 0x1A and a CR LF pair to
  // prove bytes come back unchanged.
  WriteBytes(folder + "\\sub\\data.bin", std::string("\x00\x01\xFF\x1A\r\n", 6));
  WriteBytes(folder + "\\sub\\空.txt", "");
  return folder;
}

std::string MakeLockedIn(const std::string& dir, const std::string& name, std::string_view storedBytes) {
  // The trailing dot is kept on disk because MakeDir goes through Exact.
  const std::string locked = dir + "\\" + name + ".";
  MakeDir(locked);
  WriteBytes(locked + "\\mm.dat", storedBytes);
  return locked;
}

std::string FolderTest::MakeLocked(const std::string& relative, std::string_view storedBytes) {
  const std::string locked = MakeLockedIn(root.path(), relative, storedBytes);
  // Unlike MakeLockedIn, this gives the locked folder content besides its mm.dat.
  WriteBytes(locked + "\\readme.txt", "hello\r\n");
  return locked;
}

}  // namespace locktest
