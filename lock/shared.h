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

inline bool IsDirectory(uint32_t attributes) {
  return attributes != platform::system::kInvalidAttributes &&
         (attributes & platform::system::kAttributeDirectory) != 0;
}

// A folder that is a symbolic link or a junction is refused: the rename
// would move the link (the data staying open under its real name) or, under
// Wine, the data it points to.
inline bool IsLinkedFolder(uint32_t attributes) {
  return IsDirectory(attributes) && (attributes & platform::system::kAttributeReparsePoint) != 0;
}

// The locked path names a folder that is itself a link: refused before
// anything else is looked at.
bool IsLockedLink(platform::system::Files& files, const std::string& locked);

// A locked path whose folder is really there: it ends in the dot the shell
// appends, it restores to a plain name, its password file's path fits, and
// L + ".\" is a directory of its own and its mm.dat no link. Anything else (an ordinary folder with a dot in
// its path, a folder holding its own mm.dat) must not be renamed or have
// its mm.dat replaced or deleted.
bool IsLockedFolder(platform::system::Files& files, const std::string& locked);

// Whether unlock or change password may act on the locked path: not when
// its folder is a link, nor when it is no locked folder: an empty box, which
// would name .\mm.dat in the current directory, or an ordinary folder (a dot
// in its path, an mm.dat of its own), which would be renamed to its path
// less one byte.
enum class LockedPath { Accepted, Linked, NotLocked };
LockedPath CheckLockedPath(platform::system::Files& files, const std::string& locked);

}  // namespace lock
