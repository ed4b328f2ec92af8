// The password file mm.dat: the password's bytes as typed, nothing else.
#pragma once

#include <optional>
#include <string>

#include "platform/system/files.h"

namespace lock {

// The first line of the file: LF, NUL and 0x1A end it, a lead byte takes its
// trail byte along, one trailing CR is dropped. No file there (absent, a
// folder of that name), an empty file and a link read as the empty text; a
// file that cannot be read whole (held open by another process, a read
// error) and that the listing does not show as absent or empty reads as
// nothing: its password is not known, and taking it for the empty one
// would let anyone in and lock its owner out.
[[nodiscard]] std::optional<std::string> ReadPasswordFile(platform::system::Files& files, const std::string& path);

// Creates or truncates the file and writes the password's bytes. Does
// nothing for an empty path. True only when every byte reached the file.
[[nodiscard]] bool WritePasswordFile(platform::system::Files& files, const std::string& path,
                       const std::string& password);

// Deletes the file, clearing a read-only attribute first if that is what
// stands in the way. What the disk shows afterwards, not what the delete
// answered, is returned: Absent when the file is gone (or was never there),
// There when it stays, Unknown when the look-up failed. Under Wine a delete
// only marks the file, which goes when its last handle closes, and a
// failure then never reaches the delete's result.
[[nodiscard]] platform::system::Presence DeletePasswordFile(platform::system::Files& files, const std::string& path);

}  // namespace lock
