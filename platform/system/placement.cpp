/*
 * Builds paths under the per-user data folder, and picks the file in use through FirstPlaced, with
 * existence as seen by Files as its test.
 */
#include "platform/system/placement.h"

#include "platform/system/files.h"
#include "platform/system/user_folder.h"

namespace platform::system {

std::optional<std::string> UserFolderFile(std::string_view tail, bool makeFolder) {
  const std::optional<std::string> folder = UserDataFolder();
  // A failed MakeFolder gives nothing, so a caller asking for the folder never gets a path whose
  // folder could not be made.
  if (!folder || (makeFolder && !MakeFolder(*folder))) return std::nullopt;
  return text::Join({*folder, tail});
}

std::optional<std::string> PlacedFile(Files& files, std::string_view runDirectory, std::string_view tail) {
  return FirstPlaced(runDirectory, tail, [&files](const std::string& path) { return files.Exists(path); });
}

}  // namespace platform::system
