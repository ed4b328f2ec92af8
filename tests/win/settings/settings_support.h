// Shared pieces of the settings tests: recorders for the control surface and
// for the profile and registry calls (all logging into one event log, so a
// test sees the order of steps across them), temporary run directories and
// registry inspection.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/context.h"
#include "app/settings_tab.h"
#include "platform/system/files.h"
#include "settings/ini_file.h"
#include "platform/system/registry.h"
#include "platform/ui/ui.h"
#include "support/surface.h"
#include "support/temp_dir.h"
#include "settings/menu_entry.h"

namespace settings_test {

using app::LoadSettings;

// A click on each option's box, as the window hands it over; the box names
// are the suites' own spelling of the form's.
inline void OnKeepOnTopClicked(app::Context& ctx) { app::OnOptionBoxClicked(ctx, app::control::kKeepOnTopBox); }
inline void OnMenuOptionClicked(app::Context& ctx) { app::OnOptionBoxClicked(ctx, app::control::kMenuBox); }
inline void OnExitOptionClicked(app::Context& ctx) { app::OnOptionBoxClicked(ctx, app::control::kExitBox); }

// The verb's steps with the values the settings tab hands them.
inline bool InstallMenuEntry(app::Context& ctx) {
  return settings::InstallMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}
inline bool RemoveMenuEntry(app::Context& ctx) {
  return settings::RemoveMenuEntry(ctx.registry, ctx.program.runDirectory, ctx.program.executableName);
}

using Log = std::vector<std::string>;

inline const char* RootName(platform::system::RegistryRoot root) {
  switch (root) {
    case platform::system::RegistryRoot::ClassesRoot: return "HKCR";
    case platform::system::RegistryRoot::CurrentUser: return "HKCU";
    case platform::system::RegistryRoot::LocalMachine: return "HKLM";
  }
  return "?";
}

// The settings tab's boxes with their form states, and the window's topmost
// state as last set: the one surface double, accepting nothing else. Setting
// a box is logged; reading it is not.
class RecordingSurface : public support::FakeSurface {
 public:
  explicit RecordingSurface(Log& log)
      : FakeSurface(Options{Accepts::CheckBoxes, nullptr, &log, "settings"}) {
    checked = {{app::control::kKeepOnTopBox, false}, {app::control::kMenuBox, true}, {app::control::kExitBox, false}};
  }
};

// Settings never waits for a person, and reports nothing but a failed
// write: a test that provokes one lets messages through and reads them.
class SilentInteraction : public platform::ui::Interaction {
 public:
  bool messagesExpected = false;
  std::vector<std::string> messages;  // "title|icon|text"

  void ShowMessage(const std::string& message, const std::string& title, platform::ui::Icon icon) override {
    if (!messagesExpected) ADD_FAILURE() << "message box: " << title << ": " << message;
    messages.push_back(title + "|" + std::to_string(static_cast<int>(icon)) + "|" + message);
  }
  std::string ChooseFolder(const std::string&) override {
    ADD_FAILURE() << "folder browser";
    return std::string();
  }
  void OpenFolder(const std::string& path) override { ADD_FAILURE() << "open " << path; }
  void Pause(unsigned ms) override { ADD_FAILURE() << "pause " << ms; }
};

// The real settings file, with every call logged.
class RecordingProfile : public settings::IniFile {
 public:
  explicit RecordingProfile(Log& log) : log_(log) {}
  std::vector<std::string> Read(platform::system::Files& files, const std::string& section,
                                const std::vector<std::string>& keys, const std::string& file) override {
    std::string line = "ini read [" + section + "]";
    for (const std::string& key : keys) line += " " + key;
    log_.push_back(line);
    return settings::RealIniFile().Read(files, section, keys, file);
  }
  bool Write(platform::system::Files& files, const std::string& section, const std::string& key,
             const std::string& value, const std::string& file) override {
    log_.push_back("ini write [" + section + "] " + key + "=" + value);
    return settings::RealIniFile().Write(files, section, key, value, file);
  }
  // One line per write, however many values it holds; "ini write new" when
  // only a new file is asked for.
  settings::Stored WriteValues(platform::system::Files& files, const std::string& section,
                                       const settings::IniValues& values, const std::string& file,
                                       bool onlyNew) override {
    std::string line = std::string(onlyNew ? "ini write new [" : "ini write [") + section + "]";
    for (const auto& [key, value] : values) line += std::string(" ") + key + "=" + value;
    log_.push_back(line);
    if (beforeWrite) std::exchange(beforeWrite, nullptr)();
    return settings::RealIniFile().WriteValues(files, section, values, file, onlyNew);
  }
  // Runs once, at the next write, before it: what another copy of the
  // program does meanwhile.
  std::function<void()> beforeWrite;

