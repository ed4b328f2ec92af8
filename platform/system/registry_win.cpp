// The real registry, wide: the registry keeps UTF-16, so a command value
// holds the executable's path exactly, whatever its characters.
#include "platform/system/registry.h"

#include <windows.h>

#include "platform/base/owners_win.h"
#include "platform/text/system_text.h"

namespace platform::system {
namespace {

base::RegKey OpenKey(HKEY base, const std::wstring& path, REGSAM access) {
  HKEY key = nullptr;
  return base::RegKey(RegOpenKeyExW(base, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

// The key, created with its missing parents if need be; empty when that fails.
base::RegKey CreateKey(HKEY base, const std::wstring& path) {
  HKEY key = nullptr;
  return base::RegKey(RegCreateKeyW(base, path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr);
}

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
  }
  return HKEY_CLASSES_ROOT;
}

// A split path in UTF-16.
struct WidePath {
  std::wstring key;
  std::wstring value;
};

WidePath Widen(const RegistryPath& parts) { return {text::ToWide(parts.key), text::ToWide(parts.value)}; }

// The bytes of a REG_SZ value: the text and its terminating zero.
// NOLINTNEXTLINE(bugprone-misplaced-widening-cast): size_t and DWORD are both 32 bits in this 32-bit program
DWORD TextBytes(const std::wstring& text) { return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)); }

// A text value as stored: its type (REG_SZ or REG_EXPAND_SZ), its size in
// bytes, and its units, followed by at least one zero whether the value has
// its own or not.
struct StoredText {
  DWORD type;
  DWORD bytes;
  std::wstring units;
};

// Nothing when the key or the value is missing, or the value is no text.
std::optional<StoredText> QueryText(HKEY base, const WidePath& parts) {
  const base::RegKey key = OpenKey(base, parts.key, KEY_QUERY_VALUE);
  StoredText stored{0, 0, {}};
  if (!key ||
      RegQueryValueExW(key.Get(), parts.value.c_str(), nullptr, &stored.type, nullptr, &stored.bytes) !=
          ERROR_SUCCESS ||
      (stored.type != REG_SZ && stored.type != REG_EXPAND_SZ))
    return std::nullopt;
  stored.units.assign(stored.bytes / sizeof(wchar_t) + 1, L'\0');  // room for a zero the value may lack
  if (RegQueryValueExW(key.Get(), parts.value.c_str(), nullptr, &stored.type,
                       reinterpret_cast<BYTE*>(&stored.units[0]), &stored.bytes) != ERROR_SUCCESS)
    return std::nullopt;
  return stored;
}

// The value is already there as REG_SZ with exactly this text and its zero.
bool HoldsText(HKEY base, const WidePath& parts, const std::wstring& value) {
  const std::optional<StoredText> stored = QueryText(base, parts);
  return stored && stored->type == REG_SZ && stored->bytes == TextBytes(value) &&
         stored->units.compare(0, value.size() + 1, value.c_str(), value.size() + 1) == 0;
}

class WinRegistry final : public Registry {
 public:
  bool WriteText(RegistryRoot root, const std::string& path, const std::string& text) override {
    const WidePath parts = Widen(SplitRegistryPath(path));
    const std::wstring value = text::ToWide(text);
    const HKEY base = RootKey(root);
    // Written at every start: a value already in place is left alone, which
    // spares a registry write (and its flush of the hive) per start.
    if (HoldsText(base, parts, value)) return true;
    base::RegKey key = OpenKey(base, parts.key, KEY_WRITE);
    if (!key) key = CreateKey(base, parts.key);
    if (!key) return false;
    return RegSetValueExW(key.Get(), parts.value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          TextBytes(value)) == ERROR_SUCCESS;
  }

  Deleted Delete(RegistryRoot root, const std::string& path) override {
    const WidePath parts = Widen(SplitRegistryPath(path));
    const HKEY base = RootKey(root);
    // Whether the value is known to be missing: its key missing, or holding
    // no value of that name.
    bool noValue = false;
    {
      HKEY opened = nullptr;
      const LONG open = RegOpenKeyExW(base, parts.key.c_str(), 0, KEY_WRITE, &opened);
      const base::RegKey key(open == ERROR_SUCCESS ? opened : nullptr);
      const LONG value = key ? RegDeleteValueW(key.Get(), parts.value.c_str()) : open;
      if (value == ERROR_SUCCESS) return Deleted::Yes;
      noValue = value == ERROR_FILE_NOT_FOUND;
    }
    const LONG deleted = RegDeleteKeyW(base, text::ToWide(path).c_str());
    if (deleted == ERROR_SUCCESS) return Deleted::Yes;
    return noValue && deleted == ERROR_FILE_NOT_FOUND ? Deleted::NotThere : Deleted::No;
  }

  std::optional<std::string> ReadText(RegistryRoot root, const std::string& path) override {
    return ReadRegistryText(root, path);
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
  const std::optional<StoredText> stored = QueryText(RootKey(root), Widen(SplitRegistryPath(path)));
  if (!stored) return std::nullopt;
  const std::wstring text = stored->units.substr(0, stored->units.find(L'\0'));
  if (stored->type == REG_EXPAND_SZ) {
    const std::optional<std::wstring> expanded = Expanded(text);
    if (!expanded) return std::nullopt;
    return text::FromWide(*expanded);
  }
  return text::FromWide(text);
}

Registry& RealRegistry() {
  static WinRegistry instance;
  return instance;
}

}  // namespace platform::system
