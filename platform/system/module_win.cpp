#include "platform/system/module.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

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

Library Library::Load(const std::string& path) {
  Library library;
  const std::wstring wide = text::ToWide(path);
  library.module_ = LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  // A system without the search flags: its imports looked for beside it
  // first, then where the process's restricted search allows.
  if (!library.module_ && GetLastError() == ERROR_INVALID_PARAMETER) {
    library.module_ = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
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
