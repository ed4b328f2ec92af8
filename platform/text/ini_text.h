// The settings file's text: an INI file read and edited as its bytes, by the
// rules of the Windows private-profile functions. No Windows headers: this
// file is also built natively for the fuzzers and sanitizers.
//
// Each line is kept as the file has it, with its line end, beside what it
// means. A write edits one line or adds lines; every other byte of the file
// stays, so a file an editor saved keeps its comments, blank lines and line
// ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// How the file holds its characters.
enum class IniEncoding {
  CodePage936,  // no mark: a Chinese system's ANSI code page
  Utf8,         // EF BB BF, or no mark (see DetectIniEncoding)
  Utf16Le,      // FF FE
  Utf16Be,      // FE FF
};

// The encoding of a file's bytes, and the length of its mark (0: none).
struct IniMark {
  IniEncoding encoding;
  size_t length;
};
// The byte-order mark the file starts with; code page 936 without one.
IniMark DetectIniMark(std::string_view file);
// The mark's encoding; without a mark, UTF-8 when a section line names
// `section` in its UTF-8 bytes and none names its code page 936 bytes
// (`section936`; empty: it has none), as Notepad saves a file by default.
// Any other file is code page 936.
IniMark DetectIniEncoding(std::string_view file, std::string_view section, std::string_view section936);
std::string_view MarkBytes(IniEncoding encoding);
// Whether the file's bytes are what its mark says; a file of which they are
// not is unreadable. A UTF-32 mark (FF FE 00 00, which begins like UTF-16
// LE, or 00 00 FE FF), a second mark after the first, and bytes after
// EF BB BF that are not UTF-8 are not; the UTF-16 body is checked when it
// is converted. Without a mark any bytes hold.
bool MarkHolds(std::string_view file, IniMark mark);
// Strict UTF-8: no stray or missing trail byte, overlong form, surrogate or
// value past U+10FFFF.
bool IsUtf8(std::string_view s);

struct IniLine {
  enum class Kind : unsigned char {
    Blank,    // nothing but blanks, or a line the profile functions drop (an
              // entry without a name right after another one)
    Section,  // "[name]", blanks and text after the last ']' ignored
    Entry,    // "name=value", or a line without '=' (a comment, a bare word)
  };
  Kind kind = Kind::Blank;
  bool hasValue = false;  // an entry with '='
  std::string raw;        // the line as it stands in the file, its end included
  // Where the trimmed name and value stand in `raw`.
  size_t nameAt = 0, nameLength = 0, valueAt = 0, valueLength = 0;

  std::string_view name() const { return std::string_view(raw).substr(nameAt, nameLength); }
  std::string_view value() const { return std::string_view(raw).substr(valueAt, valueLength); }
};

// Whether a section line of `body` names `section` (blanks around it aside,
// ASCII letters in either case), read in `encoding`, without keeping its
// lines: the file is parsed once, in the encoding this finds.
bool NamesSection(std::string_view body, IniEncoding encoding, std::string_view section);

// The lines of `body` (the file without its mark), each read as the
// private-profile functions read it, the nameless entries they drop as
// Blank: what IniText holds.
std::vector<IniLine> ParseIniLines(std::string_view body, IniEncoding encoding);

// A file's lines in a byte encoding: code page 936 (lead bytes 0x81-0xFE
// take a trail byte 0x40-0xFE other than 0x7F along) or UTF-8 (a UTF-16 file
// is converted to UTF-8 before and after, by the caller).
class IniText {
 public:
  // `body` is the file without its mark. Lines end at CR, LF or CR LF.
  static IniText Parse(std::string_view body, IniEncoding encoding);

  // The value of `key` in the first section named `section` (case-insensitive
  // for ASCII letters), with one pair of enclosing quotes (" or ') removed;
  // nothing when the section, the key or its '=' is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Gives `key` the value (leading blanks dropped). An existing key's line
  // keeps every byte but its value's ("name" alone gains "=value" after the
  // name); a missing key becomes a line after its section's last entry, a
  // missing section goes at the end of the file. New lines end as the
  // file's first line does (CR LF when it has no line end); a last line
  // without its end gets one before anything is added after it. False when
  // the key already holds exactly that value: nothing changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);

  // The body: every line as it stands, the mark left to the caller.
  std::string Render() const;

 private:
  // Index of the first section line named `section`; npos when there is none.
  size_t FindSection(std::string_view section) const;
  // Index of the first entry named `key` after the section line `header`
  // (npos: the lines before any header) and before the next section; npos
  // when there is none.
  size_t FindEntry(size_t header, std::string_view key) const;
  // Where a new entry of the section goes: after its last entry.
  size_t EndOfSection(size_t header) const;

  // New lines end in this: the file's first line end, CR LF without one.
  std::string LineEnd() const;
  // Gives the last line its end if it has none.
  void EndLastLine();

  IniEncoding encoding_ = IniEncoding::CodePage936;
  std::vector<IniLine> lines_;
};

}  // namespace platform::text
