// The settings file's rules as a table of cases: what the Windows profile
// functions (WritePrivateProfileStringA, GetPrivateProfileStringA) did with
// each file under code page 936, measured byte for byte under Wine 8, except
// that a write keeps every line it does not change as it was, where Wine's
// functions rewrite the whole file (those rows are marked). The pure checks
// run the rows against text::IniText; the Windows tests against the real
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

}  // namespace ini_cases
