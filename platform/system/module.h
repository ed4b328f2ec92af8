// Libraries loaded at run time and the resources carried in our own module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::system {

// A library loaded with LoadLibraryW and released with FreeLibrary, at the
// latest when its owner goes.
class Library {
 public:
  Library() = default;
  ~Library() { Free(); }
  Library(Library&& other) noexcept : module_(other.module_) { other.module_ = nullptr; }
  Library& operator=(Library&& other) noexcept;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The library at this full path, only when the file holds exactly
  // `expected`; what it imports from System32 only (LoadLibraryExW with
  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32). The
  // check and the load are one: the file is opened with sharing that
  // refuses writing and deleting (so nobody can rename anything over it or
  // change it), and each folder above it without delete sharing (so none can
  // be renamed away), its bytes are compared through that handle, and it is
  // loaded while held; the module Windows mapped must then be that very
  // file. Empty when any of it fails.
  [[nodiscard]] static Library LoadExactly(const std::string& path, std::string_view expected);

  explicit operator bool() const { return module_ != nullptr; }
  // GetProcAddress by name; nullptr when the library does not export it.
  [[nodiscard]] void* Procedure(const char* name) const;
  // FreeLibrary now; the object is empty afterwards.
  void Free();

 private:
  void* module_ = nullptr;
};

// The bytes of the RCDATA resource `id` of the module this code is linked
// into (FindResource, LoadResource, LockResource, SizeofResource). The bytes
// live as long as the module; empty when there is no such resource.
[[nodiscard]] std::string_view ModuleResource(int id);

// The largest file Unpack gives back: far above anything carried, so that a
// damaged size cannot ask for the memory of the process.
constexpr uint32_t kMaxUnpacked = 1u << 20;

// The bytes of a file packed by tools/pack/lznt1.py: its size as a 32-bit
// little-endian number, then LZNT1 chunks, unpacked with the system's own
// RtlDecompressBuffer (ntdll, looked up at run time). Empty when the data is
// damaged, unpacks to another size than it states, states more than
// kMaxUnpacked, or the system lacks the function: the caller then acts as if
// nothing were carried.
[[nodiscard]] std::string Unpack(std::string_view packed);

}  // namespace platform::system
