// What the operations look at before they act on a folder: that it is a
// folder of its own, not a link, and, for unlock and change password, that
// a locked path names a locked folder.
#pragma once

#include <string>

#include "lock/locked_path.h"
#include "platform/system/files.h"

namespace lock {

inline bool IsDirectory(const platform::system::Entry& entry) {
  return entry.presence == platform::system::Presence::There &&
         (entry.attributes & platform::system::kAttributeDirectory) != 0;
}

// A folder that is a symbolic link or a junction is refused: the rename
// would move the link (the data staying open under its real name) or, under
// Wine, the data it points to.
inline bool IsLinkedFolder(const platform::system::Entry& entry) {
  return IsDirectory(entry) && (entry.attributes & platform::system::kAttributeReparsePoint) != 0;
}

// The locked path's folder looked at by its own name, literally (L + ".\"
// reaches a link's target): Absent for a path that ends in no dot or has
// no literal form.
[[nodiscard]] platform::system::Entry LockedFolderItself(platform::system::Files& files, const LockedPath& locked);

// Whether unlock or change password may act on the locked path: only when
// it ends in the dot the shell appends, it restores to a plain name, its
// password file's path fits, and L + ".\" is a directory of its own whose
// mm.dat is no link. Linked: its folder is a link. NotLocked: an empty box,
// which would name .\mm.dat in the current directory, or an ordinary folder
// (a dot in its path, an mm.dat of its own), which would be renamed to its
// path less one byte. Unknown: a look-up failed, so neither can be said.
enum class [[nodiscard]] LockedFolderCheck { Accepted, Linked, NotLocked, Unknown };
LockedFolderCheck CheckLockedPath(platform::system::Files& files, const LockedPath& locked);

}  // namespace lock
