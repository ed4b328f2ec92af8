// The settings file 配置文件.ini: where it is, by the one rule every start
// and every click takes (platform/system/placement.h), and its options (kOptionRows).
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "settings/ini_file.h"

namespace settings {

enum class Option : unsigned char { KeepOnTop, Menu, Exit };

// One row per option, in the order of Option: its key in the file's [配置]
// section. A new file holds the keys in this order. What the option's box is
// and what applying it does is app/'s row (app/option_boxes.h).
struct OptionRow {
  Option option;
  const char* key;
};
inline constexpr OptionRow kOptionRows[] = {
    {Option::KeepOnTop, "置前"},
    {Option::Menu, "右键菜单"},
    {Option::Exit, "退出"},
};
inline constexpr std::size_t kOptionCount = std::size(kOptionRows);

constexpr std::size_t IndexOf(Option option) { return static_cast<std::size_t>(option); }

// Every list keyed by Option indexes by it, so the rows stand in its order.
constexpr bool OptionRowsInOrder() {
  for (std::size_t i = 0; i < kOptionCount; ++i)
    if (IndexOf(kOptionRows[i].option) != i) return false;
  return true;
}
static_assert(OptionRowsInOrder(), "kOptionRows stands in the order of Option");

// The options as the file holds them: only "真" is on; anything else, a
// missing key or a file that cannot be read included, is off.
struct Options {
  std::array<bool, kOptionCount> on{};
  bool operator[](Option option) const { return on[IndexOf(option)]; }
  bool& operator[](Option option) { return on[IndexOf(option)]; }
};

class SettingsFile {
 public:
  // The file in use: the one beside the executable, else the one in the
  // per-user folder, whichever is there first; with neither, none until a
  // write makes one. `runDirectory` is the executable's folder.
  SettingsFile(platform::system::Files& files, IniFile& profile, std::string runDirectory);

  // Something of the file's name is there (a folder of that name counts).
  bool Exists() const { return path_.has_value(); }

  // Every option, from one reading of the file.
  Options Read();

  // Stores the option. Without a file, the write makes one: beside the
  // executable when its folder takes it, else in the per-user folder. False
  // when it failed (Refused() names where); the file is then as it was.
  [[nodiscard]] bool Write(Option option, bool on);

  // The first start's file: every option in one write, into a new file
  // made as Write makes one. Exists when another copy of the program made
  // the file meanwhile: that file is then the one in use, untouched.
  [[nodiscard]] Stored WriteNew(const Options& options);

  // The files the last write that failed could not write, in the order
  // tried: the one in use, or the two places a new one was tried in.
  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  [[nodiscard]] Stored Store(const std::string& path, const IniValues& values, bool onlyNew);
  [[nodiscard]] Stored Create(const IniValues& values, bool onlyNew);

  platform::system::Files& files_;
  IniFile& profile_;
  std::string runDirectory_;
  std::optional<std::string> path_;
  std::vector<std::string> refused_;
};

}  // namespace settings
