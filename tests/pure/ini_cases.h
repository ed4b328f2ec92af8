// The settings file's rules as a table of cases: what the Windows profile
// functions (WritePrivateProfileStringA, GetPrivateProfileStringA) did with
// each file under code page 936, measured byte for byte under Wine 8, except
// that a write keeps every line it does not change as it was, where Wine's
// functions rewrite the whole file (those rows are marked). The pure checks
// run the rows against platform::text::IniText; the Windows tests against the real
// settings file and, under code page 936, against the system's own
// functions. Code page 936 texts are spelled in bytes: the host build has no
// code page 936.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ini_cases {

// 配置, 置前, 退出, 真, 假 in code page 936.
inline const std::string kSection = "\xC5\xE4\xD6\xC3";
inline const std::string kKey = "\xD6\xC3\xC7\xB0";
inline const std::string kOtherKey = "\xCD\xCB\xB3\xF6";
inline const std::string kTrue = "\xD5\xE6";
inline const std::string kFalse = "\xBC\xD9";

struct WriteCase {
  const char* label;
  std::optional<std::string> before;  // nothing: no file
  std::string section, key, value;
  std::string after;                  // the file's bytes afterwards
  bool changes;                       // false: the file is left as it was
  bool asWindows;                     // false: deliberately not what Wine writes
};

