// The three files Talvenor.exe carries (as RCDATA resources, see
// embedded.cmake) and their extraction into the run directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system { class Files; }

namespace resources {

struct EmbeddedFile {
  const char* tail;  // "\SkinH_EL.dll": begins with the path's only separator
  int resource;      // RCDATA number in the executable
  bool packed;       // carried as tools/pack/lznt1.py packs it
  // The carried bytes; empty in a build that lacks the resource, or when a
  // packed one does not unpack. A packed file is unpacked once, on first
  // use, and kept here for the life of the process like the module's own
  // bytes, since the caller gets a view.
  std::string_view Content() const;
  mutable std::string unpacked = {};
  mutable bool unpackedYet = false;
};

const EmbeddedFile& SkinEngineFile();  // \SkinH_EL.dll
const EmbeddedFile& SkinFile();        // \skin.she
const EmbeddedFile& MovieFile();       // \gy.swf

// Where a carried file was put.
struct Extracted {
  // A file that serves is in place: beside the executable, else in the
  // per-user folder.
  bool placed = true;
  // When it is not, the folders tried, each of which could not take it.
  std::vector<std::string> refused;
};

// Puts the file beside the executable (in `runDirectory`): a file there that
// serves is kept. The engine serves only when its bytes are exactly the
// carried ones; a skin or movie serves whoever wrote it unless empty (what a
// start cut short by a full disk leaves). A file that does not serve is
// written whole in its place (temporary name, then moved over it). When that folder cannot take it,
// the per-user folder is tried the same way (made when needed). Nothing is
// shown: the caller decides what a file nowhere in place means.
[[nodiscard]] Extracted ExtractEmbeddedFile(platform::system::Files& files, const std::string& runDirectory,
                              const EmbeddedFile& file);

// Where a file that serves stands: beside the executable, else in the
// per-user folder; nothing when neither holds one. The engine is loaded by
// the same rule (resources/skin.cpp), its bytes checked again as it loads.
[[nodiscard]] std::optional<std::string> ServingPath(platform::system::Files& files, const std::string& runDirectory,
                                                     const EmbeddedFile& file);

// Where the carried file is used: beside the executable when the file there
// serves, else in the per-user folder when the one there does, else where
// something of its name stands (platform::system::PlacedFile, the settings file's
// rule too), else beside the executable.
std::string UsedPath(platform::system::Files& files, const std::string& runDirectory, const EmbeddedFile& file);

}  // namespace resources
