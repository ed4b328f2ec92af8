#include "platform/system/module.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

#include "platform/base/handle_owners_win.h"
#include "platform/base/system_calls_win.h"
#include "platform/text/system_text.h"

namespace platform::system {

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    Free();
    module_ = other.module_;
    other.module_ = nullptr;
  }
  return *this;
}

namespace {

constexpr DWORD kLoadFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

// Where the path's first folder begins: after "D:\", "\\server\share\",
// "\\?\D:\" or "\\?\UNC\server\share\". A root is never renamed.
size_t RootLength(const std::wstring& path) {
  size_t at = 0, names = 0;
  if (wcsncmp(path.c_str(), L"\\\\?\\UNC\\", 8) == 0) {
    at = 8, names = 2;
  } else if (wcsncmp(path.c_str(), L"\\\\?\\", 4) == 0) {
    at = 4 + 3;
  } else if (wcsncmp(path.c_str(), L"\\\\", 2) == 0) {
    at = 2, names = 2;
  } else {
    at = 3;
  }
  for (; names > 0 && at < path.size(); --names) {
    const size_t cut = path.find(L'\\', at);
    at = cut == std::wstring::npos ? path.size() : cut + 1;
  }
  return at;
}

// Whether the open file holds exactly these bytes, read from its start.
bool HoldsExactly(HANDLE file, std::string_view expected) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || static_cast<uint64_t>(size.QuadPart) != expected.size()) return false;
  char block[4096];
  size_t at = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, block, sizeof block, &got, nullptr)) return false;
    if (got == 0) return at == expected.size();
    if (got > expected.size() - at || expected.compare(at, got, block, got) != 0) return false;
    at += got;
  }
}

// The same file: the same volume and index.
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// The file the loader took the module from is the one we hold: not a
// module of the same name loaded before from elsewhere.
bool MappedFrom(HMODULE module, HANDLE held) {
  std::wstring name(32768, L'\0');
  const DWORD n = GetModuleFileNameW(module, &name[0], static_cast<DWORD>(name.size()));
  if (n == 0 || n >= name.size()) return false;  // else the name ends in its zero
  const base::FileHandle mapped(CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
  return mapped && SameFile(mapped.Get(), held);
}

struct HeldLoad {
  const std::wstring& path;
  HANDLE file;
  std::string_view expected;
  HMODULE module;
};

// Holds each folder above the file from `from` on while the ones below it
// are opened, then checks and loads the file: no folder can be renamed or
// deleted while held (no delete sharing), since Wine lets a folder be
// renamed with a file open inside and its name would then lead elsewhere.
void LoadHoldingFolders(HeldLoad& load, size_t from) {
  const size_t cut = load.path.find(L'\\', from);
  if (cut == std::wstring::npos) {
    if (!HoldsExactly(load.file, load.expected)) return;
    const wchar_t* path = load.path.c_str();
    load.module = LoadLibraryExW(path, nullptr, kLoadFlags);
    // A system without the search flags: its imports looked for beside it
    // first, then where the process's restricted search allows.
    if (!load.module && GetLastError() == ERROR_INVALID_PARAMETER)
      load.module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return;
  }
  const base::FileHandle folder(CreateFileW(load.path.substr(0, cut).c_str(), FILE_LIST_DIRECTORY,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (folder) LoadHoldingFolders(load, cut + 1);
}

}  // namespace

Library Library::LoadExactly(const std::string& path, std::string_view expected) {
  Library library;
  const std::wstring wide = text::ToWide(path);
  if (expected.empty()) return library;
  // Read sharing only: the loader reads it too, nobody writes, renames or
  // deletes it until the load is done.
  const base::FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return library;
  HeldLoad load{wide, file.Get(), expected, nullptr};
  LoadHoldingFolders(load, RootLength(wide));
  library.module_ = load.module;
  if (library.module_ && !MappedFrom(load.module, file.Get())) library.Free();
  return library;
}

void* Library::Procedure(const char* name) const {
  if (!module_) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

void Library::Free() {
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
}

namespace {

// The module holding this code: the executable, or whatever links it.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

std::string_view ModuleResource(int id) {
  HMODULE module = OwnModule();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return std::string_view(static_cast<const char*>(bytes), size);
}

std::string Unpack(std::string_view packed) {
  using Decompress = LONG(NTAPI*)(USHORT, UCHAR*, ULONG, UCHAR*, ULONG, ULONG*);
  constexpr USHORT kLznt1 = 2;  // COMPRESSION_FORMAT_LZNT1
  uint32_t size = 0;
  if (packed.size() < sizeof size) return {};
  memcpy(&size, packed.data(), sizeof size);  // little-endian, as x86 is
  if (size == 0 || size > kMaxUnpacked) return {};
  const auto decompress = base::SystemFunction<Decompress>(L"ntdll.dll", "RtlDecompressBuffer");
  if (!decompress) return {};
  // One byte more than stated: chunks that unpack to more than the size
  // fill it and are refused, instead of being cut silently to fit.
  std::string bytes(size + 1, '\0');
  ULONG unpacked = 0;
  auto* chunks = reinterpret_cast<UCHAR*>(const_cast<char*>(packed.data() + sizeof size));
  const LONG status = decompress(kLznt1, reinterpret_cast<UCHAR*>(bytes.data()), size + 1, chunks,
                                 static_cast<ULONG>(packed.size() - sizeof size), &unpacked);
  if (status < 0 || unpacked != size) return {};
  bytes.resize(size);
  return bytes;
}

}  // namespace platform::system
