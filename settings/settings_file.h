// The settings file 配置文件.ini: where it is, by the one rule every start
// and every click takes (platform/system/placement.h), and its three options.
#pragma once

#include <optional>
#include <string>

namespace platform::system { class Files; class Profile; }

namespace settings {

enum class Option { KeepOnTop, Menu, Exit };

// The options as the file holds them: only "真" is on; anything else, a
// missing key or a file that cannot be read included, is off.
struct Options {
  bool onTop = false, menu = false, exit = false;
};

class SettingsFile {
 public:
  // The file in use: the one beside the executable, else the one in the
  // per-user folder, whichever is there first; with neither, none until a
  // write makes one. `runDirectory` is the executable's folder.
  SettingsFile(platform::system::Files& files, platform::system::Profile& profile, std::string runDirectory);

  // Something of the file's name is there (a folder of that name counts).
  bool Exists() const { return path_.has_value(); }

  // The three options, from one reading of the file.
  Options Read();

  // Stores the option. Without a file, the write makes one: beside the
  // executable when its folder takes it, else in the per-user folder. False
  // when it failed; the caller reports nothing, the option still holds for
  // this run.
  bool Write(Option option, bool on);

 private:
  bool Store(const std::string& path, Option option, bool on);
  bool Create(Option option, bool on);

  platform::system::Files& files_;
  platform::system::Profile& profile_;
  std::string runDirectory_;
  std::optional<std::string> path_;
};

}  // namespace settings
