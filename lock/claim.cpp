/*
 * Claims the folder that the first non-empty path reaches.
 */
#include "lock/claim.h"

namespace lock {

platform::system::FolderClaim ClaimFirst(platform::system::Files& files, std::initializer_list<std::string> paths) {
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    platform::system::FolderClaim claim = files.Claim(path);
    // Held, InUse and Unknown all stop the search here: only NotThere moves on to the next path.
    if (claim.answer() != platform::system::ClaimAnswer::NotThere) return claim;
  }
  return platform::system::FolderClaim(platform::system::ClaimAnswer::NotThere);
}

}  // namespace lock
