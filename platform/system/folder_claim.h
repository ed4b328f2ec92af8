// One operation at a time on a folder, across every copy of the program, its
// windows and the users of the machine. Two operations on one folder at once
// (two password changes each checking the old password, a lock and an unlock
// of the folder it is about to rename) each decide from a disk the other is
// changing; the claim makes the second wait, or say the folder is in use.
#pragma once

#include <memory>
#include <string>

namespace platform::system {

enum class ClaimAnswer {
  Held,      // the claim is ours until the FolderClaim goes
  InUse,     // another operation held it for longer than the patience
  NotThere,  // no folder at the path ("no such file or path"): nothing to claim
  Unknown,   // the folder could not be opened or its claim not made
};

// How long a claim is waited for: an operation takes milliseconds, so a
// holder past this is stuck or paused, and the user is told.
constexpr unsigned kClaimPatienceMs = 1500;

// The claim is keyed by the folder itself (its volume's serial number and its
// file index), not by its path: every spelling of the path (letter case, a
// short name, "\\?\", a trailing separator) and the lock's rename reach the
// same key. It is a named mutex in the machine-wide namespace: Windows hands
// it on when its holder ends, killed or not, so no copy leaves it held.
class [[nodiscard]] FolderClaim {
 public:
  explicit FolderClaim(ClaimAnswer answer = ClaimAnswer::NotThere);
  ~FolderClaim();
  FolderClaim(FolderClaim&& other) noexcept;
  FolderClaim& operator=(FolderClaim&&) = delete;
  FolderClaim(const FolderClaim&) = delete;
  FolderClaim& operator=(const FolderClaim&) = delete;

  ClaimAnswer answer() const { return answer_; }

  struct Mutex;

 private:
  friend FolderClaim ClaimFolder(const std::string& path, unsigned patienceMs);
  std::unique_ptr<Mutex> mutex_;
  ClaimAnswer answer_;
};

// Claims the folder the path reaches (a link itself, not what it points to).
[[nodiscard]] FolderClaim ClaimFolder(const std::string& path, unsigned patienceMs = kClaimPatienceMs);

// The name of the claim of the folder the path reaches; empty when there is
// no folder there, `why` then saying NotThere or Unknown.
[[nodiscard]] std::string ClaimName(const std::string& path, ClaimAnswer& why);

}  // namespace platform::system
