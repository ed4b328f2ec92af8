#include "settings/menu_entry.h"

#include <optional>
#include <string>

#include "platform/system/registry.h"
#include "platform/text/text.h"
#include "settings/menu_text.h"

namespace settings {

namespace {

using platform::system::RegistryRoot;

// The trailing backslash names the command key's default value.
constexpr char kCommandValue[] = "Folder\\shell\\Talvenor\\command\\";
constexpr char kCommandKey[] = "Folder\\shell\\Talvenor\\command";
constexpr char kVerbKey[] = "Folder\\shell\\Talvenor";
// Explorer merges this per-user view into HKEY_CLASSES_ROOT; it needs no
// administrator rights, and the verb reaches no other user: a program in a
// folder that others can write must not be started by their Explorer.
constexpr char kPerUserClasses[] = "Software\\Classes\\";
// Where a machine-wide verb really lies. HKEY_CLASSES_ROOT shows the
// per-user verb in its place once that exists, and a delete through it
// would remove the per-user one.
constexpr char kMachineClasses[] = "Software\\Classes\\";

// The command key first: a key that still has subkeys is not deleted. A
// verb key that another program's subkey keeps stays: without our command
// it starts nothing. What counts is whether the command is gone.
bool RemoveFrom(platform::system::Registry& registry, RegistryRoot root, const std::string& prefix) {
  const platform::system::Deleted command = registry.Delete(root, platform::text::Join({prefix, kCommandKey}));
  (void)registry.Delete(root, platform::text::Join({prefix, kVerbKey}));
  return command != platform::system::Deleted::No;
}

// Older versions wrote the verb under HKEY_CLASSES_ROOT, machine-wide for an
// administrator. Only a verb whose command names this very executable is
// taken away: another installation's, in another folder, is its own.
// Without the rights the deletes fail, and the verb stays as it was.
void RemoveMachineWideVerb(platform::system::Registry& registry, std::string_view runDirectory,
                           std::string_view executableName) {
  const std::optional<std::string> command =
      registry.ReadText(RegistryRoot::LocalMachine, platform::text::Join({kMachineClasses, kCommandValue}));
  if (!command || !CommandNamesProgram(*command, runDirectory, executableName)) return;
  (void)RemoveFrom(registry, RegistryRoot::LocalMachine, kMachineClasses);
}

}  // namespace

bool InstallMenuEntry(platform::system::Registry& registry, std::string_view runDirectory,
                      std::string_view executableName) {
  RemoveMachineWideVerb(registry, runDirectory, executableName);
  return registry.WriteText(RegistryRoot::CurrentUser, platform::text::Join({kPerUserClasses, kCommandValue}),
                            MenuCommandText(runDirectory, executableName));
}

bool RemoveMenuEntry(platform::system::Registry& registry, std::string_view runDirectory,
                     std::string_view executableName) {
  const bool removed = RemoveFrom(registry, RegistryRoot::CurrentUser, kPerUserClasses);
  RemoveMachineWideVerb(registry, runDirectory, executableName);
  return removed;
}

}  // namespace settings
