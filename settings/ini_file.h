// The program's own INI file, its values read and written by the rules of the
// private-profile functions, behind an interface so that a test can record
// the order of reads and writes against other steps.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::system {
class Files;
}

namespace settings {

// The largest settings file read. The program writes a hundred bytes; a file
// larger than this is no settings file a person keeps, and is unreadable.
// No write makes a file larger than this either: the next start would read
// every option as off.
constexpr uint64_t kLargestIniFile = uint64_t{1} << 20;

// Keys and their values, in the order a new key is appended; each text lives
// as long as the write that takes it.
using IniValues = std::vector<std::pair<const char*, const char*>>;

// What a write of values came to.
enum class [[nodiscard]] Stored {
  Yes,     // the file holds every value (written, or already so)
  No,      // nothing changed: the file could not be read, made or written
  Exists,  // only a new file was asked for, and one is there: left as it is
};

class IniFile {
 public:
  virtual ~IniFile() = default;
  // The values of `keys` in `section` of the INI file, in their order, from
  // one reading of its bytes through `files` (at most kLargestIniFile of
  // them are ever held), by the rules of the private-profile functions
  // (platform/text/ini_text.h). A missing file, section or key, or a value the
  // program's text cannot hold, reads as the empty text; so does every key
  // of a file that cannot be read (see Write).
  virtual std::vector<std::string> Read(platform::system::Files& files, const std::string& section,
                                        const std::vector<std::string>& keys, const std::string& file) = 0;
  // Stores the value, creating the file and the section if missing and
  // replacing an existing value of the key. Only the key's value changes (or
  // its line, or its section's, is added): every other byte of the file
  // stays. The file keeps its encoding: a UTF-8 or UTF-16 byte-order mark's,
  // UTF-8 without one when `section` stands in it in UTF-8 and not in code
  // page 936 (as Notepad saves it), else code page 936. A value already in
  // place leaves the file untouched. False when it failed. A file that is
  // there but cannot be read is never written: one that cannot be opened or
  // read (a folder of that name included), one larger than kLargestIniFile,
  // and one whose bytes are not what its mark says (platform::text::MarkHolds, or
  // UTF-16 that does not convert).
  [[nodiscard]] virtual bool Write(platform::system::Files& files, const std::string& section, const std::string& key,
                     const std::string& value, const std::string& file) = 0;
  // Stores every value as Write stores one, in one write of the file: none
  // of them or all. With `onlyNew`, a file that is already there (whatever
  // it holds, a folder of that name included) is left as it is: Exists.
  [[nodiscard]] virtual Stored WriteValues(platform::system::Files& files, const std::string& section,
                                           const IniValues& values, const std::string& file, bool onlyNew) = 0;
};

IniFile& RealIniFile();

}  // namespace settings
