// Functions newer than Windows 7, or that the import libraries do not offer
// (ntdll's RtlDecompressBuffer), found at run time in a system library the
// process has already loaded, so that the program still starts where they are
// missing. Only for platform/*_win.cpp.
#pragma once

#include <windows.h>

namespace platform::base {

// The function `name` of the loaded module `module` as type F, or nullptr.
template <typename F>
F SystemFunction(const wchar_t* module, const char* name) {
  HMODULE m = GetModuleHandleW(module);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

}  // namespace platform::base
