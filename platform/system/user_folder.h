// The per-user folder that takes the program's files when the folder of the
// executable cannot (a write-protected stick, a read-only share).
#pragma once

#include <optional>
#include <string>

namespace platform::system {

// %LOCALAPPDATA%\Talvenor in the program's text, without a trailing
// separator; nothing when Windows names no such folder or its path has no
// exact form in the program's text. Only looked up: see MakeFolder.
[[nodiscard]] std::optional<std::string> UserDataFolder();

// CreateDirectoryW; true when a folder of that name is there afterwards,
// made now or before.
[[nodiscard]] bool MakeFolder(const std::string& path);

}  // namespace platform::system
