// The real registry: the A functions, texts in the ANSI code page.
#include "platform/system/registry.h"

#include <windows.h>

#include "platform/base/owners_win.h"

namespace platform {
namespace {

// The key, created with its missing parents if need be; empty when that fails.
RegKey CreateKey(HKEY base, const std::string& path) {
  HKEY key = nullptr;
  return RegKey(RegCreateKeyA(base, path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr);
}

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
  }
  return HKEY_CLASSES_ROOT;
}

// The value is already there as REG_SZ with exactly these bytes.
bool HoldsText(HKEY base, const RegistryPath& parts, const std::string& value) {
  const RegKey key = OpenRegKey(base, parts.key.c_str(), KEY_QUERY_VALUE);
  if (!key) return false;
  std::string stored(value.size() + 1, '\0');
  DWORD type = 0;
  DWORD size = static_cast<DWORD>(stored.size());
  return RegQueryValueExA(key.Get(), parts.value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&stored[0]),
                          &size) == ERROR_SUCCESS &&
         type == REG_SZ && size == value.size() + 1 && stored.compare(0, value.size(), value) == 0 &&
         stored[value.size()] == '\0';
}

class WinRegistry final : public Registry {
 public:
  bool WriteText(RegistryRoot root, const std::string& path, const std::string& value) override {
    const RegistryPath parts = SplitRegistryPath(path);
    const HKEY base = RootKey(root);
    // Written at every start: a value already in place is left alone. That
    // spares a registry write per start, and a user without the right to
    // write the machine-wide entry is not sent to the per-user fallback when
    // the entry is already there.
    if (HoldsText(base, parts, value)) return true;
    RegKey key = OpenRegKey(base, parts.key.c_str(), KEY_WRITE);
    if (!key) key = CreateKey(base, parts.key);
    if (!key) return false;
    return RegSetValueExA(key.Get(), parts.value.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  }

  bool Delete(RegistryRoot root, const std::string& path) override {
    const RegistryPath parts = SplitRegistryPath(path);
    const HKEY base = RootKey(root);
    {
      const RegKey key = OpenRegKey(base, parts.key.c_str(), KEY_WRITE);
      if (key && RegDeleteValueA(key.Get(), parts.value.c_str()) == ERROR_SUCCESS) {
        return true;
      }
    }
    return RegDeleteKeyA(base, path.c_str()) == ERROR_SUCCESS;
  }
};

std::optional<std::string> Expanded(const std::string& text) {
  const DWORD n = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::string out(n, '\0');
  if (ExpandEnvironmentStringsA(text.c_str(), &out[0], n) == 0) return std::nullopt;
  out.resize(out.find('\0'));
  return out;
}

}  // namespace

std::optional<std::string> ReadRegistryText(RegistryRoot root, const std::string& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  const RegKey key = OpenRegKey(RootKey(root), parts.key.c_str(), KEY_QUERY_VALUE);
  DWORD type = 0;
  DWORD size = 0;
  if (!key || RegQueryValueExA(key.Get(), parts.value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  std::string text(size + 1, '\0');  // room for a zero the value may lack
  if (RegQueryValueExA(key.Get(), parts.value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  text.resize(text.find('\0'));
  return type == REG_EXPAND_SZ ? Expanded(text) : text;
}

Registry& RealRegistry() {
  static WinRegistry instance;
  return instance;
}

}  // namespace platform