 private:
  Log& log_;
};

// The real registry, with every call logged. Nothing is ever written but
// for this user: a write elsewhere fails the test. The machine-wide deletes
// can be made to fail, as they do for a user without administrator rights,
// and so can this user's writes and deletes (a key the user may not change).
class RecordingRegistry : public platform::system::Registry {
 public:
  explicit RecordingRegistry(Log& log) : log_(log) {}
  bool machineDeletesFail = false;
  bool userWritesFail = false;
  bool userDeletesFail = false;

  bool WriteText(platform::system::RegistryRoot root, const std::string& path,
                 const std::string& value) override {
    log_.push_back(std::string("reg write ") + RootName(root) + " " + path + " = " + value);
    if (root != platform::system::RegistryRoot::CurrentUser) ADD_FAILURE() << "written machine-wide: " << path;
    if (userWritesFail) return false;
    return platform::system::RealRegistry().WriteText(root, path, value);
  }
  platform::system::Deleted Delete(platform::system::RegistryRoot root, const std::string& path) override {
    log_.push_back(std::string("reg delete ") + RootName(root) + " " + path);
    const bool user = root == platform::system::RegistryRoot::CurrentUser;
    if (user ? userDeletesFail : machineDeletesFail) return platform::system::Deleted::No;
    return platform::system::RealRegistry().Delete(root, path);
  }
  std::optional<std::string> ReadText(platform::system::RegistryRoot root, const std::string& path) override {
    log_.push_back(std::string("reg read ") + RootName(root) + " " + path);
    return platform::system::RealRegistry().ReadText(root, path);
  }

 private:
  Log& log_;
};

// The real files, but for a folder that takes no new file and no change (as
// a read-only mount) and for reads that can be made to fail.
class GuardedFiles : public platform::system::Files {
 public:
  std::string readOnlyFolder;  // with its trailing backslash; empty: none
  bool readsFail = false;
  bool writesCutShort = false;  // a write stores half its bytes and fails, as on a full disk
  // Every change asked of the disk, in order: "write PATH", "replace TO",
  // "move TO", "delete PATH".
  std::vector<std::string> changes;
  // Runs at every new file's write, before it.
  std::function<void()> onWriteNew;

  platform::system::Entry Attributes(const std::string& path) override { return real_.Attributes(path); }
  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    return !Guarded(path) && real_.SetAttributes(path, attributes);
  }
  std::string LongForm(const std::string& path) override { return real_.LongForm(path); }
  bool IsLink(const std::string& path) override { return real_.IsLink(path); }
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  platform::system::Sized FileSize(const std::string& path) override { return real_.FileSize(path); }
  bool Move(const std::string& from, const std::string& to) override {
    changes.push_back("move " + to);
    return !Guarded(from) && !Guarded(to) && real_.Move(from, to);
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    changes.push_back("replace " + to);
    return !Guarded(from) && !Guarded(to) && real_.MoveReplace(from, to);
  }
  bool Flush(const std::string& path) override { return real_.Flush(path); }
  bool Delete(const std::string& path) override {
    changes.push_back("delete " + path);
    return !Guarded(path) && real_.Delete(path);
  }
  bool ReadBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume) override {
    return !readsFail && real_.ReadBlocks(path, consume);
  }
  bool WriteAll(const std::string& path, std::string_view content) override {
    changes.push_back("write " + path);
    if (Guarded(path)) return false;
    if (writesCutShort) return real_.WriteAll(path, content.substr(0, content.size() / 2)), false;
    return real_.WriteAll(path, content);
  }
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    changes.push_back("write " + path);
    if (onWriteNew) onWriteNew();
    if (Guarded(path)) return platform::system::NewFile::NotCreated;
    if (!writesCutShort) return real_.WriteNew(path, content);
    const platform::system::NewFile made = real_.WriteNew(path, content.substr(0, content.size() / 2));
    return made == platform::system::NewFile::Written ? platform::system::NewFile::WriteFailed : made;
  }

 private:
  bool Guarded(const std::string& path) const {
    return !readOnlyFolder.empty() && path.compare(0, readOnlyFolder.size(), readOnlyFolder) == 0;
  }
  platform::system::Files& real_ = platform::system::RealFiles();
};

// Everything a settings call needs, recorded into one log.
struct Harness {
  explicit Harness(std::string runDirectory, std::string executableName = "Talvenor.exe")
      : surface(log), profile(log), registry(log),
        ctx{surface, interaction, files, profile, registry,
            app::Program{std::move(runDirectory), std::move(executableName)}} {}

  Log log;
  RecordingSurface surface;
  SilentInteraction interaction;
  GuardedFiles files;
  RecordingProfile profile;
  RecordingRegistry registry;
  app::Context ctx;
};

// A fresh folder under the temporary directory, removed with its contents.
class TempDir : public support::TempDir {
 public:
  explicit TempDir(const std::string& name) : support::TempDir("talvenor-", name) {
    EXPECT_TRUE(created()) << path() << " " << error();
  }
};

