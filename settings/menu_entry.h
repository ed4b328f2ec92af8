// The Explorer context-menu verb for folders, Folder\shell\Talvenor, whose
// command starts this executable with the folder's path.
#pragma once

#include <string_view>

namespace platform::system { class Registry; }

namespace settings {

// Writes the verb's command for the executable `executableName` in
// `runDirectory` for this user only, under HKEY_CURRENT_USER\Software\Classes,
// and drops a machine-wide verb that an older version of this very
// executable left, where the user may. True when this user's verb is in
// place.
[[nodiscard]] bool InstallMenuEntry(platform::system::Registry& registry, std::string_view runDirectory,
                                    std::string_view executableName);

// Deletes this user's verb, and a machine-wide one whose command names this
// very executable, where the user may; a missing entry is no error. True
// when this user's verb is gone (deleted, or not there).
[[nodiscard]] bool RemoveMenuEntry(platform::system::Registry& registry, std::string_view runDirectory,
                                   std::string_view executableName);

}  // namespace settings
