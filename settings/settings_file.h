// The settings file 配置文件.ini: where it is, by the one rule every start
// and every click takes (platform/system/placement.h), and its three options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/ini_file.h"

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
  SettingsFile(platform::system::Files& files, IniFile& profile, std::string runDirectory);

  // Something of the file's name is there (a folder of that name counts).
  bool Exists() const { return path_.has_value(); }

  // The three options, from one reading of the file.
  Options Read();

  // Stores the option. Without a file, the write makes one: beside the
  // executable when its folder takes it, else in the per-user folder. False
  // when it failed (Refused() names where); the file is then as it was.
  bool Write(Option option, bool on);

  // The first start's file: all three options in one write, into a new file
  // made as Write makes one. Exists when another copy of the program made
  // the file meanwhile: that file is then the one in use, untouched.
  Stored WriteNew(const Options& options);

  // The files the last write that failed could not write, in the order
  // tried: the one in use, or the two places a new one was tried in.
  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  Stored Store(const std::string& path, const IniValues& values, bool onlyNew);
  Stored Create(const IniValues& values, bool onlyNew);

  platform::system::Files& files_;
  IniFile& profile_;
  std::string runDirectory_;
  std::optional<std::string> path_;
  std::vector<std::string> refused_;
};

}  // namespace settings