inline std::vector<WriteCase> WriteCases() {
  const std::string S = kSection, K = kKey, K2 = kOtherKey, T = kTrue, F = kFalse;
  const std::string head = "[" + S + "]\r\n";
  return {
      {"no file", std::nullopt, S, K, F, head + K + "=" + F + "\r\n", true, true},
      {"empty file", "", S, K, F, head + K + "=" + F + "\r\n", true, true},
      {"a value replaced in place", head + K + "=" + T + "\r\n" + K2 + "=" + F + "\r\n", S, K, F,
       head + K + "=" + F + "\r\n" + K2 + "=" + F + "\r\n", true, true},
      {"the same value leaves the file as it is", "\n[" + S + "]\n\n" + K + " = " + T + "\n", S, K, T,
       "\n[" + S + "]\n\n" + K + " = " + T + "\n", false, true},
      {"a new key at the end of its section", head + K + "=" + T + "\r\n[other]\r\na=1\r\n", S, K2, T,
       head + K + "=" + T + "\r\n" + K2 + "=" + T + "\r\n[other]\r\na=1\r\n", true, true},
      {"a new section at the end of the file", "[other]\r\na=1\r\n", S, K, T,
       "[other]\r\na=1\r\n" + head + K + "=" + T + "\r\n", true, true},
      {"a last line without its end", "[other]\r\na=1", S, K, T, "[other]\r\na=1\r\n" + head + K + "=" + T + "\r\n",
       true, true},
      {"blank lines, blanks and LF kept; the new key after the section's last line, before its blank lines",
       "; c\n\n[" + S + "]\n  " + K + "  =  " + T + "  \n; end\n\n[o]\nx = y\n", S, K2, F,
       "; c\n\n[" + S + "]\n  " + K + "  =  " + T + "  \n; end\n" + K2 + "=" + F + "\n\n[o]\nx = y\n", true, false},
      {"only the value's bytes change: blanks around it and the line end stay",
       "[" + S + "]\n  " + K + "  =  \"" + T + "\"  \n[o]\nx = y", S, K, F,
       "[" + S + "]\n  " + K + "  =  " + F + "  \n[o]\nx = y", true, false},
      {"lines before the first section stay first", "top=1\r\n; note\r\n" + head, S, K, T,
       "top=1\r\n; note\r\n" + head + K + "=" + T + "\r\n", true, true},
      {"text after the header's ] is kept", "[" + S + "] ; x\r\n" + K + "=" + T + "\r\n", S, K, F,
       "[" + S + "] ; x\r\n" + K + "=" + F + "\r\n", true, false},
      {"ASCII letters in any case, the file's spelling kept", "[Ab]\r\nKey=1\r\n", "aB", "kEY", "2",
       "[Ab]\r\nKey=2\r\n", true, true},
      {"the first of two equal keys", head + K + "=1\r\n" + K + "=2\r\n", S, K, T,
       head + K + "=" + T + "\r\n" + K + "=2\r\n", true, true},
      {"the first of two equal sections", head + "a=1\r\n" + head + K + "=2\r\n", S, K, T,
       head + "a=1\r\n" + K + "=" + T + "\r\n" + head + K + "=2\r\n", true, true},
      {"a key line without = takes the value", head + K + "\r\n", S, K, T, head + K + "=" + T + "\r\n", true,
       true},
      {"a key line without = set to the empty value gains its =", head + K + "\r\n", S, K, "",
       head + K + "=\r\n", true, true},
      {"=value goes right after the bare name", head + " " + K + " \r\n", S, K, T,
       head + " " + K + "=" + T + " \r\n", true, false},
      {"leading blanks of the value dropped, trailing kept", std::nullopt, S, K, "  " + T + " ",
       head + K + "=" + T + " \r\n", true, true},
      {"an empty value", std::nullopt, S, K, "", head + K + "=\r\n", true, true},
      {"tab, ^Z, VT, FF and a lone CR are blanks; a new line ends as the first does",
       "[" + S + "]\t\r\r\n\t" + K + "\t=\t1\x1A\v\r\n\f;c\r\n", S, K2, T,
       "[" + S + "]\t\r\r\n\t" + K + "\t=\t1\x1A\v\r\n\f;c\r\n" + K2 + "=" + T + "\r", true, false},
      {"a full-width blank is no blank", head + K + "=1\xA1\xA1\r\n", S, K2, T,
       head + K + "=1\xA1\xA1\r\n" + K2 + "=" + T + "\r\n", true, true},
      {"a header without ] is an entry", "[" + S + "\r\n" + K + "=1\r\n", S, K, T,
       "[" + S + "\r\n" + K + "=1\r\n" + head + K + "=" + T + "\r\n", true, true},
      {"the last ] ends the name", "[a]b]\r\nk=1\r\n", "a]b", "k", "2", "[a]b]\r\nk=2\r\n", true, true},
      {"the outer brackets only", "[[a]]\r\nk=1\r\n", "[a]", "k", "2", "[[a]]\r\nk=2\r\n", true, true},
      {"blanks inside the brackets", "[ " + S + " ]\r\nx=1\r\n", S, K, T,
       "[ " + S + " ]\r\nx=1\r\n" + K + "=" + T + "\r\n", true, false},
      {"a trail byte 0x5D is no ]", "[\x81\x5D\r\nk=1\r\n", S, K, T,
       "[\x81\x5D\r\nk=1\r\n" + head + K + "=" + T + "\r\n", true, true},
      {"an empty section name keeps its header", "[]\r\nk=1\r\n", S, K, T,
       "[]\r\nk=1\r\n" + head + K + "=" + T + "\r\n", true, false},
      {"CR alone ends a line", head + K + "=1\r" + K2 + "=2\r\n", S, K, T,
       head + K + "=" + T + "\r" + K2 + "=2\r\n", true, false},
      {"CR line ends throughout", "[" + S + "]\r" + K + "=1\r", S, K2, T,
       "[" + S + "]\r" + K + "=1\r" + K2 + "=" + T + "\r", true, false},
      {"LF line ends, the last line without one", "[o]\nx=1", S, K, T, "[o]\nx=1\n[" + S + "]\n" + K + "=" + T + "\n",
       true, false},
      // The profile functions drop the second nameless entry, so the new key
      // goes before it; the line itself stays.
      {"of nameless entries in a row only the first counts", head + ";c\r\n=x\r\n=y\r\n", S, K, T,
       head + ";c\r\n=x\r\n" + K + "=" + T + "\r\n=y\r\n", true, false},
      {"a nameless entry first in its section", head + "=x\r\n", S, K, T, head + "=x\r\n" + K + "=" + T + "\r\n",
       true, true},
      {"nameless entries before the first section", "=x\r\n=y\r\n" + head, S, K, T,
       "=x\r\n=y\r\n" + head + K + "=" + T + "\r\n", true, false},
      {"a UTF-8 file stays UTF-8 with its mark", "\xEF\xBB\xBF[a]\r\nk=1\r\n",
       "\xE9\x85\x8D\xE7\xBD\xAE", "\xE7\xBD\xAE\xE5\x89\x8D", "\xE7\x9C\x9F",
       "\xEF\xBB\xBF[a]\r\nk=1\r\n[\xE9\x85\x8D\xE7\xBD\xAE]\r\n\xE7\xBD\xAE\xE5\x89\x8D=\xE7\x9C\x9F\r\n", true,
       true},
      // Windows turns bytes that are no code page 936 character into '?'
      // when it rewrites the file; they are kept here.
      {"bytes that are no character are kept", "[o]\r\nx=\xFF\x80\x81\r\nk=\xB0\r\n", S, K, T,
       "[o]\r\nx=\xFF\x80\x81\r\nk=\xB0\r\n" + head + K + "=" + T + "\r\n", true, false},
  };
}

