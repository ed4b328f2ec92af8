// The settings file's values, behind an interface so that a test can record
// the order of writes against other steps.
#pragma once

#include <string>

namespace platform {

class Profile {
 public:
  virtual ~Profile() = default;
  // The value of `key` in `section` of the INI file, read by the rules of
  // the private-profile functions (text/ini_text.h); a missing or unreadable
  // file, section or key, or a value the program's text cannot hold, reads
  // as the empty text.
  virtual std::string Read(const std::string& section, const std::string& key,
                           const std::string& file) = 0;
  // Stores the value, creating the file and the section if missing and
  // replacing an existing value of the key. Only the key's value changes (or
  // its line, or its section's, is added): every other byte of the file
  // stays. The file keeps its encoding: a UTF-8 or UTF-16 byte-order mark's,
  // UTF-8 without one when `section` stands in it in UTF-8 and not in code
  // page 936 (as Notepad saves it), else code page 936. A value already in
  // place leaves the file untouched. False when it failed; a file that
  // exists but cannot be read (or is broken UTF-16) is never written.
  virtual bool Write(const std::string& section, const std::string& key,
                     const std::string& value, const std::string& file) = 0;
};

Profile& RealProfile();

}  // namespace platform
