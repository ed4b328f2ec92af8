// The password file mm.dat: the password's bytes as typed, nothing else.
#pragma once

#include <optional>
#include <string>

namespace platform::system { class Files; }

namespace lock {

// The first line of the file: LF, NUL and 0x1A end it, a lead byte takes its
// trail byte along, one trailing CR is dropped. No file there (absent, a
// folder of that name), an empty file and a link read as the empty text; a
// file with bytes in it that cannot be read whole (held open by another
// process, a read error) reads as nothing: its password is not known, and
// taking it for the empty one would let anyone in and lock its owner out.
std::optional<std::string> ReadPasswordFile(platform::system::Files& files, const std::string& path);

// The same for the routing, which only asks whether there is a password to
// be typed: a file that cannot be read reads as the empty text.
std::string ReadStoredPassword(platform::system::Files& files, const std::string& path);

// Creates or truncates the file and writes the password's bytes. Does
// nothing for an empty path. True only when every byte reached the file.
bool WritePasswordFile(platform::system::Files& files, const std::string& path,
                       const std::string& password);

// Deletes the file, clearing a read-only attribute first if that is what
// stands in the way. True when the file is gone (or was never there), as
// the disk shows afterwards: under Wine a delete only marks the file, which
// goes when its last handle closes, and a failure then never reaches the
// delete's result.
bool DeletePasswordFile(platform::system::Files& files, const std::string& path);

}  // namespace lock