struct ReadCase {
  const char* label;
  std::string file;
  std::string section, key;
  std::optional<std::string> value;  // nothing: reads as missing (the empty text)
};

inline std::vector<ReadCase> ReadCases() {
  const std::string S = kSection, K = kKey, K2 = kOtherKey, T = kTrue, F = kFalse;
  const std::string head = "[" + S + "]\r\n";
  return {
      {"plain", head + K + "=" + T + "\r\n", S, K, T},
      {"enclosing double quotes dropped", head + K + "=\"" + T + "\"\r\n", S, K, T},
      {"enclosing single quotes dropped", head + K + "='" + T + "'\r\n", S, K, T},
      {"one quote kept", head + K + "=\"" + T + "\r\n", S, K, "\"" + T},
      {"a quote alone kept", head + K + "=\"\r\n", S, K, "\""},
      {"blanks around the value and ^Z dropped", head + K + "= \t" + T + " \t\x1A\r\n", S, K, T},
      {"a full-width blank kept", head + K + "=" + T + "\xA1\xA1\r\n", S, K, T + "\xA1\xA1"},
      {"a full-width blank before the key is part of it", head + "\xA1\xA1" + K + "=" + T + "\r\n", S, K,
       std::nullopt},
      {"no =", head + K + "\r\n", S, K, std::nullopt},
      {"an empty value", head + K + "=\r\n", S, K, ""},
      {"= in the value", head + K + "=a=b\r\n", S, K, "a=b"},
      {"only the first of two equal sections", head + "a=1\r\n" + head + K + "=" + T + "\r\n", S, K, std::nullopt},
      {"the first of two equal keys", head + K + "=" + T + "\r\n" + K + "=" + F + "\r\n", S, K, T},
      {"before any section", K + "=" + T + "\r\n", S, K, std::nullopt},
      {"another section", "[x]\r\n" + K + "=" + T + "\r\n", S, K, std::nullopt},
      {"a trail byte 0x5D in the name", "[\x81\x5D]\r\nk=" + T + "\r\n", "\x81\x5D", "k", T},
      {"ASCII case", "[AB]\r\nKEY=" + T + "\r\n", "ab", "key", T},
      {"ASCII case up to the last letter", "[Z]\r\nZ=" + T + "\r\n", "z", "z", T},
      {"a trail byte that is a letter keeps its case", "[\x81\x41]\r\nk=" + T + "\r\n", "\x81\x61", "k",
       std::nullopt},
      {"full-width letters keep their case", "[\xA3\xC1]\r\nk=" + T + "\r\n", "\xA3\xE1", "k", std::nullopt},
      {"the outer brackets only", "[[a]]\r\nk=" + T + "\r\n", "[a]", "k", T},
      {"text after ]", "[" + S + "]x\r\n" + K + "=" + T + "\r\n", S, K, T},
      {"blanks before [ and inside the brackets", "  [ " + S + " ]\r\n" + K + "=" + T + "\r\n", S, K, T},
      {"CR alone ends a line", head + K + "=1\r" + K2 + "=" + T + "\r\n", S, K2, T},
      {"VT and FF are blanks", head + K + "=\v" + T + "\f\r\n", S, K, T},
      {"LF line ends", "[" + S + "]\n" + K + "=" + T + "\n", S, K, T},
  };
}

