// The real registry: the A functions, texts in the ANSI code page.
#include "platform/registry.h"

#include <windows.h>

#include "platform/owners_win.h"

namespace platform {
namespace {

// The key, created with its missing parents if need be; empty when that fails.
RegKey CreateKey(HKEY base, const std::string& path) {
  HKEY key = nullptr;
  return RegKey(RegCreateKeyA(base, path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr);
}

// A value outside the two named roots falls back to HKEY_CLASSES_ROOT.
HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
  }
  return HKEY_CLASSES_ROOT;
}

class WinRegistry final : public Registry {
 public:
  // Opens the key for writing, or creates it with its parents when opening fails; the size counts
  // the terminating zero, so "abc" is stored as four bytes.
  bool WriteText(RegistryRoot root, const std::string& path, const std::string& value) override {
    const RegistryPath parts = SplitRegistryPath(path);
    const HKEY base = RootKey(root);
    RegKey key = OpenRegKey(base, parts.key.c_str(), KEY_WRITE);
    if (!key) key = CreateKey(base, parts.key);
    if (!key) return false;
    return RegSetValueExA(key.Get(), parts.value.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  }

  // Tries the path first as a value under its key, then, when that fails, as a whole key; the
  // inner scope closes the key handle before the key deletion.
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

}  // namespace

// One instance, built on the first call and shared by every caller.
Registry& RealRegistry() {
  static WinRegistry instance;
  return instance;
}

}  // namespace platform
