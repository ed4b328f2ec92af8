// Small test doubles shared by the in-process tests: the recorder for the
// interactive seam (support/) and do-nothing services for the parts a test does not use.
#pragma once

#include <string>
#include <vector>

#include "platform/system/files.h"
#include "settings/ini_file.h"
#include "platform/system/registry.h"
#include "platform/ui/ui.h"
#include "support/recording_interaction.h"

namespace testing_doubles {

using support::Message;
using support::RecordingInteraction;

// NullProfile stands for a profile that holds no values and accepts none: reads answer with empty
// strings and writes report that nothing was stored.
class NullProfile : public settings::IniFile {
 public:
  std::vector<std::string> Read(platform::system::Files&, const std::string&, const std::vector<std::string>& keys,
                                const std::string&) override {
    // The result has one empty string per requested key, so it stays as long as `keys`. For
    // example, three keys give three empty strings, and callers that index by key position stay in
    // range.
    return std::vector<std::string>(keys.size());
  }
  bool Write(platform::system::Files&, const std::string&, const std::string&, const std::string&,
             const std::string&) override {
    return false;
  }
  settings::Stored WriteValues(platform::system::Files&, const std::string&,
                                       const settings::IniValues&, const std::string&, bool) override {
    return settings::Stored::No;
  }
};

// NullRegistry acts as a registry with nothing in it: reads find no value, writes fail, and
// deletes report that nothing was deleted.
class NullRegistry : public platform::system::Registry {
 public:
  bool WriteText(platform::system::RegistryRoot, const std::string&, const std::string&) override { return false; }
  platform::system::Deleted Delete(platform::system::RegistryRoot, const std::string&) override {
    return platform::system::Deleted::No;
  }
  std::optional<std::string> ReadText(platform::system::RegistryRoot, const std::string&) override {
    return std::nullopt;
  }
};

// NullFiles acts as a disk on which no path exists and every change fails.
class NullFiles : public platform::system::Files {
 public:
  // Attributes and FileSize answer Absent, so a path looks missing rather than unreadable, in line
  // with Exists answering false.
  platform::system::Entry Attributes(const std::string&) override { return {platform::system::Presence::Absent}; }
  bool SetAttributes(const std::string&, uint32_t) override { return false; }
  // The path comes back unchanged, since nothing on this disk is resolved.
  std::string LongForm(const std::string& path) override { return path; }
  bool IsLink(const std::string&) override { return false; }
  bool Exists(const std::string&) override { return false; }
  platform::system::Sized FileSize(const std::string&) override { return {platform::system::Presence::Absent}; }
  bool Move(const std::string&, const std::string&) override { return false; }
  bool MoveReplace(const std::string&, const std::string&) override { return false; }
  bool Flush(const std::string&) override { return false; }
  bool Delete(const std::string&) override { return false; }
  // The consumer is never called, and the read reports failure.
  bool ReadBlocks(const std::string&, const std::function<bool(std::string_view)>&) override { return false; }
  bool WriteAll(const std::string&, std::string_view) override { return false; }
};

}  // namespace testing_doubles