inline bool ReadBytes(const std::string& path, std::string* out) {
  HANDLE file = CreateFileW(support::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  out->clear();
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) out->append(buffer, got);
  CloseHandle(file);
  return true;
}

inline std::string BytesOf(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadBytes(path, &bytes)) << "cannot read " << path;
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(support::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << " " << GetLastError();
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ASSERT_EQ(written, bytes.size());
  CloseHandle(file);
}

inline bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(support::Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A registry default value as it is stored.
struct StoredValue {
  bool present = false;
  DWORD type = REG_NONE;
  std::string data;  // every byte, the terminating zero included
};

// A text value as the program's text (UTF-8) with its terminating zero: the
// registry keeps UTF-16, read here exactly.
inline std::string TextOfValue(const BYTE* data, DWORD size) {
  std::wstring wide(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
  const bool zero = !wide.empty() && wide.back() == L'\0';
  if (zero) wide.pop_back();
  return support::Narrow(wide) + (zero ? std::string(1, '\0') : std::string());
}

inline StoredValue QueryValue(HKEY root, const std::string& key, const char* name = "") {
  StoredValue out;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, support::Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return out;
  DWORD size = 0;
  const std::wstring wideName = support::Wide(name);
  if (RegQueryValueExW(handle, wideName.c_str(), nullptr, &out.type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size + 2);
    if (RegQueryValueExW(handle, wideName.c_str(), nullptr, &out.type, data.data(), &size) == ERROR_SUCCESS) {
      out.data = TextOfValue(data.data(), size);
      out.present = true;
    }
  }
  RegCloseKey(handle);
  return out;
}

inline bool KeyExists(HKEY root, const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, support::Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

// A key's whole subtree as text: one line per key and per value (@ is the
// default value), in the registry's order. Empty when the key does not exist.
inline std::string DumpTree(HKEY root, const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, support::Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return "";
  std::string out = "[" + key + "]\n";
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameSize = 256;
    BYTE data[2048];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    if (RegEnumValueW(handle, i, name, &nameSize, nullptr, &type, data, &dataSize) !=
        ERROR_SUCCESS) {
      break;
    }
    const std::string shown = nameSize ? support::Narrow(std::wstring(name, nameSize)) : std::string("@");
    out += "  " + shown + " type " + std::to_string(type) + " = " + TextOfValue(data, dataSize) + "\n";
  }
  std::vector<std::string> children;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameSize = 256;
    if (RegEnumKeyExW(handle, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    children.push_back(support::Narrow(std::wstring(name, nameSize)));
  }
  RegCloseKey(handle);
  for (const auto& child : children) out += DumpTree(root, key + "\\" + child);
  return out;
}

constexpr char kVerbKey[] = "Folder\\shell\\Talvenor";
constexpr char kCommandKey[] = "Folder\\shell\\Talvenor\\command";
constexpr char kUserVerbKey[] = "Software\\Classes\\Folder\\shell\\Talvenor";
constexpr char kUserCommandKey[] = "Software\\Classes\\Folder\\shell\\Talvenor\\command";

// Removes the verb from both hives, so that each test starts without one.
inline void ClearMenuEntry() {
  RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerbKey);
  RegDeleteTreeA(HKEY_CURRENT_USER, kUserVerbKey);
  ASSERT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kVerbKey));
  ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, kUserVerbKey));
}

// The command stored machine-wide, or "" without one.
inline std::string MachineCommand() {
  const StoredValue value = QueryValue(HKEY_CLASSES_ROOT, kCommandKey);
  return value.present ? value.data : "";
}

// The command stored for this user, or "" without one.
inline std::string UserCommand() {
  const StoredValue value = QueryValue(HKEY_CURRENT_USER, kUserCommandKey);
  return value.present ? value.data : "";
}

// Neither the machine-wide view nor the machine's own classes hold a verb.
inline bool NoMachineWideVerb() {
  return !KeyExists(HKEY_CLASSES_ROOT, kVerbKey) &&
         !KeyExists(HKEY_LOCAL_MACHINE, std::string("Software\\Classes\\") + kVerbKey);
}

// A verb as an older version left it machine-wide, or somebody else's.
inline void PlantMachineWideEntry(const char* command) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, kCommandKey, &key), ERROR_SUCCESS);
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(command), static_cast<DWORD>(strlen(command) + 1));
  RegCloseKey(key);
}

// Installs a stand-in entry for this user, so that a test can see whether it
// is removed or rewritten.
inline void PlantStaleEntry() {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kUserCommandKey, &key), ERROR_SUCCESS);
  const char stale[] = "\"X:\\old\\Talvenor.exe\" \"%1\"";
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(stale), sizeof stale);
  RegCloseKey(key);
}

inline std::string WithZero(const std::string& s) { return s + std::string(1, '\0'); }

}  // namespace settings_test
