// A stand-in for one function this test executable imports: every slot of
// the executable's import table that holds the function is pointed at the
// stand-in until the hook goes. The program's code, linked into the test
// statically, calls Windows through those slots, so a test can watch a call
// (its flags) or do something at the very moment it is made.
#pragma once

#include <windows.h>

#include <vector>

namespace support {

class ImportHook {
 public:
  ImportHook(const char* module, const char* name, void* standIn)
      : original_(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(module), name))) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!original_ || !imports.VirtualAddress) return;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
      for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); slot->u1.Function; ++slot) {
        if (reinterpret_cast<void*>(slot->u1.Function) != original_) continue;
        Set(slot, standIn);
        slots_.push_back(slot);
      }
    }
  }
  ~ImportHook() {
    for (IMAGE_THUNK_DATA* slot : slots_) Set(slot, original_);
  }
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;

  // The executable imports the function: the stand-in takes its calls.
  bool Hooked() const { return !slots_.empty(); }
  template <typename F>
  F Original() const {
    return reinterpret_cast<F>(original_);
  }

 private:
  static void Set(IMAGE_THUNK_DATA* slot, void* to) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    slot->u1.Function = reinterpret_cast<decltype(slot->u1.Function)>(to);
    VirtualProtect(slot, sizeof *slot, old, &old);
  }

  void* original_;
  std::vector<IMAGE_THUNK_DATA*> slots_;
};

}  // namespace support
