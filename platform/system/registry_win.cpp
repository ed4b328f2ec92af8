// The real registry, wide: the registry keeps UTF-16, so a command value
// holds the executable's path exactly, whatever its characters.
#include "platform/system/registry.h"

#include <windows.h>

#include "platform/base/owners_win.h"
#include "platform/text/system_text.h"

namespace platform {
namespace {

RegKey OpenKey(HKEY base, const std::wstring& path, REGSAM access) {
  HKEY key = nullptr;
  return RegKey(RegOpenKeyExW(base, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

// The key, created with its missing parents if need be; empty when that fails.
RegKey CreateKey(HKEY base, const std::wstring& path) {
  HKEY key = nullptr;
  return RegKey(RegCreateKeyW(base, path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr);
}

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
  }
  return HKEY_CLASSES_ROOT;
}

// A split path in UTF-16.
struct WidePath {
  std::wstring key;
  std::wstring value;
};

WidePath Widen(const RegistryPath& parts) { return {ToWide(parts.key), ToWide(parts.value)}; }

// The bytes of a REG_SZ value: the text and its terminating zero.
DWORD TextBytes(const std::wstring& text) { return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)); }

// The value is already there as REG_SZ with exactly this text.
bool HoldsText(HKEY base, const WidePath& parts, const std::wstring& value) {
  const RegKey key = OpenKey(base, parts.key, KEY_QUERY_VALUE);
  if (!key) return false;
  std::wstring stored(value.size() + 1, L'\0');
  DWORD type = 0;
  DWORD size = TextBytes(value);
  return RegQueryValueExW(key.Get(), parts.value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&stored[0]),
                          &size) == ERROR_SUCCESS &&
         type == REG_SZ && size == TextBytes(value) && stored.compare(0, value.size(), value) == 0 &&
         stored[value.size()] == L'\0';
}

class WinRegistry final : public Registry {
 public:
  bool WriteText(RegistryRoot root, const std::string& path, const std::string& text) override {
    const WidePath parts = Widen(SplitRegistryPath(path));
    const std::wstring value = ToWide(text);
    const HKEY base = RootKey(root);
    // Written at every start: a value already in place is left alone. That
    // spares a registry write per start, and a user without the right to
    // write the machine-wide entry is not sent to the per-user fallback when
    // the entry is already there.
    if (HoldsText(base, parts, value)) return true;
    RegKey key = OpenKey(base, parts.key, KEY_WRITE);
    if (!key) key = CreateKey(base, parts.key);
    if (!key) return false;
    return RegSetValueExW(key.Get(), parts.value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          TextBytes(value)) == ERROR_SUCCESS;
  }

  bool Delete(RegistryRoot root, const std::string& path) override {
    const WidePath parts = Widen(SplitRegistryPath(path));
    const HKEY base = RootKey(root);
    {
      const RegKey key = OpenKey(base, parts.key, KEY_WRITE);
      if (key && RegDeleteValueW(key.Get(), parts.value.c_str()) == ERROR_SUCCESS) {
        return true;
      }
    }
    return RegDeleteKeyW(base, ToWide(path).c_str()) == ERROR_SUCCESS;
  }
};

std::optional<std::wstring> Expanded(const std::wstring& text) {
  const DWORD n = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring out(n, L'\0');
  if (ExpandEnvironmentStringsW(text.c_str(), &out[0], n) == 0) return std::nullopt;
  out.resize(out.find(L'\0'));
  return out;
}

}  // namespace

std::optional<std::string> ReadRegistryText(RegistryRoot root, const std::string& path) {
  const WidePath parts = Widen(SplitRegistryPath(path));
  const RegKey key = OpenKey(RootKey(root), parts.key, KEY_QUERY_VALUE);
  DWORD type = 0;
  DWORD size = 0;
  if (!key || RegQueryValueExW(key.Get(), parts.value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');  // room for a zero the value may lack
  if (RegQueryValueExW(key.Get(), parts.value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  text.resize(text.find(L'\0'));
  if (type == REG_EXPAND_SZ) {
    const std::optional<std::wstring> expanded = Expanded(text);
    if (!expanded) return std::nullopt;
    return FromWide(*expanded);
  }
  return FromWide(text);
}

Registry& RealRegistry() {
  static WinRegistry instance;
  return instance;
}

}  // namespace platform
