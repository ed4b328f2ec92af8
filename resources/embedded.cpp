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

// Whether the file at the path holds exactly these bytes: its size first,
// then block by block as it is read, so that a file of any size costs one
// block of memory and the first difference ends the read.
bool HoldsExactly(platform::system::Files& files, const std::string& path, std::string_view content) {
  const platform::system::Sized size = files.FileSize(path);
  if (size.presence != platform::system::Presence::There || size.bytes != content.size()) return false;
  size_t at = 0;
  const bool read = files.ReadBlocks(path, [&](std::string_view block) {
    if (block.size() > content.size() - at || content.compare(at, block.size(), block) != 0) {
      at = content.size() + 1;  // a difference, or more than the size said
      return false;
    }
    at += block.size();
    return true;
  });
  return read && at == content.size();
}

// Whether what the path holds can be used as the carried file. The engine
// is code that runs with the user's rights, so only the engine we carry
// serves, byte for byte: any other file of its name, whoever put it there,
// is replaced before anything is loaded, and a stranger's file is never
// parsed. The skin and the movie are data the engine and the movie view
// read with care: they serve unless empty, and a directory of their name is
// passed on as it is.
bool Serves(platform::system::Files& files, const EmbeddedFile& file, const std::string& path) {
  if (&file == &SkinEngineFile()) {
    const std::string_view content = file.Content();
    return !content.empty() && HoldsExactly(files, path, content);
  }
  if (!files.Exists(path)) return false;
  const platform::system::Sized size = files.FileSize(path);
  return size.presence != platform::system::Presence::There || size.bytes != 0;
}

// The file at the path: kept when it serves, else written whole.
bool PlaceAt(platform::system::Files& files, const EmbeddedFile& file, const std::string& path,
             std::string_view content) {
  return Serves(files, file, path) || platform::system::WriteWhole(files, path, content);
}

}  // namespace

Extracted ExtractEmbeddedFile(platform::system::Files& files, const std::string& runDirectory,
                              const EmbeddedFile& file) {
  const std::string_view content = file.Content();
  // A build without the resource would write an empty file in the way of
  // the real one; the step that uses the file reports it missing.
  if (content.empty()) return {};
  if (PlaceAt(files, file, platform::text::Join({runDirectory, file.tail}), content)) return {};
  const std::optional<std::string> elsewhere = platform::system::UserFolderFile(file.tail, true);
  if (elsewhere && PlaceAt(files, file, *elsewhere, content)) return {};
  // The message names the per-user folder whether it could not be made or
  // could not take the file; a system that names none has only the one.
  Extracted result{false, {runDirectory}};
  if (const std::optional<std::string> user = platform::system::UserDataFolder()) result.refused.push_back(*user);
  return result;
}

std::optional<std::string> ServingPath(platform::system::Files& files, const std::string& runDirectory,
                                       const EmbeddedFile& file) {
  return platform::system::FirstPlaced(runDirectory, file.tail,
                                       [&](const std::string& path) { return Serves(files, file, path); });
}

std::string UsedPath(platform::system::Files& files, const std::string& runDirectory, const EmbeddedFile& file) {
  const std::optional<std::string> serving = ServingPath(files, runDirectory, file);
  if (serving) return *serving;
  const std::string beside = platform::text::Join({runDirectory, file.tail});
  return platform::system::PlacedFile(files, runDirectory, file.tail).value_or(beside);
}

}  // namespace resources
