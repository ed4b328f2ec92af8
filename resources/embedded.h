// The three files Talvenor.exe carries (as RCDATA resources, see
// embedded.cmake) and their extraction into the run directory.
#pragma once

#include <string>
#include <string_view>

struct Context;

namespace resources {

struct EmbeddedFile {
  const char* tail;  // "\SkinH_EL.dll": begins with the path's only separator
  int resource;      // RCDATA number in the executable
  // The carried bytes; empty only in a build that lacks the resource.
  std::string_view Content() const;
};

const EmbeddedFile& SkinEngineFile();  // \SkinH_EL.dll
const EmbeddedFile& SkinFile();        // \skin.she
const EmbeddedFile& MovieFile();       // \gy.swf

// Writes the file into the run directory unless something of that name
// (a file of any content, or a directory) is already there. When nothing
// could be created there, the per-user folder takes it instead (made when
// needed), again unless something of that name is there. Nothing is
// reported: a failed write leaves the next step to cope with the missing file.
void ExtractEmbeddedFile(Context& ctx, const EmbeddedFile& file);

// Where the file of this tail ("\name") is used, by the same rule for the
// carried files and the settings file: beside the executable when something
// of that name is there; else in the per-user folder when it is there; else
// beside the executable, where it is to be made.
std::string PlacedPath(Context& ctx, std::string_view tail);

// The tail in the per-user folder, that folder made first when `makeFolder`;
// empty when there is no such folder (or it cannot be made).
std::string UserFilePath(std::string_view tail, bool makeFolder);

}  // namespace resources
