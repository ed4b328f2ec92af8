// Where the program keeps a file of its own: beside the executable, or in
// the per-user folder (user_folder.h) when the executable's folder cannot
// take it. One rule for every caller, so that a file put in one place at one
// start is found there at the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace platform::system {

class Files;

// The file of this tail ("\name") in the per-user folder, that folder made
// first when `makeFolder`; nothing when Windows names no such folder or it
// cannot be made.
[[nodiscard]] std::optional<std::string> UserFolderFile(std::string_view tail, bool makeFolder);

// The first of the file beside the executable (`runDirectory` + tail) and
// the one in the per-user folder that `holds` accepts; nothing when neither
// does. The per-user folder is only looked up, never made.
template <typename Holds>
[[nodiscard]] std::optional<std::string> FirstPlaced(std::string_view runDirectory, std::string_view tail,
                                                     Holds&& holds) {
  std::string beside = text::Join({runDirectory, tail});
  if (holds(beside)) return beside;
  std::optional<std::string> elsewhere = UserFolderFile(tail, false);
  if (elsewhere && holds(*elsewhere)) return elsewhere;
  return std::nullopt;
}

// The file in use: the first that exists of the one beside the executable
// (`runDirectory` + tail) and the one in the per-user folder; nothing when
// neither does. Something of that name counts, a folder included.
[[nodiscard]] std::optional<std::string> PlacedFile(Files& files, std::string_view runDirectory, std::string_view tail);

}  // namespace platform::system
