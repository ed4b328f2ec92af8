#include "platform/system/placement.h"

#include "platform/system/files.h"
#include "platform/system/user_folder.h"
#include "platform/text/text.h"

namespace platform::system {

std::optional<std::string> UserFolderFile(std::string_view tail, bool makeFolder) {
  const std::optional<std::string> folder = UserDataFolder();
  if (!folder || (makeFolder && !MakeFolder(*folder))) return std::nullopt;
  return text::Join({*folder, tail});
}

std::optional<std::string> PlacedFile(Files& files, std::string_view runDirectory, std::string_view tail) {
  std::string beside = text::Join({runDirectory, tail});
  if (files.Exists(beside)) return beside;
  std::optional<std::string> elsewhere = UserFolderFile(tail, false);
  if (elsewhere && files.Exists(*elsewhere)) return elsewhere;
  return std::nullopt;
}

}  // namespace platform::system
