/*
 * Builds the path texts that lock and unlock pass to each other by plain joining. Also screens
 * paths for a last name that resolves to itself, and for a length counted in characters rather
 * than bytes.
 */
#include "lock/locked_path.h"

#include "platform/text/text.h"

namespace lock {

std::string PasswordFileIn(std::string_view folder) { return platform::text::Join({folder, "\\mm.dat"}); }

std::string LockTarget(const UnlockedPath& unlocked) { return platform::text::Join({unlocked.Text(), "..\\"}); }

std::string LockedPasswordFile(const UnlockedPath& unlocked) {
  return platform::text::Join({unlocked.Text(), "..\\mm.dat"});
}

std::string LockedFolder(const LockedPath& locked) { return platform::text::Join({locked.Text(), ".\\"}); }

std::string PasswordFileOfLocked(const LockedPath& locked) {
  return platform::text::Join({locked.Text(), ".\\mm.dat"});
}

UnlockedPath RestoredPath(const LockedPath& locked) {
  const std::string& text = locked.Text();
  // Drops the dot the shell appends: "D:\data." gives "D:\data". An empty text stays empty instead
  // of subtracting one from zero.
  return UnlockedPath(text.substr(0, text.empty() ? 0 : text.size() - 1));
}

bool EndsInDot(std::string_view path) {
  return !path.empty() && path.back() == '.';
}

bool HasPlainLastName(std::string_view path) {
  size_t start = 0;
  for (char separator : {'\\', '/', ':'}) {
    const size_t at = path.rfind(separator);
    // The latest of the three separators wins. For "D:" the colon gives start 2 and an empty name,
    // just as "D:\" does.
    if (at != std::string_view::npos && at + 1 > start) start = at + 1;
  }
  const std::string_view name = path.substr(start);
  if (name.empty()) return false;
  return name.back() != '.' && name.back() != ' ';
}

size_t CharacterCount(std::string_view path) {
  size_t n = 0;
  for (const char c : path) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;  // a UTF-8 continuation byte starts nothing
  }
  return n;
}

bool FitsMaxPath(std::string_view path) { return CharacterCount(path) <= kMaxPathCharacters; }

}  // namespace lock
