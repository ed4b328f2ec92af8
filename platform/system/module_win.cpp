#include "platform/system/module.h"

#include <windows.h>

#include "platform/base/system_calls_win.h"
#include "platform/text/system_text.h"

namespace platform {

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    Free();
    module_ = other.module_;
    other.module_ = nullptr;
  }
  return *this;
}

Library Library::Load(const std::string& file) {
  Library library;
  library.module_ = LoadLibraryW(ToWide(file).c_str());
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

void HardenLibrarySearch() {
  using SetDefaults = BOOL(WINAPI*)(DWORD);
  constexpr DWORD kSearchDefaultDirs = 0x00001000;  // LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
  const auto setDefaults = SystemFunction<SetDefaults>(L"kernel32.dll", "SetDefaultDllDirectories");
  if (setDefaults && setDefaults(kSearchDefaultDirs)) return;
  SetDllDirectoryW(L"");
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

}  // namespace platform
