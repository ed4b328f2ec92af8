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

  // LoadLibraryW with the path or bare name as given; empty when it fails.
  static Library Load(const std::string& file);

  explicit operator bool() const { return module_ != nullptr; }
  // GetProcAddress by name; nullptr when the library does not export it.
  void* Procedure(const char* name) const;
  // FreeLibrary now; the object is empty afterwards.
  void Free();

 private:
  void* module_ = nullptr;
};

// Whether the file is a library this process could map whose export table
// names `entry`, told without running any of its code: LoadLibraryExW maps it
// as an image resource (no DllMain, no imports resolved) and refuses a file
// cut short or no image at all, as a real load would; the names are then read
// from the export table, every address checked to lie inside the image.
bool LibraryExports(const std::string& file, const char* entry);

// Takes the current directory and PATH out of the process's library search,
// so that a bare name is looked for beside the executable and in the system
// folders only: SetDefaultDllDirectories with the default directories where
// the system has it (looked up at run time: Windows 7 without its update
// lacks it), else SetDllDirectoryW(L""), which drops the current directory.
void HardenLibrarySearch();

// The bytes of the RCDATA resource `id` of the module this code is linked
// into (FindResource, LoadResource, LockResource, SizeofResource). The bytes
// live as long as the module; empty when there is no such resource.
std::string_view ModuleResource(int id);

// The largest file Unpack gives back: far above anything carried, so that a
// damaged size cannot ask for the memory of the process.
constexpr uint32_t kMaxUnpacked = 1u << 20;

// The bytes of a file packed by tools/pack/lznt1.py: its size as a 32-bit
// little-endian number, then LZNT1 chunks, unpacked with the system's own
// RtlDecompressBuffer (ntdll, looked up at run time). Empty when the data is
// damaged, unpacks to another size than it states, states more than
// kMaxUnpacked, or the system lacks the function: the caller then acts as if
// nothing were carried.
std::string Unpack(std::string_view packed);

}  // namespace platform::system
