// The Explorer context-menu verb for folders, Folder\shell\Talvenor, whose
// command starts this executable with the folder's path.
#pragma once

#include <string_view>

namespace platform::system { class Registry; }

namespace settings {

// Writes the verb's command for the executable `executableName` in
// `runDirectory` for this user only, under HKEY_CURRENT_USER\Software\Classes,
// and drops a machine-wide verb of ours that an older version left, where
// the user may.
void InstallMenuEntry(platform::system::Registry& registry, std::string_view runDirectory,
                      std::string_view executableName);

// Deletes the verb from both places; a missing entry is no error.
void RemoveMenuEntry(platform::system::Registry& registry);

}  // namespace settings
