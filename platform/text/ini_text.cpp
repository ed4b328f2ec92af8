#include "platform/text/ini_text.h"

#include "platform/text/text.h"

namespace text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr size_t npos = std::string_view::npos;

// The blanks the profile functions trim: C's white space and the DOS end of
// file mark. Never a trail byte, so a byte test is enough at either end.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The length of the character at `i`. In UTF-8 no ASCII byte is ever part
// of another character, so bytes will do.
size_t CharacterAt(std::string_view s, size_t i, IniEncoding encoding) {
  if (encoding == IniEncoding::CodePage936 && IsLeadByte(static_cast<unsigned char>(s[i])) &&
      i + 1 < s.size() && IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
    return 2;
  }
  return 1;
}

size_t FindLastCharacter(std::string_view s, char c, IniEncoding encoding) {
  size_t found = npos;
  for (size_t i = 0; i < s.size(); i += CharacterAt(s, i, encoding)) {
    if (s[i] == c) found = i;
  }
  return found;
}

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match regardless of the case of ASCII letters; every other character
// must be the same.
bool SameName(std::string_view a, std::string_view b, IniEncoding encoding) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    const size_t n = CharacterAt(a, i, encoding);
    if (n == 1 ? Folded(a[i]) != Folded(b[i]) : a.substr(i, n) != b.substr(i, n)) return false;
    if (n == 2 && CharacterAt(b, i, encoding) != 2) return false;
    i += n;
  }
  return true;
}

IniLine ParseLine(std::string_view raw, IniEncoding encoding) {
  IniLine line;
  line.raw = std::string(raw);
  const std::string_view content = Trim(raw);
  if (content.empty()) return line;
  if (content.front() == '[') {
    const size_t close = FindLastCharacter(content, ']', encoding);
    if (close != npos) {
      line.kind = IniLine::Kind::Section;
      line.name = std::string(Trim(content.substr(1, close - 1)));
      return line;
    }
  }
  line.kind = IniLine::Kind::Entry;
  const size_t equals = content.find('=');  // never a trail byte
  if (equals == npos) {
    line.name = std::string(content);
  } else {
    line.name = std::string(Trim(content.substr(0, equals)));
    line.value = std::string(Trim(content.substr(equals + 1)));
  }
  return line;
}

}  // namespace

IniMark DetectIniMark(std::string_view file) {
  if (file.substr(0, 3) == kUtf8Mark) return {IniEncoding::Utf8, 3};
  if (file.substr(0, 2) == kUtf16LeMark) return {IniEncoding::Utf16Le, 2};
  if (file.substr(0, 2) == kUtf16BeMark) return {IniEncoding::Utf16Be, 2};
  return {IniEncoding::CodePage936, 0};
}

std::string_view MarkBytes(IniEncoding encoding) {
  switch (encoding) {
    case IniEncoding::CodePage936: return {};
    case IniEncoding::Utf8: return kUtf8Mark;
    case IniEncoding::Utf16Le: return kUtf16LeMark;
    case IniEncoding::Utf16Be: return kUtf16BeMark;
  }
  return {};
}

IniText IniText::Parse(std::string_view body, IniEncoding encoding) {
  IniText ini;
  ini.encoding_ = encoding;
  bool previousNameless = false;  // the last entry of the section has no name
  for (size_t start = 0; start < body.size();) {
    size_t stop = body.find_first_of("\r\n", start);
    if (stop == npos) stop = body.size();
    size_t next = stop;
    if (next < body.size()) next += body.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    IniLine line = ParseLine(body.substr(start, stop - start), encoding);
    line.end = std::string(body.substr(stop, next - stop));
    // The profile functions keep one nameless entry of a row and drop the rest.
    if (line.kind == IniLine::Kind::Section) previousNameless = false;
    if (line.kind == IniLine::Kind::Entry) {
      const bool nameless = line.name.empty();
      if (nameless && previousNameless) line.kind = IniLine::Kind::Blank;
      previousNameless = nameless;
    }
    ini.lines_.push_back(std::move(line));
    start = next;
  }
  return ini;
}

size_t IniText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const IniLine& line = lines_[i];
    if (line.kind == IniLine::Kind::Section && !line.name.empty() && SameName(line.name, section, encoding_)) {
      return i;
    }
  }
  return npos;
}

size_t IniText::FindEntry(size_t header, std::string_view key) const {
  for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != IniLine::Kind::Section; ++i) {
    if (lines_[i].kind == IniLine::Kind::Entry && SameName(lines_[i].name, key, encoding_)) return i;
  }
  return npos;
}

size_t IniText::EndOfSection(size_t header) const {
  size_t end = header + 1;
  for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != IniLine::Kind::Section; ++i) {
    if (lines_[i].kind == IniLine::Kind::Entry) end = i + 1;
  }
  return end;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const size_t header = FindSection(Trim(section));
  if (header == npos) return std::nullopt;
  const size_t entry = FindEntry(header, Trim(key));
  if (entry == npos || !lines_[entry].value) return std::nullopt;
  std::string_view value = *lines_[entry].value;
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

bool IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  IniLine entry;
  entry.kind = IniLine::Kind::Entry;
  entry.name = std::string(Trim(key));
  entry.value = std::string(value);
  entry.raw = Join({entry.name, "=", value});
  entry.end = "\r\n";

  const size_t header = FindSection(Trim(section));
  if (header == npos) {
    IniLine line;
    line.kind = IniLine::Kind::Section;
    line.name = std::string(Trim(section));
    line.raw = Join({"[", line.name, "]"});
    line.end = "\r\n";
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    lines_.push_back(std::move(line));
    lines_.push_back(std::move(entry));
    return true;
  }
  const size_t found = FindEntry(header, entry.name);
  if (found == npos) {
    const size_t at = EndOfSection(header);
    if (at == lines_.size() && !lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return true;
  }
  IniLine& line = lines_[found];
  if (line.value && *line.value == value) return false;
  line.value = std::string(value);
  line.raw = Join({line.name, "=", value});
  return true;
}

std::string IniText::Render() const {
  std::string out(MarkBytes(encoding_));
  for (const IniLine& line : lines_) {
    switch (line.kind) {
      case IniLine::Kind::Blank:
        break;
      case IniLine::Kind::Section:
        if (!line.name.empty()) out += Join({"[", line.name, "]\r\n"});
        break;
      case IniLine::Kind::Entry:
        out += line.name;
        if (line.value) out += Join({"=", *line.value});
        out += "\r\n";
        break;
    }
  }
  return out;
}

}  // namespace text
