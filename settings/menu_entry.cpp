#include "settings/menu_entry.h"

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
// administrator rights.
constexpr char kPerUserClasses[] = "Software\\Classes\\";

void RemoveFrom(platform::system::Registry& registry, RegistryRoot root, const std::string& prefix) {
  // The command key first: a key that still has subkeys is not deleted.
  registry.Delete(root, platform::text::Join({prefix, kCommandKey}));
  registry.Delete(root, platform::text::Join({prefix, kVerbKey}));
}

}  // namespace

void InstallMenuEntry(platform::system::Registry& registry, std::string_view runDirectory,
                      std::string_view executableName) {
  const std::string command = settings::MenuCommandText(runDirectory, executableName);
  if (registry.WriteText(RegistryRoot::ClassesRoot, kCommandValue, command)) return;
  // Both keys of the entry belong in one hive: drop whatever a half-done
  // machine-wide write may have left before writing the entry per user.
  RemoveFrom(registry, RegistryRoot::ClassesRoot, "");
  registry.WriteText(RegistryRoot::CurrentUser, platform::text::Join({kPerUserClasses, kCommandValue}), command);
}

void RemoveMenuEntry(platform::system::Registry& registry) {
  // Per user first: in the merged view of HKEY_CLASSES_ROOT the per-user keys
  // hide the machine-wide ones.
  RemoveFrom(registry, RegistryRoot::CurrentUser, kPerUserClasses);
  RemoveFrom(registry, RegistryRoot::ClassesRoot, "");
}

}  // namespace settings
