#include "platform/system/turn.h"

#include <windows.h>

#include <cstdint>

#include "platform/base/owners_win.h"

namespace platform::system {
namespace {

// A write takes milliseconds; a copy that holds the turn longer is stuck (a
// share that does not answer), and the click says it was not saved.
constexpr DWORD kPatienceMs = 10000;

// Kernel object names take no backslash: the path hashed, its ASCII letters
// in one case (every copy forms it from its own module's name).
std::wstring NameOf(const std::string& path) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : path)
    hash = (hash ^ static_cast<unsigned char>(c | (c >= 'A' && c <= 'Z' ? 0x20 : 0))) * 1099511628211ull;
  std::wstring name = L"Local\\Talvenor.settings.";
  for (int shift = 60; shift >= 0; shift -= 4) name += static_cast<wchar_t>(L'a' + ((hash >> shift) & 0xF));
  return name;
}

}  // namespace

struct FileTurn::Mutex {
  base::KernelHandle handle;
};

FileTurn::FileTurn(const std::string& path)
    : mutex_(new Mutex{base::KernelHandle(CreateMutexW(nullptr, FALSE, NameOf(path).c_str()))}) {
  if (!mutex_->handle) return;
  const DWORD waited = WaitForSingleObject(mutex_->handle.Get(), kPatienceMs);
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FileTurn::~FileTurn() {
  if (held_) ReleaseMutex(mutex_->handle.Get());
}

}  // namespace platform::system