// The bytes of UTF-8 text in UTF-16, for the rows of files saved that way.
inline std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::string out;
  const auto unit = [&out, bigEndian](unsigned u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned code = n == 1 ? c : c & (0x3Fu >> (n - 1));
    for (int k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += static_cast<size_t>(n);
    if (code < 0x10000) {
      unit(code);
    } else {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + (code & 0x3FF));
    }
  }
  return out;
}

enum class Encoding { CodePage936, Utf8, Utf16Le, Utf16Be };

// The settings file as an editor saves it: the program's section 配置, its key
// 置前 read, then one key written. Names and values are the program's text
// (UTF-8); `encoding` is what the file is taken for, `mark` the length of its
// byte-order mark.
struct EncodingCase {
  const char* label;
  std::string before;
  std::optional<std::string> onTop;  // what 置前 reads as; nothing: missing
  std::string key, value;
  std::string after;
  Encoding encoding;
  size_t mark;
};

// Lines joined, each ending in `end` (the last one only with `last`).
inline std::string Lines(const std::vector<std::string>& lines, const std::string& end, bool last = true) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() || last ? end : "");
  return out;
}

inline std::vector<EncodingCase> EncodingCases() {
  // As Notepad saves it. Read as code page 936, each comment's last UTF-8
  // byte is a lead byte without its trail: the character a rewrite through
  // code page 936 turned into '?'.
  const std::vector<std::string> notepad = {"; 用记事本保存的设置", "[配置]", "置前=真", "; 成功后关闭",
                                            "右键菜单=假", "", "[其他]", "名字=值"};
  auto onTopOff = notepad;
  onTopOff[2] = "置前=假";
  auto exitAdded = notepad;
  exitAdded.insert(exitAdded.begin() + 5, "退出=真");
  // The same file in code page 936.
  const std::vector<std::string> chinese = {
      "; \xD3\xC3\xBC\xC7\xCA\xC2\xB1\xBE\xB1\xA3\xB4\xE6\xB5\xC4\xC9\xE8\xD6\xC3", "[" + kSection + "]",
      kKey + "=" + kTrue, "; \xB3\xC9\xB9\xA6\xBA\xF3\xB9\xD8\xB1\xD5",
      "\xD3\xD2\xBC\xFC\xB2\xCB\xB5\xA5=" + kFalse, "", "[\xC6\xE4\xCB\xFB]", "\xC3\xFB\xD7\xD6=\xD6\xB5"};
  auto chineseOff = chinese;
  chineseOff[2] = kKey + "=" + kFalse;
  const std::vector<std::string> otherFirst = {"[其他]", "名字=值", "", "[配置]", "置前=真"};
  auto otherFirstAdded = otherFirst;
  otherFirstAdded.push_back("退出=真");
  const std::vector<std::string> noEnd = {"; 用记事本保存的设置", "[配置]", "置前=真"};
  const std::vector<std::string> noEndOff = {"; 用记事本保存的设置", "[配置]", "置前=假"};
  auto noEndAdded = noEnd;
  noEndAdded.push_back("退出=真");
  const std::vector<std::string> noSection = {"; 用记事本保存的设置", "[其他]", "名字=值"};
  const std::string bom = "\xEF\xBB\xBF", le = "\xFF\xFE", be = "\xFE\xFF", crlf = "\r\n";
  using E = Encoding;
  return {
      {"UTF-8 without a mark", Lines(notepad, crlf), "真", "置前", "假", Lines(onTopOff, crlf), E::Utf8, 0},
      {"UTF-8 without a mark, a new key after its section's last entry", Lines(notepad, crlf), "真", "退出", "真",
       Lines(exitAdded, crlf), E::Utf8, 0},
      {"UTF-8 with a mark", bom + Lines(notepad, crlf), "真", "置前", "假", bom + Lines(onTopOff, crlf), E::Utf8,
       3},
      {"UTF-16 LE with a mark", le + Utf16(Lines(notepad, crlf), false), "真", "置前", "假",
       le + Utf16(Lines(onTopOff, crlf), false), E::Utf16Le, 2},
      {"UTF-16 BE with a mark", be + Utf16(Lines(notepad, crlf), true), "真", "退出", "真",
       be + Utf16(Lines(exitAdded, crlf), true), E::Utf16Be, 2},
      {"code page 936", Lines(chinese, crlf), "真", "置前", "假", Lines(chineseOff, crlf), E::CodePage936, 0},
      {"LF line ends, [配置] not the first section", Lines(otherFirst, "\n"), "真", "退出", "真",
       Lines(otherFirstAdded, "\n"), E::Utf8, 0},
      {"no line end after the last line: the value changed, still none", Lines(noEnd, crlf, false), "真", "置前",
       "假", Lines(noEndOff, crlf, false), E::Utf8, 0},
      {"no line end after the last line: it gets one before the new key", Lines(noEnd, crlf, false), "真", "退出",
       "真", Lines(noEndAdded, crlf), E::Utf8, 0},
      {"UTF-8 without [配置]: code page 936, the section added in it", Lines(noSection, crlf), std::nullopt,
       "置前", "真", Lines(noSection, crlf) + "[" + kSection + "]\r\n" + kKey + "=" + kTrue + "\r\n",
       E::CodePage936, 0},
  };
}

