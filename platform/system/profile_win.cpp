// The real settings file: its bytes read and written here, the text rules in
// text/ini_text.h. The system's profile functions would store the system
// code page's bytes (A and W alike), which differ from a Chinese system's
// everywhere else; these bytes are the same on every system.
#include "platform/system/profile.h"

#include <windows.h>

#include <optional>

#include "platform/system/files.h"
#include "platform/text/ini_text.h"
#include "platform/text/system_text.h"

namespace platform {
namespace {

using text::IniEncoding;

// Sizes with a first MultiByteToWideChar and fills with a second. MB_ERR_INVALID_CHARS makes any
// invalid UTF-8 return 0, so broken bytes give nothing instead of replacement characters; empty
// input is answered first, since a zero length also returns 0.
std::optional<std::wstring> WideOfUtf8(std::string_view bytes) {
  if (bytes.empty()) return std::wstring();
  const int n = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), n, nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), n, &wide[0], units);
  return wide;
}

// The same two passes the other way; a failed conversion gives the empty text, which a caller
// cannot tell from an empty input.
std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int units = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, &bytes[0], n, nullptr, nullptr);
  return bytes;
}

bool IsUtf16(IniEncoding encoding) { return encoding == IniEncoding::Utf16Le || encoding == IniEncoding::Utf16Be; }

// A UTF-16 body as UTF-8, which the text rules read, and back.
std::string Utf16BodyAsUtf8(std::string_view body, bool bigEndian) {
  // Only whole byte pairs become units: a trailing odd byte is dropped, so a 5-byte body gives 2
  // units.
  std::wstring wide(body.size() / 2, L'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    const auto a = static_cast<unsigned char>(body[2 * i]);
    const auto b = static_cast<unsigned char>(body[2 * i + 1]);
    // Little-endian puts the second byte high: bytes 41 00 give unit 0x0041, as 00 41 do in
    // big-endian.
    wide[i] = static_cast<wchar_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return Utf8Of(wide);
}

std::string Utf8AsUtf16Body(std::string_view utf8, bool bigEndian) {
  // UTF-8 that does not convert yields an empty body rather than a failure.
  const std::wstring wide = WideOfUtf8(utf8).value_or(std::wstring());
  std::string body;
  body.reserve(wide.size() * 2);
  for (const wchar_t unit : wide) {
    const char high = static_cast<char>((unit >> 8) & 0xFF);
    const char low = static_cast<char>(unit & 0xFF);
    body += bigEndian ? high : low;
    body += bigEndian ? low : high;
  }
  return body;
}

// A text of the program in the file's encoding, and back.
std::optional<std::string> ToFile(std::string_view text, IniEncoding encoding) {
  // Every encoding but code page 936 goes to UTF-8, UTF-16 included, because ParseFile turns a
  // UTF-16 body into UTF-8 before parsing, so keys and values are matched as UTF-8.
  if (encoding == IniEncoding::CodePage936) return ToCodePage936(text);
  return Utf8Of(ToWide(text));
}

std::optional<std::string> FromFile(std::string_view bytes, IniEncoding encoding) {
  if (encoding == IniEncoding::CodePage936) return FromCodePage936(bytes);
  const std::optional<std::wstring> wide = WideOfUtf8(bytes);
  if (!wide) return std::nullopt;
  return FromWide(*wide);
}

text::IniText ParseFile(std::string_view file) {
  const text::IniMark mark = text::DetectIniMark(file);
  const std::string_view body = file.substr(mark.length);
  // The mark is cut off first; a UTF-16 body is converted and parsed as UTF-8, so the text rules
  // see only UTF-8 or code page 936 bytes.
  if (!IsUtf16(mark.encoding)) return text::IniText::Parse(body, mark.encoding);
  const std::string utf8 = Utf16BodyAsUtf8(body, mark.encoding == IniEncoding::Utf16Be);
  text::IniText ini = text::IniText::Parse(utf8, IniEncoding::Utf8);
  return ini;
}

std::string RenderFile(const text::IniText& ini, IniEncoding encoding) {
  const std::string rendered = ini.Render();
  if (!IsUtf16(encoding)) return rendered;
  // For UTF-16, the rendered UTF-8 loses as many leading bytes as the UTF-8 mark has, then is
  // turned back into UTF-16 behind the file's own mark.
  return std::string(text::MarkBytes(encoding)) +
         Utf8AsUtf16Body(std::string_view(rendered).substr(text::MarkBytes(IniEncoding::Utf8).size()),
                         encoding == IniEncoding::Utf16Be);
}

// The file's bytes; an absent file is empty, any other failure is nothing.
std::optional<std::string> ReadWhole(const std::string& path) {
  Files& files = RealFiles();
  std::string content;
  // Returning true asks for every further block, so content ends up holding the whole file.
  if (files.ReadBlocks(path, [&content](std::string_view block) {
        content.append(block);
        return true;
      })) {
    return content;
  }
  // Only a missing file reads as empty, which lets Write create it; any other error gives nothing,
  // so Write never replaces a file it could not read.
  if (files.LastError() == ERROR_FILE_NOT_FOUND) return std::string();
  return std::nullopt;
}

class FileProfile final : public Profile {
 public:
  std::string Read(const std::string& section, const std::string& key, const std::string& file) override {
    const std::optional<std::string> content = ReadWhole(file);
    if (!content) return std::string();
    const text::IniText ini = ParseFile(*content);
    // The mark decides how section and key become file bytes for the lookup and how the value
    // found comes back; any step that fails reads as empty.
    const IniEncoding encoding = text::DetectIniMark(*content).encoding;
    const std::optional<std::string> fileSection = ToFile(section, encoding);
    const std::optional<std::string> fileKey = ToFile(key, encoding);
    if (!fileSection || !fileKey) return std::string();
    const std::optional<std::string> value = ini.Value(*fileSection, *fileKey);
    if (!value) return std::string();
    return FromFile(*value, encoding).value_or(std::string());
  }

  bool Write(const std::string& section, const std::string& key, const std::string& value,
             const std::string& file) override {
    const std::optional<std::string> content = ReadWhole(file);
    if (!content) return false;
    const IniEncoding encoding = text::DetectIniMark(*content).encoding;
    text::IniText ini = ParseFile(*content);
    const std::optional<std::string> fileSection = ToFile(section, encoding);
    const std::optional<std::string> fileKey = ToFile(key, encoding);
    const std::optional<std::string> fileValue = ToFile(value, encoding);
    if (!fileSection || !fileKey || !fileValue) return false;
    // SetValue's false is taken as nothing changed: the file is left as it was and the write
    // counts as done.
    if (!ini.SetValue(*fileSection, *fileKey, *fileValue)) return true;
    return RealFiles().WriteAll(file, RenderFile(ini, encoding));
  }
};

}  // namespace

// One FileProfile serves the whole process, made on first use; it keeps no state, each call
// reading the file afresh.
Profile& RealProfile() {
  static FileProfile instance;
  return instance;
}

}  // namespace platform
