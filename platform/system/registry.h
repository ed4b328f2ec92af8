// Registry text values and key deletion, behind an interface so that a test
// can make the machine-wide write fail and record the order of steps.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace platform::system {

enum class RegistryRoot {
  ClassesRoot,   // HKEY_CLASSES_ROOT
  CurrentUser,   // HKEY_CURRENT_USER
  LocalMachine,  // HKEY_LOCAL_MACHINE
};

// A registry path relative to its root, split at its last backslash: the part before names
// a key, the part after a value in it, "" being the key's default value.
// Without a backslash the whole path names a value of the root itself.
struct RegistryPath {
  std::string key;
  std::string value;
};

inline RegistryPath SplitRegistryPath(std::string_view path) {
  const size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

// What a delete came to. Only "not there" is absence: a key that could not
// be opened, or refused the delete, is still there as far as anyone knows.
enum class [[nodiscard]] Deleted {
  Yes,       // deleted now
  NotThere,  // neither the value nor the key of that path is there
  No,        // there, or not known to be gone: left as it was
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens the key of the split path for KEY_WRITE, or else creates it with
  // its missing parents, then sets a REG_SZ value with its terminating zero
  // counted. False when nothing was written.
  [[nodiscard]] virtual bool WriteText(RegistryRoot root, const std::string& path, const std::string& value) = 0;
  // Deletes the value the split path names; when that key does not open or
  // holds no such value, deletes the key the whole path names instead.
  [[nodiscard]] virtual Deleted Delete(RegistryRoot root, const std::string& path) = 0;
  // The text the split path names, as ReadRegistryText reads it.
  [[nodiscard]] virtual std::optional<std::string> ReadText(RegistryRoot root, const std::string& path) = 0;
};

Registry& RealRegistry();

// The text the split path names (REG_SZ, or REG_EXPAND_SZ with its variables
// expanded), whatever its length; nothing when the key or the value is
// missing or the value holds no text. The one place that reads the registry.
[[nodiscard]] std::optional<std::string> ReadRegistryText(RegistryRoot root, const std::string& path);

}  // namespace platform::system
