#include "resources/embedded.h"

#include "platform/system/files.h"
#include "platform/system/module.h"
#include "platform/system/placement.h"
#include "platform/system/user_folder.h"
#include "platform/text/text.h"
#include "resources/embedded_ids.h"

#include <cstdint>
#include <optional>

namespace resources {

std::string_view EmbeddedFile::Content() const {
  const std::string_view carried = platform::system::ModuleResource(resource);
  if (!packed) return carried;
  if (!unpackedYet) unpacked = platform::system::Unpack(carried);
  unpackedYet = true;
  return unpacked;
}

const EmbeddedFile& SkinEngineFile() {
  static const EmbeddedFile file{"\\SkinH_EL.dll", TALVENOR_RES_SKIN_ENGINE, true};
  return file;
}

const EmbeddedFile& SkinFile() {
  static const EmbeddedFile file{"\\skin.she", TALVENOR_RES_SKIN_FILE, false};
  return file;
}

const EmbeddedFile& MovieFile() {
  static const EmbeddedFile file{"\\gy.swf", TALVENOR_RES_MOVIE, false};
  return file;
}

namespace {

// The entry point the program calls; an engine without it is not ours.
constexpr char kEngineEntry[] = "SkinH_AttachEx";

// Whether what the path holds can be used as the carried file. Only the
// engine is looked into, since a broken one ends every start; the skin and
// the movie serve unless empty, and a directory of their name is passed on
// as it is.
bool Serves(platform::system::Files& files, const EmbeddedFile& file, const std::string& path) {
  if (&file == &SkinEngineFile()) return platform::system::LibraryExports(path, kEngineEntry);
  if (!files.Exists(path)) return false;
  const std::optional<uint64_t> size = files.FileSize(path);
  return !size || *size != 0;
}

// The file in the folder: kept when it serves, else written whole.
bool PlaceIn(platform::system::Files& files, const EmbeddedFile& file, const std::string& folder,
             std::string_view content) {
  const std::string path = platform::text::Join({folder, file.tail});
  return Serves(files, file, path) || platform::system::WriteWhole(files, path, content);
}

}  // namespace

Extracted ExtractEmbeddedFile(platform::system::Files& files, const std::string& runDirectory,
                              const EmbeddedFile& file) {
  const std::string_view content = file.Content();
  // A build without the resource would write an empty file in the way of
  // the real one; the step that uses the file reports it missing.
  if (content.empty()) return {};
  if (PlaceIn(files, file, runDirectory, content)) return {};
  Extracted result{false, {runDirectory}};
  const std::optional<std::string> user = platform::system::UserDataFolder();
  if (!user) return result;
  if (platform::system::MakeFolder(*user) && PlaceIn(files, file, *user, content)) return {};
  result.refused.push_back(*user);
  return result;
}

std::string UsedPath(platform::system::Files& files, const std::string& runDirectory, const EmbeddedFile& file) {
  const std::string beside = platform::text::Join({runDirectory, file.tail});
  if (Serves(files, file, beside)) return beside;
  const std::optional<std::string> elsewhere = platform::system::UserFolderFile(file.tail, false);
  if (elsewhere && Serves(files, file, *elsewhere)) return *elsewhere;
  return platform::system::PlacedFile(files, runDirectory, file.tail).value_or(beside);
}

}  // namespace resources