// How a file is taken: a byte-order mark's encoding, else UTF-8 when a
// section line names 配置 in UTF-8 and none in code page 936.
struct DetectCase {
  const char* label;
  std::string file;
  Encoding encoding;
  size_t mark;
};

inline std::vector<DetectCase> DetectCases() {
  const std::string S = kSection;
  using E = Encoding;
  return {
      {"empty", "", E::CodePage936, 0},
      {"UTF-8 mark", "\xEF\xBB\xBF[a]\r\n", E::Utf8, 3},
      {"UTF-16 LE mark", std::string("\xFF\xFE[\0", 4), E::Utf16Le, 2},
      {"UTF-16 BE mark", std::string("\xFE\xFF\0[", 4), E::Utf16Be, 2},
      {"a mark wins over the section line", "\xEF\xBB\xBF[" + S + "]\r\n", E::Utf8, 3},
      {"[配置] in UTF-8", "[配置]\r\n", E::Utf8, 0},
      {"in UTF-8, not the first section, no line end", "[其他]\r\na=1\r\n[配置]", E::Utf8, 0},
      {"in UTF-8 with blanks and text after ]", "  [ 配置 ] ; x\n", E::Utf8, 0},
      {"in code page 936", "[" + S + "]\r\n", E::CodePage936, 0},
      {"in both: code page 936 as before", "[配置]\r\na=1\r\n[" + S + "]\r\n", E::CodePage936, 0},
      {"another name in UTF-8", "[配置x]\r\n[其他]\r\n", E::CodePage936, 0},
      {"no ]: no section line", "[配置\r\n", E::CodePage936, 0},
      {"in a comment", "; [配置]\r\n", E::CodePage936, 0},
      {"UTF-8 text without the section", "; 用记事本保存的设置\r\n置前=真\r\n", E::CodePage936, 0},
  };
}

}  // namespace ini_cases
