// What the operations share: the two message titles, and the tests that decide which folders they may act on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/system/files.h"
#include "platform/ui/ui.h"

struct Context;

namespace lock {

inline constexpr const char* kNotice = "提示";
inline constexpr const char* kNoticeDots = "提示..";

// mm.dat holds a password's code page 936 bytes, as a Chinese Windows has
// them, so that a folder locked on one system unlocks on any other. A typed
// password without that form cannot be stored; this says so, under the
// title and icon of the operation's own password check. A password that
// would not read back whole (ReadsBackWhole) is refused with it as well.
inline constexpr const char* kUnstorablePassword = "密码中含有无法保存的字符,请更换密码后再试";

// The bytes a password is stored and compared as; nothing when it has none.
std::optional<std::string> StoredForm(const std::string& password);

// The bytes a new password is written as: its stored form, when it has one
// that reads back whole; nothing when it must be refused with
// kUnstorablePassword.
std::optional<std::string> StorableForm(const std::string& password);

// A folder that is a symbolic link or a junction is refused with this: the
// rename would move the link (the data staying open under its real name) or,
// under Wine, the data it points to.
inline constexpr const char* kLinkedFolder = "不支持对符号链接或目录联接进行操作";

inline bool IsDirectory(uint32_t attributes) {
  return attributes != platform::kInvalidAttributes &&
         (attributes & platform::kAttributeDirectory) != 0;
}

inline bool IsLinkedFolder(uint32_t attributes) {
  return IsDirectory(attributes) && (attributes & platform::kAttributeReparsePoint) != 0;
}

// The locked path names a folder that is itself a link: refused with
// kLinkedFolder before anything else is looked at.
bool IsLockedLink(platform::Files& files, const std::string& locked);

// A locked path whose folder is really there: it ends in the dot the shell
// appends, it restores to a plain name, its password file's path fits, and
// L + ".\" is a directory of its own and its mm.dat no link. Anything else (an ordinary folder with a dot in
// its path, a folder holding its own mm.dat) must not be renamed or have
// its mm.dat replaced or deleted.
bool IsLockedFolder(platform::Files& files, const std::string& locked);

// Whether unlock or change password may act on the locked path. If not, the
// user is told why: a folder that is a link, or anything that is no locked
// folder (`notLocked`): an empty box, which would name .\mm.dat in the
// current directory, or an ordinary folder (a dot in its path, an mm.dat of
// its own), which would be renamed to its path less one byte.
bool AcceptLockedPath(Context& ctx, const std::string& locked, const char* notLocked);

// After a successful lock or unlock: the exit option closes the program
// after a pause long enough to read the result.
void ExitIfAsked(Context& ctx);

}  // namespace lock
