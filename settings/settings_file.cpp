#include "settings/settings_file.h"

#include <utility>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/placement.h"
#include "platform/system/profile.h"
#include "platform/text/text.h"

namespace settings {

namespace {

constexpr char kFileTail[] = "\\配置文件.ini";
constexpr char kSection[] = "配置";
constexpr char kTrue[] = "真";
constexpr char kFalse[] = "假";

// In the order of Option.
const char* const kKeys[] = {"置前", "右键菜单", "退出"};

const char* KeyOf(Option option) { return kKeys[static_cast<int>(option)]; }

}  // namespace

SettingsFile::SettingsFile(platform::system::Files& files, platform::system::Profile& profile, std::string runDirectory)
    : files_(files),
      profile_(profile),
      runDirectory_(std::move(runDirectory)),
      path_(platform::system::PlacedFile(files_, runDirectory_, kFileTail)) {}

Options SettingsFile::Read() {
  Options options;
  if (!path_) return options;
  const std::vector<std::string> values =
      profile_.Read(files_, kSection, std::vector<std::string>(std::begin(kKeys), std::end(kKeys)), *path_);
  const auto on = [&values](Option option) {
    return platform::text::Equal(values[static_cast<size_t>(option)], kTrue);
  };
  options.onTop = on(Option::KeepOnTop);
  options.menu = on(Option::Menu);
  options.exit = on(Option::Exit);
  return options;
}

bool SettingsFile::Write(Option option, bool on) {
  if (path_) return Store(*path_, option, on);
  return Create(option, on);
}

bool SettingsFile::Store(const std::string& path, Option option, bool on) {
  return profile_.Write(files_, kSection, KeyOf(option), on ? kTrue : kFalse, path);
}

// A file made but not written whole is still the one in use: the next start
// finds it there first.
bool SettingsFile::Create(Option option, bool on) {
  const std::string beside = platform::text::Join({runDirectory_, kFileTail});
  const bool besideStored = Store(beside, option, on);
  if (besideStored || files_.Exists(beside)) {
    path_ = beside;
    return besideStored;
  }
  const std::optional<std::string> elsewhere = platform::system::UserFolderFile(kFileTail, true);
  if (!elsewhere) return false;
  const bool stored = Store(*elsewhere, option, on);
  if (stored || files_.Exists(*elsewhere)) path_ = elsewhere;
  return stored;
}

}  // namespace settings
