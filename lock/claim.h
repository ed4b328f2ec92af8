// The claim an operation takes on the folder it works on, so that what it
// decides from the disk holds until it is done: another copy's operation on
// the same folder waits, or is told the folder is in use.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/system/files.h"

namespace lock {

// The claim of the folder the first of `paths` reaches; NotThere when none
// reaches one (an empty path reaches none).
[[nodiscard]] platform::system::FolderClaim ClaimFirst(platform::system::Files& files,
                                                     std::initializer_list<std::string> paths);

// Nothing when the claim is held and the operation goes on; otherwise the
// outcome it stops with, having changed nothing.
template <class Outcome>
[[nodiscard]] std::optional<Outcome> Refusal(const platform::system::FolderClaim& claim, Outcome inUse,
                                             Outcome unknown, Outcome notThere) {
  switch (claim.answer()) {
    case platform::system::ClaimAnswer::Held:
      return std::nullopt;
    case platform::system::ClaimAnswer::InUse:
      return inUse;
    case platform::system::ClaimAnswer::NotThere:
      return notThere;
    case platform::system::ClaimAnswer::Unknown:
      break;
  }
  return unknown;
}

}  // namespace lock
