// What the program builds from the file functions alone, the same over the
// real layer and over a test's.
#include "platform/system/files.h"

namespace platform::system {

bool WriteWhole(Files& files, const std::string& path, std::string_view content, std::string_view temporaryStem,
                std::string_view extension) {
  const std::string stem(temporaryStem.empty() ? std::string_view(path) : temporaryStem);
  // Creating the temporary file only where nothing of its name is yet keeps
  // whatever another program left there; the next name is tried instead.
  for (int n = 0; n < 100; ++n) {
    const std::string temporary = stem + (n == 0 ? std::string() : std::to_string(n)) + std::string(extension);
    switch (files.WriteNew(temporary, content)) {
      case NewFile::Exists:
        continue;
      case NewFile::NotCreated:
        return false;
      case NewFile::WriteFailed:
        // Already failing; a temporary the disk will not let go is read by nobody.
        (void)files.Delete(temporary);
        return false;
      case NewFile::Written:
        // Flushed before the move: a move that reached the disk ahead of the
        // data leaves `path` empty after a power cut.
        if (files.Flush(temporary) && files.MoveReplace(temporary, path)) return true;
        (void)files.Delete(temporary);  // as above
        return false;
    }
  }
  return false;
}

}  // namespace platform::system
