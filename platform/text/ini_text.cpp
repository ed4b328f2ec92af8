#include "platform/text/ini_text.h"

#include "platform/text/text.h"

namespace platform::text {
namespace {

constexpr std::string_view kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};  // by IniEncoding
constexpr size_t npos = std::string_view::npos;

// The blanks the profile functions trim: C's white space and the DOS end of
// file mark. Never a trail byte, so a byte test is enough at either end.
bool IsBlank(char c) { return (c >= '\t' && c <= '\r') || c == ' ' || c == '\x1A'; }

// [from, to) of `s` without blanks at either end.
void Trim(std::string_view s, size_t& from, size_t& to) {
  while (from < to && IsBlank(s[from])) ++from;
  while (to > from && IsBlank(s[to - 1])) --to;
}

std::string_view Trimmed(std::string_view s) {
  size_t from = 0, to = s.size();
  Trim(s, from, to);
  return s.substr(from, to - from);
}

// The length of the character at `i`: code page 936 takes a trail byte
// 0x40-0xFE (not 0x7F) after a lead byte. In UTF-8 no ASCII byte is ever part
// of another character, so bytes will do.
size_t CharacterAt(std::string_view s, size_t i, IniEncoding encoding) {
  const auto t = static_cast<unsigned char>(i + 1 < s.size() ? s[i + 1] : 0);
  return encoding == IniEncoding::CodePage936 && IsLeadByte(static_cast<unsigned char>(s[i])) && t >= 0x40 &&
                 t != 0x7F && t != 0xFF
             ? 2
             : 1;
}

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match regardless of the case of ASCII letters; every other character
// must be the same (a trail byte that is a letter keeps its case).
bool SameName(std::string_view a, std::string_view b, IniEncoding encoding) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size();) {
    const size_t n = CharacterAt(a, i, encoding);
    if (n == 1 ? Folded(a[i]) != Folded(b[i]) : a.substr(i, 2) != b.substr(i, 2)) return false;
    i += n;
  }
  return true;
}

// Where the name of a section line stands in [from, to) of `raw`, the line
// trimmed: [from+1, the last ']'), trimmed; false when it is no section line.
bool SectionName(std::string_view raw, size_t from, size_t to, IniEncoding encoding, size_t& at, size_t& length) {
  if (from == to || raw[from] != '[') return false;
  size_t close = npos;
  for (size_t i = from; i < to; i += CharacterAt(raw, i, encoding)) {
    if (raw[i] == ']') close = i;
  }
  if (close == npos) return false;
  size_t a = from + 1, b = close;
  Trim(raw, a, b);
  at = a;
  length = b - a;
  return true;
}

// Reads what a line means from its text, `content` being the line without
// its end.
void Classify(IniLine& line, size_t contentLength, IniEncoding encoding) {
  const std::string_view raw(line.raw);
  size_t from = 0, to = contentLength;
  Trim(raw, from, to);
  line.kind = IniLine::Kind::Blank;
  line.hasValue = false;
  if (from == to) return;
  if (SectionName(raw, from, to, encoding, line.nameAt, line.nameLength)) {
    line.kind = IniLine::Kind::Section;
    return;
  }
  line.kind = IniLine::Kind::Entry;
  const size_t equals = raw.substr(0, to).find('=', from);  // never a trail byte
  size_t nameEnd = equals == npos ? to : equals;
  size_t nameFrom = from;
  Trim(raw, nameFrom, nameEnd);
  line.nameAt = nameFrom;
  line.nameLength = nameEnd - nameFrom;
  if (equals == npos) return;
  size_t valueFrom = equals + 1, valueTo = to;
  Trim(raw, valueFrom, valueTo);
  line.hasValue = true;
  line.valueAt = valueFrom;
  line.valueLength = valueTo - valueFrom;
}

// The length of a line without its end.
size_t ContentLength(std::string_view raw) {
  const size_t end = raw.find_first_of("\r\n");
  return end == npos ? raw.size() : end;
}

// A line of the given text, read as Parse reads it.
IniLine Line(std::string raw, IniEncoding encoding) {
  IniLine line;
  line.raw = std::move(raw);
  Classify(line, ContentLength(line.raw), encoding);
  return line;
}

// The length of the UTF-8 character at `i` of `s`; 0 when the bytes there
// are none (a stray trail byte, a character cut short, an overlong form, a
// surrogate or a value past U+10FFFF).
size_t Utf8CharacterAt(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  const auto d = static_cast<unsigned char>(s[i + 1]);
  if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F)) {
    return 0;
  }
  return n;
}

}  // namespace

