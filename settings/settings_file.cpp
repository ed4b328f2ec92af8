/*
 * Keeps track of the settings file in use and reads and writes its options through IniFile in one
 * section, each under its row's key as kTrue or kFalse. The constructor finds the file by the
 * placement rule, and Read returns every option off when there is none. Write and WriteNew use the
 * found file, or else make one through Create, which tries beside the executable first and then
 * the per-user folder. Every write clears refused_, and Store appends each path that IniFile
 * reported as not stored.
 */
#include "settings/settings_file.h"

#include <utility>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/placement.h"
#include "settings/ini_file.h"
#include "platform/text/text.h"

namespace settings {

namespace {

constexpr char kFileTail[] = "\\配置文件.ini";
constexpr char kSection[] = "配置";
constexpr char kTrue[] = "真";
constexpr char kFalse[] = "假";

// Copies each row's key into an array indexed by Option, so KeyOf, Read and WriteNew all address
// keys in kOptionRows' order.
constexpr std::array<const char*, kOptionCount> Keys() {
  std::array<const char*, kOptionCount> keys{};
  for (std::size_t i = 0; i < kOptionCount; ++i) keys[i] = kOptionRows[i].key;
  return keys;
}
constexpr std::array<const char*, kOptionCount> kKeys = Keys();

const char* KeyOf(Option option) { return kKeys[IndexOf(option)]; }

}  // namespace

SettingsFile::SettingsFile(platform::system::Files& files, IniFile& profile, std::string runDirectory)
    : files_(files),
      profile_(profile),
      runDirectory_(std::move(runDirectory)),
      path_(platform::system::PlacedFile(files_, runDirectory_, kFileTail)) {}

Options SettingsFile::Read() {
  Options options;
  // No file in use: every option keeps its default of off.
  if (!path_) return options;
  const std::vector<std::string> values =
      profile_.Read(files_, kSection, std::vector<std::string>(kKeys.begin(), kKeys.end()), *path_);
  // values[i] answers kKeys[i], and only an exact kTrue turns an option on.
  for (std::size_t i = 0; i < kOptionCount; ++i) options.on[i] = platform::text::Equal(values[i], kTrue);
  return options;
}

bool SettingsFile::Write(Option option, bool on) {
  const IniValues values = {{KeyOf(option), on ? kTrue : kFalse}};
  // Cleared first, so Refused names only this write's paths.
  refused_.clear();
  // With a file in use, the write goes there alone and never falls back to creating one elsewhere.
  if (path_) return Store(*path_, values, false) == Stored::Yes;
  return Create(values, false) == Stored::Yes;
}

Stored SettingsFile::WriteNew(const Options& options) {
  // The keys stand in a new file in the rows' order.
  IniValues values(kOptionCount);
  for (std::size_t i = 0; i < kOptionCount; ++i) values[i] = {kKeys[i], options.on[i] ? kTrue : kFalse};
  refused_.clear();
  return Create(values, true);
}

Stored SettingsFile::Store(const std::string& path, const IniValues& values, bool onlyNew) {
  const Stored stored = profile_.WriteValues(files_, kSection, values, path, onlyNew);
  if (stored == Stored::No) refused_.push_back(path);
  return stored;
}

// A file made but not written whole is still the one in use: the next start
// finds it there first. So is one another copy made meanwhile.
Stored SettingsFile::Create(const IniValues& values, bool onlyNew) {
  const std::string beside = platform::text::Join({runDirectory_, kFileTail});
  const Stored besideStored = Store(beside, values, onlyNew);
  if (besideStored != Stored::No || files_.Exists(beside)) {
    path_ = beside;
    return besideStored;
  }
  const std::optional<std::string> elsewhere = platform::system::UserFolderFile(kFileTail, true);
  // Without a per-user folder, Refused holds only the beside path.
  if (!elsewhere) return Stored::No;
  const Stored stored = Store(*elsewhere, values, onlyNew);
  if (stored != Stored::No || files_.Exists(*elsewhere)) path_ = elsewhere;
  return stored;
}

}  // namespace settings
