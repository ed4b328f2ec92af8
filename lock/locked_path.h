// The path texts of a locked folder. A folder P is locked by renaming it to
// P + "..\": Windows drops one dot from a component that a backslash follows,
// so its name on disk becomes its old name plus one dot, and the shell then
// reports it as the locked path L = P + ".". Any use of L itself resolves
// back to P (the final component loses all trailing dots), which no longer
// exists; only L + ".\" reaches the folder. Texts are joined as they are:
// nothing here adds, removes or normalises a separator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace lock {

// The two kinds of path the operations hand each other: a folder's path P as
// it is open, and L = P + "." as the shell shows it locked. Each is a type of
// its own, made from a text only by name, so that one handed where the other
// is wanted does not compile.
class UnlockedPath {
 public:
  explicit UnlockedPath(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class LockedPath {
 public:
  explicit LockedPath(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// X + "\mm.dat": the password file a folder at X would hold.
std::string PasswordFileIn(std::string_view folder);

// P + "..\": the rename target that locks the folder P.
std::string LockTarget(const UnlockedPath& unlocked);
// P + "..\mm.dat": the password file of P once it is locked.
std::string LockedPasswordFile(const UnlockedPath& unlocked);

// L + ".\": the locked folder itself, reached from its locked path.
std::string LockedFolder(const LockedPath& locked);
// L + ".\mm.dat": the same file as LockedPasswordFile of the unlocked path.
std::string PasswordFileOfLocked(const LockedPath& locked);
// L without its last byte: the folder's unlocked path.
UnlockedPath RestoredPath(const LockedPath& locked);

// The last character is a dot.
bool EndsInDot(std::string_view path);

// The last component is a name that Windows resolves to itself: not empty
// (a drive root, a trailing backslash) and not ending in a dot or a blank,
// which resolution would strip. Only such a folder can be locked and
// restored under the same name.
bool HasPlainLastName(std::string_view path);

// A path takes at most MAX_PATH characters, the terminating zero included,
// as the file functions long took it; every character counts one, a
// character beyond the BMP (a surrogate pair in UTF-16) included.
constexpr size_t kMaxPathCharacters = 259;
size_t CharacterCount(std::string_view path);
bool FitsMaxPath(std::string_view path);

}  // namespace lock