bool NamesSection(std::string_view body, IniEncoding encoding, std::string_view section) {
  section = Trimmed(section);
  // A CR LF pair reads as a line end and an empty line: neither is a section line.
  for (size_t start = 0; start <= body.size();) {
    size_t stop = body.find_first_of("\r\n", start);
    if (stop == npos) stop = body.size();
    size_t from = start, to = stop, at = 0, length = 0;
    Trim(body, from, to);
    if (SectionName(body, from, to, encoding, at, length) && length &&
        SameName(body.substr(at, length), section, encoding)) {
      return true;
    }
    start = stop + 1;
  }
  return false;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8CharacterAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool MarkHolds(std::string_view file, IniMark mark) {
  // FF FE 00 00 begins like UTF-16 LE: read so, it would start with a zero character.
  for (const std::string_view utf32 : {std::string_view("\xFF\xFE\0\0", 4), std::string_view("\0\0\xFE\xFF", 4)}) {
    if (file.substr(0, 4) == utf32) return false;
  }
  if (mark.length == 0) return true;
  const std::string_view body = file.substr(mark.length);
  if (body.substr(0, mark.length) == MarkBytes(mark.encoding)) return false;  // a second mark
  return mark.encoding != IniEncoding::Utf8 || IsUtf8(body);
}

IniMark DetectIniMark(std::string_view file) {
  for (const IniEncoding e : {IniEncoding::Utf8, IniEncoding::Utf16Le, IniEncoding::Utf16Be}) {
    const std::string_view mark = MarkBytes(e);
    if (file.substr(0, mark.size()) == mark) return {e, mark.size()};
  }
  return {IniEncoding::CodePage936, 0};
}

IniMark DetectIniEncoding(std::string_view file, std::string_view section, std::string_view section936) {
  const IniMark mark = DetectIniMark(file);
  if (mark.length) return mark;
  const bool utf8 = NamesSection(file, IniEncoding::Utf8, section) &&
                    (section936.empty() || !NamesSection(file, IniEncoding::CodePage936, section936));
  return {utf8 ? IniEncoding::Utf8 : IniEncoding::CodePage936, 0};
}

std::string_view MarkBytes(IniEncoding encoding) { return kMarks[static_cast<int>(encoding)]; }

std::vector<IniLine> ParseIniLines(std::string_view body, IniEncoding encoding) {
  std::vector<IniLine> lines;
  bool previousNameless = false;  // the last entry of the section has no name
  for (size_t start = 0; start < body.size();) {
    size_t stop = body.find_first_of("\r\n", start);
    if (stop == npos) stop = body.size();
    size_t next = stop;
    if (next < body.size()) next += body.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    IniLine line = Line(std::string(body.substr(start, next - start)), encoding);
    // The profile functions keep one nameless entry of a row and drop the rest.
    if (line.kind == IniLine::Kind::Section) previousNameless = false;
    if (line.kind == IniLine::Kind::Entry) {
      const bool nameless = line.nameLength == 0;
      if (nameless && previousNameless) line.kind = IniLine::Kind::Blank;
      previousNameless = nameless;
    }
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

IniText IniText::Parse(std::string_view body, IniEncoding encoding) {
  IniText ini;
  ini.encoding_ = encoding;
  ini.lines_ = ParseIniLines(body, encoding);
  return ini;
}

size_t IniText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const IniLine& line = lines_[i];
    if (line.kind == IniLine::Kind::Section && line.nameLength && SameName(line.name(), section, encoding_)) return i;
  }
  return npos;
}

size_t IniText::FindEntry(size_t header, std::string_view key) const {
  for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != IniLine::Kind::Section; ++i) {
    if (lines_[i].kind == IniLine::Kind::Entry && SameName(lines_[i].name(), key, encoding_)) return i;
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
  const size_t header = FindSection(Trimmed(section));
  if (header == npos) return std::nullopt;
  const size_t entry = FindEntry(header, Trimmed(key));
  if (entry == npos || !lines_[entry].hasValue) return std::nullopt;
  std::string_view value = lines_[entry].value();
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string IniText::LineEnd() const {
  if (lines_.empty()) return "\r\n";
  const std::string_view raw(lines_.front().raw);
  const size_t end = ContentLength(raw);
  return std::string(end == raw.size() ? "\r\n" : raw.substr(end));
}

void IniText::EndLastLine() {
  if (!lines_.empty() && ContentLength(lines_.back().raw) == lines_.back().raw.size()) {
    lines_.back().raw += LineEnd();
  }
}

bool IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  while (!value.empty() && IsBlank(value[0])) value.remove_prefix(1);
  section = Trimmed(section);
  key = Trimmed(key);
  size_t header = FindSection(section);
  if (header == npos) {
    EndLastLine();
    lines_.push_back(Line(Join({"[", section, "]", LineEnd()}), encoding_));
    header = lines_.size() - 1;
  }
  const size_t found = FindEntry(header, key);
  if (found == npos) {
    const size_t at = EndOfSection(header);
    if (at == lines_.size()) EndLastLine();
    // The value is kept as given: the profile functions keep a trailing
    // blank of a value they write.
    IniLine line = Line(Join({key, "=", value, LineEnd()}), encoding_);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
  }
  IniLine& line = lines_[found];
  if (line.hasValue && line.value() == value) return false;
  // Only the value's bytes change; a bare name gains "=value" right after it.
  const std::string_view raw(line.raw);
  const size_t at = line.hasValue ? line.valueAt : line.nameAt + line.nameLength;
  const size_t old = line.hasValue ? line.valueLength : 0;
  line = Line(Join({raw.substr(0, at), line.hasValue ? "" : "=", value, raw.substr(at + old)}), encoding_);
  return true;
}

std::string IniText::Render() const {
  std::string out;
  for (const IniLine& line : lines_) out += line.raw;
  return out;
}

}  // namespace platform::text
