// The real settings file: its bytes read and written here, the text rules in
// platform/text/ini_text.h. The system's profile functions would store the system
// code page's bytes (A and W alike), which differ from a Chinese system's
// everywhere else; these bytes are the same on every system.
#include "settings/ini_file.h"

#include <optional>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/turn.h"
#include "platform/text/ini_text.h"
#include "platform/text/system_text.h"

namespace settings {
namespace {

namespace text = platform::text;
using platform::system::Files;
using text::IniEncoding;

bool IsUtf16(IniEncoding e) { return e == IniEncoding::Utf16Le || e == IniEncoding::Utf16Be; }

// A UTF-16 body as UTF-8, which the text rules read as the UTF-8 file's, and
// back. Nothing for an odd byte or a lone surrogate: such a body could not be
// written back as it was.
std::optional<std::string> Utf16AsUtf8(std::string_view body, bool bigEndian) {
  if (body.size() % 2) return std::nullopt;
  std::wstring wide(body.size() / 2, L'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    const auto a = static_cast<unsigned char>(body[2 * i]), b = static_cast<unsigned char>(body[2 * i + 1]);
    wide[i] = static_cast<wchar_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return text::FromWide(wide);
}

std::string Utf8AsUtf16(std::string_view utf8, bool bigEndian) {
  std::string body;
  for (const wchar_t unit : text::ToWide(utf8)) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    body += bigEndian ? high : low;
    body += bigEndian ? low : high;
  }
  return body;
}

// The program's text in the file's encoding and back: the program's text is
// UTF-8 already.
std::optional<std::string> ToFile(const std::string& text, IniEncoding e) {
  return e == IniEncoding::CodePage936 ? text::ToCodePage936(text) : text;
}

std::optional<std::string> FromFile(const std::string& bytes, IniEncoding e) {
  return e == IniEncoding::CodePage936 ? text::FromCodePage936(bytes) : bytes;
}

struct File {
  std::string mark;  // as the file has it, or empty
  IniEncoding encoding;
  text::IniText ini;
};

// The file taken apart, parsed once; `section` (the program's text) tells a
// UTF-8 file without a mark from a code page 936 one. Nothing when its bytes
// are not what its mark says.
std::optional<File> Parse(std::string_view bytes, const std::string& section) {
  const std::optional<std::string> section936 = text::ToCodePage936(section);
  const text::IniMark mark = text::DetectIniEncoding(bytes, section, section936.value_or(std::string()));
  if (!text::MarkHolds(bytes, mark)) return std::nullopt;
  const std::string_view body = bytes.substr(mark.length);
  File file{std::string(bytes.substr(0, mark.length)), mark.encoding, {}};
  if (!IsUtf16(mark.encoding)) {
    file.ini = text::IniText::Parse(body, mark.encoding);
    return file;
  }
  const std::optional<std::string> utf8 = Utf16AsUtf8(body, mark.encoding == IniEncoding::Utf16Be);
  if (!utf8) return std::nullopt;
  file.ini = text::IniText::Parse(*utf8, IniEncoding::Utf8);
  return file;
}

std::string Render(const File& file) {
  const std::string body = file.ini.Render();
  return file.mark + (IsUtf16(file.encoding) ? Utf8AsUtf16(body, file.encoding == IniEncoding::Utf16Be) : body);
}

// The file's bytes; an absent file is empty. Nothing when it is there but
// cannot be read, or is larger than kLargestIniFile: its size is asked
// before it is opened, and a file that grows meanwhile is read no further
// than the block that takes it past the limit.
std::optional<std::string> ReadWhole(Files& files, const std::string& path) {
  const platform::system::Sized size = files.FileSize(path);
  if (size.presence != platform::system::Presence::There) {
    return files.Exists(path) ? std::nullopt : std::optional<std::string>(std::string());
  }
  if (size.bytes > kLargestIniFile) return std::nullopt;
  std::string content;
  content.reserve(static_cast<size_t>(size.bytes));
  bool fits = true;
  const bool read = files.ReadBlocks(path, [&content, &fits](std::string_view block) {
    fits = content.size() + block.size() <= kLargestIniFile;
    if (fits) content.append(block);
    return fits;
  });
  if (!read || !fits) return std::nullopt;
  return content;
}

std::optional<File> Load(Files& files, const std::string& path, const std::string& section) {
  const std::optional<std::string> content = ReadWhole(files, path);
  return content ? Parse(*content, section) : std::nullopt;
}

// The value of `key`, as the program's text; empty when it is missing or
// cannot be held.
std::string ValueOf(const File& file, const std::optional<std::string>& section, const std::string& key) {
  const std::optional<std::string> k = ToFile(key, file.encoding);
  const std::optional<std::string> value = section && k ? file.ini.Value(*section, *k) : std::nullopt;
  return value ? FromFile(*value, file.encoding).value_or(std::string()) : std::string();
}

// Every value set in the parsed file; false when one cannot be spelt in its
// encoding. `changed` tells whether any was not in place already.
bool SetValues(File& file, const std::string& section, const IniValues& values, bool& changed) {
  const std::optional<std::string> s = ToFile(section, file.encoding);
  if (!s) return false;
  changed = false;
  for (const auto& [key, value] : values) {
    const std::optional<std::string> k = ToFile(std::string(key), file.encoding),
                                     v = ToFile(std::string(value), file.encoding);
    if (!k || !v) return false;
    if (file.ini.SetValue(*s, *k, *v)) changed = true;
  }
  return true;
}

Stored Update(Files& files, const std::string& section, const IniValues& values, const std::string& path) {
  std::optional<File> file = Load(files, path, section);
  bool changed = false;
  if (!file || !SetValues(*file, section, values, changed)) return Stored::No;
  if (!changed) return Stored::Yes;
  // A file made read-only keeps its options, as a write into it would be
  // refused; the move of WriteWhole would replace it all the same.
  const platform::system::Entry entry = files.Attributes(path);
  if (entry.presence == platform::system::Presence::There && (entry.attributes & platform::system::kAttributeReadOnly))
    return Stored::No;
  const std::string bytes = Render(*file);
  // A file the next start would not read is not written: it stays as it was.
  if (bytes.size() > kLargestIniFile) return Stored::No;
  // Whole or not at all: a full disk leaves the options as they were.
  return platform::system::WriteWhole(files, path, bytes) ? Stored::Yes : Stored::No;
}

class RealFile final : public IniFile {
 public:
  std::vector<std::string> Read(Files& files, const std::string& section, const std::vector<std::string>& keys,
                                const std::string& path) override {
    std::vector<std::string> values(keys.size());
    // A read holds the file open without sharing, which would make another
    // copy's replacing move fail: it waits for that copy's write instead.
    // Past the patience it reads all the same, as a start must go on.
    const platform::system::FileTurn turn(path);
    const std::optional<File> file = Load(files, path, section);
    if (!file) return values;
    const std::optional<std::string> s = ToFile(section, file->encoding);
    for (size_t i = 0; i < keys.size(); ++i) values[i] = ValueOf(*file, s, keys[i]);
    return values;
  }

  bool Write(Files& files, const std::string& section, const std::string& key, const std::string& value,
             const std::string& path) override {
    return WriteValues(files, section, {{key.c_str(), value.c_str()}}, path, false) == Stored::Yes;
  }

  Stored WriteValues(Files& files, const std::string& section, const IniValues& values, const std::string& path,
                     bool onlyNew) override {
    const platform::system::FileTurn turn(path);
    if (!turn.Held()) return Stored::No;
    if (onlyNew && files.Exists(path)) return Stored::Exists;
    return Update(files, section, values, path);
  }
};

}  // namespace

IniFile& RealIniFile() {
  static RealFile instance;
  return instance;
}

}  // namespace settings
