#include "platform/system/folder_claim.h"

#include <windows.h>
#include <sddl.h>

#include <string>

#include "platform/base/owners_win.h"
#include "platform/text/system_text.h"

namespace platform::system {
namespace {

// Every user may wait on a claim and release it, nobody else may change who
// may: a claim another user's copy made must not keep this user's copy out,
// nor be made unusable by it. A copy that holds a claim for good (stuck, or
// hostile) still keeps it: the folder's operations then say it is in use.
constexpr wchar_t kEveryoneWaitsAndReleases[] = L"D:(A;;0x00100001;;;WD)";
constexpr DWORD kWaitAndRelease = SYNCHRONIZE | MUTEX_MODIFY_STATE;

base::KernelHandle MakeMutex(const std::wstring& name) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kEveryoneWaitsAndReleases, SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return base::KernelHandle();
  }
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};
  // Asking for no more than the descriptor grants opens one another user made.
  base::KernelHandle mutex(CreateMutexExW(&attributes, name.c_str(), 0, kWaitAndRelease));
  LocalFree(descriptor);
  return mutex;
}

// Eight hex digits. The C library's formatting would bring its whole printf
// into the executable, some 30 KB, for one name.
void AppendHex(std::string& out, DWORD value) {
  for (int shift = 28; shift >= 0; shift -= 4) out += "0123456789abcdef"[(value >> shift) & 0xFu];
}

}  // namespace

struct FolderClaim::Mutex {
  base::KernelHandle handle;
};

FolderClaim::FolderClaim(ClaimAnswer answer) : answer_(answer) {}
FolderClaim::~FolderClaim() {
  if (answer_ == ClaimAnswer::Held && mutex_) ReleaseMutex(mutex_->handle.Get());
}
FolderClaim::FolderClaim(FolderClaim&& other) noexcept
    : mutex_(std::move(other.mutex_)), answer_(other.answer_) {
  other.answer_ = ClaimAnswer::NotThere;
}

std::string ClaimName(const std::string& path, ClaimAnswer& why) {
  // Read-attributes access with every kind of sharing stands in nobody's
  // way; a link is opened itself, whatever it points to.
  const base::FileHandle folder(CreateFileW(text::ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING,
                                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!folder) {
    const DWORD error = GetLastError();
    why = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ClaimAnswer::NotThere
                                                                          : ClaimAnswer::Unknown;
    return std::string();
  }
  if (!GetFileInformationByHandle(folder.Get(), &info)) {
    why = ClaimAnswer::Unknown;
    return std::string();
  }
  // A file of that name is no folder to claim, as a missing one is not.
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    why = ClaimAnswer::NotThere;
    return std::string();
  }
  std::string name = "Global\\Talvenor.folder.";
  AppendHex(name, info.dwVolumeSerialNumber);
  name += '.';
  AppendHex(name, info.nFileIndexHigh);
  AppendHex(name, info.nFileIndexLow);
  return name;
}

FolderClaim ClaimFolder(const std::string& path, unsigned patienceMs) {
  const DWORD started = GetTickCount();
  // The folder may be renamed between its key being read and its claim
  // taken (by the holder the claim is waited for): under the claim the path
  // must still reach the same folder, or the key is read again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ClaimAnswer why = ClaimAnswer::Unknown;
    const std::string name = ClaimName(path, why);
    if (name.empty()) return FolderClaim(why);
    FolderClaim claim(ClaimAnswer::Unknown);
    claim.mutex_.reset(new FolderClaim::Mutex{MakeMutex(text::ToWide(name))});
    if (!claim.mutex_->handle) return claim;
    const DWORD spent = GetTickCount() - started;
    const DWORD waited = WaitForSingleObject(claim.mutex_->handle.Get(), spent < patienceMs ? patienceMs - spent : 0);
    // WAIT_ABANDONED: a holder that ended without releasing it, killed; its
    // operation was cut off as a power cut would cut it, which the next one
    // finishes or refuses as it finds the disk.
    if (waited == WAIT_TIMEOUT) return FolderClaim(ClaimAnswer::InUse);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return claim;
    claim.answer_ = ClaimAnswer::Held;
    ClaimAnswer again = ClaimAnswer::Unknown;
    if (ClaimName(path, again) == name) return claim;
    if (again == ClaimAnswer::NotThere) return FolderClaim(ClaimAnswer::NotThere);
  }
  return FolderClaim(ClaimAnswer::Unknown);
}

}  // namespace platform::system
