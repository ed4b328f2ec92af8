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

Library Library::Load(const std::string& file) {
  Library library;
  library.module_ = LoadLibraryW(text::ToWide(file).c_str());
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
  const auto setDefaults = base::SystemFunction<SetDefaults>(L"kernel32.dll", "SetDefaultDllDirectories");
  if (setDefaults && setDefaults(kSearchDefaultDirs)) return;
  SetDllDirectoryW(L"");
}

namespace {

// The export names of an image mapped as a resource, each checked against
// the image's size before it is read: the file may be anyone's.
class ExportNames {
 public:
  explicit ExportNames(const unsigned char* image) : image_(image) {
    const auto* dos = At<IMAGE_DOS_HEADER>(0);
    const auto* nt = dos && dos->e_magic == IMAGE_DOS_SIGNATURE ? At<IMAGE_NT_HEADERS32>(dos->e_lfanew) : nullptr;
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC ||
        nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT) {
      return;
    }
    size_ = nt->OptionalHeader.SizeOfImage;
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    directory_ = entry.VirtualAddress ? At<IMAGE_EXPORT_DIRECTORY>(entry.VirtualAddress) : nullptr;
  }

  bool Has(const char* wanted) const {
    if (!directory_) return false;
    const size_t length = strlen(wanted) + 1;  // the name's zero included
    for (DWORD i = 0; i < directory_->NumberOfNames; ++i) {
      const auto* name = At<DWORD>(directory_->AddressOfNames + 4ull * i);
      if (!name) return false;
      if (*name <= size_ && size_ - *name >= length && memcmp(image_ + *name, wanted, length) == 0) return true;
    }
    return false;
  }

 private:
  // The structure at this offset of the image; nullptr when it does not
  // lie wholly inside. The headers are read before the size is known: the
  // first page always holds them.
  template <typename T>
  const T* At(uint64_t offset) const {
    const uint64_t limit = size_ ? size_ : 4096;
    if (offset > limit || limit - offset < sizeof(T)) return nullptr;
    return reinterpret_cast<const T*>(image_ + offset);
  }

  const unsigned char* image_;
  uint64_t size_ = 0;
  const IMAGE_EXPORT_DIRECTORY* directory_ = nullptr;
};

// The module holding this code: the executable, or whatever links it.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

bool LibraryExports(const std::string& file, const char* entry) {
  HMODULE mapped = LoadLibraryExW(text::ToWide(file).c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!mapped) return false;
  // The handle of a resource mapping carries a tag in its low bits.
  const auto* image = reinterpret_cast<const unsigned char*>(reinterpret_cast<uintptr_t>(mapped) & ~uintptr_t{3});
  const bool found = ExportNames(image).Has(entry);
  FreeLibrary(mapped);
  return found;
}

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
