// What the operations share: the password's stored form, and the tests that
// decide which folders they may act on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/files.h"

namespace lock {

// mm.dat holds a password's code page 936 bytes, as a Chinese Windows has
// them, so that a folder locked on one system unlocks on any other. A typed
// password without that form cannot be stored, nor one that would not read
// back whole (ReadsBackWhole): both are refused as unstorable.

// The bytes a password is stored and compared as; nothing when it has none.
std::optional<std::string> StoredForm(const std::string& password);

// The bytes a new password is written as: its stored form, when it has one
// that reads back whole; nothing when it must be refused.
std::optional<std::string> StorableForm(const std::string& password);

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
platform::system::Entry LockedFolderItself(platform::system::Files& files, const std::string& locked);

// Whether unlock or change password may act on the locked path: only when
// it ends in the dot the shell appends, it restores to a plain name, its
// password file's path fits, and L + ".\" is a directory of its own whose
// mm.dat is no link. Linked: its folder is a link. NotLocked: an empty box,
// which would name .\mm.dat in the current directory, or an ordinary folder
// (a dot in its path, an mm.dat of its own), which would be renamed to its
// path less one byte. Unknown: a look-up failed, so neither can be said.
enum class LockedPath { Accepted, Linked, NotLocked, Unknown };
LockedPath CheckLockedPath(platform::system::Files& files, const std::string& locked);

}  // namespace lock
