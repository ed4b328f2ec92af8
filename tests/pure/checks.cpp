// The pure text code under AddressSanitizer and UndefinedBehaviorSanitizer:
// representative rows, then the fuzzers' properties over every short text of
// a small alphabet that holds the bytes that matter (quotes, separators, line
// ends, backslashes, dots and lead bytes). A failed row is reported and the
// run goes on; a violated property aborts with the input.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "lock/first_line.h"
#include "lock/locked_path.h"
#include "ini_cases.h"
#include "lock/path_prefix.h"
#include "platform/system/registry.h"
#include "platform/text/ini_text.h"
#include "platform/text/text.h"
#include "properties.h"
#include "settings/menu_text.h"

namespace {

using Args = std::vector<std::string>;

// Counts failed Expect calls across rows and sweeps; main turns a nonzero count into exit code 1.
int failures = 0;
// Counts the texts ForEachText has passed to a callback; the total is printed at the end.
size_t inputs = 0;

void Expect(bool ok, const char* piece, std::string_view input, const std::string& actual,
            const std::string& expected) {
  // A failure prints and counts but never stops the run. Texts pass through pure::Escaped so
  // control bytes stay on one line.
  if (ok) return;
  ++failures;
  std::printf("FAIL %s\n  input    \"%s\"\n  actual   \"%s\"\n  expected \"%s\"\n", piece,
              pure::Escaped(input).c_str(), pure::Escaped(actual).c_str(),
              pure::Escaped(expected).c_str());
}

std::string Listed(const Args& args) {
  std::string s;
  // Puts each argument in brackets so empty arguments show: {"", "x"} prints as "[][x]".
  for (const std::string& a : args) s += "[" + a + "]";
  return s;
}

// Every text of length 0..maxLength over the alphabet.
void ForEachText(std::string_view alphabet, size_t maxLength,
                 const std::function<void(const std::string&)>& f) {
  // Counts like an odometer in base alphabet.size(), with position 0 turning fastest: over "ab"
  // with length 2 it yields "aa", "ba", "ab", "bb". Each length L gives alphabet.size() to the
  // power L texts, and length 0 gives one empty text. The alphabet must not be empty.
  std::vector<size_t> digits;
  for (size_t length = 0; length <= maxLength; ++length) {
    digits.assign(length, 0);
    std::string s(length, alphabet[0]);
    for (;;) {
      f(s);
      ++inputs;
      size_t i = 0;
      // A digit that reaches the alphabet size resets and carries into the next position. A carry
      // out of the last position means every text of this length has been seen.
      while (i < length && ++digits[i] == alphabet.size()) {
        digits[i] = 0;
        s[i] = alphabet[0];
        ++i;
      }
      if (i == length) break;
      s[i] = alphabet[digits[i]];
    }
  }
}

// Every way to cut `size` bytes into non-empty blocks, plus one with empty
// blocks around and between.
std::vector<std::vector<size_t>> BlockSplits(size_t size) {
  // Bit i of cuts set means a cut after byte i + 1, so the 2 to the power size - 1 masks give each
  // split once. Example: size 3 gives {3}, {1, 2}, {2, 1} and {1, 1, 1}, then {0, 1, 0, 1, 0, 1,
  // 0}. The mask is an unsigned shift, so size must stay below 33.
  std::vector<std::vector<size_t>> splits;
  // An empty text is fed as no block, as one empty block, or as two empty blocks.
  if (size == 0) return {{}, {0}, {0, 0}};
  for (unsigned cuts = 0; cuts < (1u << (size - 1)); ++cuts) {
    std::vector<size_t> blocks;
    size_t run = 1;
    for (size_t i = 0; i + 1 < size; ++i, ++run) {
      if (cuts & (1u << i)) {
        blocks.push_back(run);
        run = 0;
      }
    }
    blocks.push_back(run);
    splits.push_back(blocks);
  }
  std::vector<size_t> padded{0};
  for (size_t i = 0; i < size; ++i) padded.insert(padded.end(), {1, 0});
  splits.push_back(padded);
  return splits;
}

void CommandLineRows() {
  const struct {
    std::string line;
    Args args;
  } rows[] = {
      {"\"C:\\t\\Talvenor.exe\" \"D:\\data\\private\"", {"D:\\data\\private"}},
      {"\"a.exe\" \"D:\\\"", {"D:\\"}},
      {"\"a.exe\" D:\\my data", {"D:\\my", "data"}},
      {"\"a.exe\" \"\" D:\\x", {"", "D:\\x"}},
      {"\"a.exe\" ab\"c d\"e", {"ab", "c d", "e"}},
      {"\"a.exe\" \"\xE8\xA1\xA8\" z", {"\xE8\xA1\xA8", "z"}},
      {"\"a.exe\" \"D:\\\xF0\x9F\x98\x80\" x", {"D:\\\xF0\x9F\x98\x80", "x"}},
      {"\"a.exe\" \xE4\xB8\xAD x\tb", {"\xE4\xB8\xAD", "x", "b"}},
      {"\"a.exe\" \"ab\xE4\xB8", {"ab\xE4\xB8"}},
      {std::string("\"a.exe\" ab\0cd", 13), {"ab"}},
  };
  for (const auto& row : rows) {
    // Expected lists hold only the arguments after the program. The rows expect a backslash before
    // a quote to stay a backslash, a tab to separate, an unclosed quote to run to the end, and a
    // NUL byte to end the line; that row's length 13 is given so the literal keeps its NUL.
    const Args args = app::SplitCommandLine<char>(row.line);
    Expect(args == row.args, "SplitCommandLine", row.line, Listed(args), Listed(row.args));
  }

  const struct {
    const char *path, *dir, *name;
  } paths[] = {
      {"D:\\lock.exe", "D:", "lock.exe"},
      {"C:\\\xE8\xA1\xA8\\Talvenor.exe", "C:\\\xE8\xA1\xA8", "Talvenor.exe"},
      {"C:\\t\\a\xF0\x9F\x98\x80", "C:\\t", "a\xF0\x9F\x98\x80"},
      {"\\\\server\\share\\Talvenor.exe", "\\\\server\\share", "Talvenor.exe"},
  };
  for (const auto& row : paths) {
    // The directory comes without its final backslash, even for a drive root: "D:\lock.exe" gives
    // "D:".
    const app::ModulePath m = app::SplitModulePath(row.path);
    Expect(m.runDirectory == row.dir && m.executableName == row.name, "SplitModulePath",
           row.path, m.runDirectory + " | " + m.executableName,
           std::string(row.dir) + " | " + row.name);
  }
}

void FirstLineRows() {
  // This 10002-byte line is longer than one 4096-byte block, so the block feeds split it; the row
  // ends it with CR LF.
  const std::string longLine = std::string(5000, 'a') + "\xC3\xDC" + std::string(5000, 'b');
  const struct {
    std::string content, line;
  } rows[] = {
      {"abc\r\ndef", "abc"},
      {"abc", "abc"},
      {"abc\r", "abc"},
      {"abc\r\r\n", "abc\r"},
      {std::string("ab\0cd", 5), "ab"},
      {"ab\x1A" "cd", "ab"},
      {"\xC3\xDC\xC2\xEB", "\xC3\xDC\xC2\xEB"},
      {"\x81\n\x81\x1A\n", "\x81\n\x81\x1A"},
      {std::string("\x81\0x\n", 4), std::string("\x81\0x", 3)},
      {"ab\x81", "ab\x81"},
      {"", ""},
      {longLine + "\r\nrest", longLine},
      // Past the longest line a box could match, the rest is not kept.
      {std::string(70000, 'a'), std::string(lock::FirstLineScanner::kLongestLine, 'a')},
      {std::string(lock::FirstLineScanner::kLongestLine, 'a') + "\nb",
       std::string(lock::FirstLineScanner::kLongestLine, 'a')},
  };
  for (const auto& row : rows) {
    // Each row is fed in blocks of 1, 2 and 4096 bytes, and in one block larger than the content.
    // The scanner must give the same line however the bytes are cut, and a false Feed ends the
    // feeding early.
    for (size_t blockSize : {size_t{1}, size_t{2}, size_t{4096}, row.content.size() + 1}) {
      lock::FirstLineScanner scanner;
      for (size_t at = 0; at < row.content.size(); at += blockSize) {
        if (!scanner.Feed(std::string_view(row.content).substr(at, blockSize))) break;
      }
      // Only the first 40 bytes of each text are shown, so the long rows print briefly.
      Expect(scanner.Line() == row.line, "FirstLineScanner", row.content.substr(0, 40),
             scanner.Line().substr(0, 40), row.line.substr(0, 40));
    }
  }
}

// A password is stored only when it reads back as typed: what ends the
// first line early, or is dropped from its end, would lock its owner out.
void ReadsBackRows() {
  const struct {
    std::string stored;
    bool whole;
  } rows[] = {
      {"abc", true},
      {"\xC3\xDC\xC2\xEB", true},
      {"a\rb", true},
      {"a b\t", true},
      {"\xB0\x1A", true},  // 0x1A only as a trail byte is part of the character
      {"ab\x1A" "cd", false},
      {"\x1A", false},
      {std::string("ab\0cd", 5), false},
      {"ab\ncd", false},
      {"abc\n", false},
      {"abc\r", false},
      {"abc\r\n", false},
      {std::string(lock::FirstLineScanner::kLongestLine, 'a'), true},
      {std::string(lock::FirstLineScanner::kLongestLine + 1, 'a'), false},
  };
  for (const auto& row : rows) {
    // A failing row prints the opposite of its expected word as the actual one.
    Expect(lock::ReadsBackWhole(row.stored) == row.whole, "ReadsBackWhole", row.stored.substr(0, 40),
           row.whole ? "refused" : "kept", row.whole ? "kept" : "refused");
  }
}

void VerbRows() {
  const struct {
    std::string path, key, value;
  } splits[] = {
      {"Folder\\shell\\Talvenor\\command\\", "Folder\\shell\\Talvenor\\command", ""},
      {"Folder\\shell\\Talvenor\\command", "Folder\\shell\\Talvenor", "command"},
      {"Soft\\a\xE5\x98\xB0" "b", "Soft", "a\xE5\x98\xB0" "b"},
      {"a\xE5\x98\xB0\\v", "a\xE5\x98\xB0", "v"},
      {"Talvenor", "", "Talvenor"},
  };
  for (const auto& row : splits) {
    // The rows split at the last backslash: a trailing backslash leaves an empty value, and no
    // backslash leaves an empty key.
    const platform::system::RegistryPath r = platform::system::SplitRegistryPath(row.path);
    Expect(r.key == row.key && r.value == row.value, "SplitRegistryPath", row.path,
           r.key + " | " + r.value, row.key + " | " + row.value);
  }

  const struct {
    std::string text;
    size_t keep;
    std::string out;
  } collapses[] = {
      {"a\\\\b", 0, "a\\b"},
      {"a\\\\\\b", 0, "a\\\\b"},
      {"a\\\\\\\\b", 0, "a\\\\b"},
      {"a\xE5\x98\xB0\\b", 0, "a\xE5\x98\xB0\\b"},
      {"a\xE5\x98\xB0\\\\b", 0, "a\xE5\x98\xB0\\b"},
      {"a\\\\\xE5", 0, "a\\\xE5"},
      {"\"\\\\srv\\\\x", 3, "\"\\\\srv\\x"},
      {"\\\\", 5, "\\\\"},
  };
  for (const auto& row : collapses) {
    // The rows expect each pair of backslashes to become one, read left to right, so runs of two,
    // three and four become one, two and two. The first keep bytes stay as they are, and a keep
    // past the end changes nothing.
    const std::string out = settings::CollapseDoubledBackslashes(row.text, row.keep);
    Expect(out == row.out, "CollapseDoubledBackslashes", row.text, out, row.out);
  }

  const struct {
    std::string dir, name, command;
  } commands[] = {
      {"D:\\Tools\\Lock", "lock.exe", "\"D:\\Tools\\Lock\\lock.exe\" \"%1\""},
      {"D:", "lock.exe", "\"D:\\lock.exe\" \"%1\""},
      {"C:\\\xE5\x98\xB0", "a.exe", "\"C:\\\xE5\x98\xB0\\a.exe\" \"%1\""},
      {"\\\\server\\share", "a.exe", "\"\\\\server\\share\\a.exe\" \"%1\""},
  };
  for (const auto& row : commands) {
    // The rows expect the quoted program path, with a backslash added after a bare drive, then a
    // quoted "%1".
    const std::string cmd = settings::MenuCommandText(row.dir, row.name);
    Expect(cmd == row.command, "MenuCommandText", row.dir, cmd, row.command);
  }
}

void PathRows() {
  const std::string p = "D:\\data\\private";
  const lock::UnlockedPath unlocked(p);
  const lock::LockedPath locked(p + ".");
  // For "D:\data\private" the rows expect the lock target "D:\data\private..\". For the locked
  // path with its trailing dot, they expect the password file "D:\data\private..\mm.dat".
  Expect(lock::LockTarget(unlocked) == p + "..\\", "LockTarget", p, lock::LockTarget(unlocked), p + "..\\");
  Expect(lock::PasswordFileOfLocked(locked) == p + "..\\mm.dat", "PasswordFileOfLocked", p,
         lock::PasswordFileOfLocked(locked), p + "..\\mm.dat");

  const struct {
    std::string path;
    bool hasDot, endsInDot, plain;
  } rows[] = {
      {"D:\\data\\private", false, false, true},
      {"D:\\data\\private.", true, true, false},
      {"D:\\my.docs\\notes", true, false, true},
      {"D:\\", false, false, false},
      {"D:\\a ", false, false, false},
      {"D:\\\xE4\xB8\xAD.", true, true, false},
      {"D:\\\xE7\xA7\x81\xE4\xBA\xBA", false, false, true},
      {"D:\\\xF0\x9F\x98\x80", false, false, true},
  };
  for (const auto& row : rows) {
    const bool hasDot = platform::text::HasDot(row.path);
    const bool endsInDot = lock::EndsInDot(row.path);
    const bool plain = lock::HasPlainLastName(row.path);
    // Shows the three answers as words, e.g. "dot ends -" for a path that has a dot, ends in one,
    // and has no plain last name.
    auto flags = [](bool a, bool b, bool c) {
      return std::string(a ? "dot " : "- ") + (b ? "ends " : "- ") + (c ? "plain" : "-");
    };
    Expect(hasDot == row.hasDot && endsInDot == row.endsInDot && plain == row.plain,
           "dot tests", row.path, flags(hasDot, endsInDot, plain),
           flags(row.hasDot, row.endsInDot, row.plain));
  }
  std::string wide;
  // Even i adds the four-byte character and odd i the three-byte one: 65 and 64 of them, 129
  // characters in 452 bytes. With 130 more ASCII characters the path is 259 characters and fits;
  // with 131 it is 260 and does not, so FitsMaxPath counts characters, not bytes.
  for (int i = 0; i < 129; ++i) wide += i % 2 ? "\xE4\xB8\xAD" : "\xF0\x9F\x98\x80";  // 中 and an emoji
  Expect(lock::CharacterCount(wide) == 129 && lock::FitsMaxPath(wide + std::string(130, 'a')) &&
             !lock::FitsMaxPath(wide + std::string(131, 'a')),
         "CharacterCount", "129 characters of 3 and 4 bytes", std::to_string(lock::CharacterCount(wide)), "129");
}

// The forms that switch off Windows' path resolution: routed as their
// ordinary form, or refused (shown as "-").
void PrefixRows() {
  const struct {
    std::string path;
    const char* routed;
  } rows[] = {
      {"D:\\data\\private", "D:\\data\\private"},
      {"\\\\server\\share\\x", "\\\\server\\share\\x"},
      {"\\\\?\\D:\\data\\private", "D:\\data\\private"},
      {"\\\\?\\d:\\q.", "d:\\q."},
      {"//?/D:/data", "D:/data"},
      {"\\\\?\\D:", "D:"},
      {"\\\\?\\UNC\\server\\share\\x", "\\\\server\\share\\x"},
      {"\\\\?\\unc\\server\\share", "\\\\server\\share"},
      {"\\\\?\\UNC\\", "-"},
      {"\\\\?\\UNC\\\\x", "-"},
      {"\\\\?\\Volume{0b1c}\\data", "-"},
      {"\\\\?\\D:data", "-"},
      {"\\\\.\\D:\\data", "-"},
      {"\\\\.\\PhysicalDrive0", "-"},
      {"//./COM1", "-"},
      {"\\\\?", "\\\\?"},
      {"", ""},
      // The object manager's form, as Windows passes it on.
      {"\\??\\D:\\ntp", "D:\\ntp"},
      {"\\??\\d:\\ntp.", "d:\\ntp."},
      {"\\??\\UNC\\server\\share\\x", "\\\\server\\share\\x"},
      {"\\??\\Volume{0b1c}\\data", "-"},
      {"\\??\\D:data", "-"},
      {"/?" "?/D:/data", "/?" "?/D:/data"},  // not the object manager's
  };
  for (const auto& row : rows) {
    // The expected column holds the routed path, or "-" when the function returns nothing.
    const std::optional<std::string> plain = lock::WithoutResolutionPrefix(row.path);
    const std::string shown = plain ? *plain : "-";
    Expect(shown == row.routed, "WithoutResolutionPrefix", row.path, shown, row.routed);
  }
  const struct {
    std::string path, literal;
  } literals[] = {
      {"D:\\data\\private.", "\\\\?\\D:\\data\\private."},
      {"\\\\server\\share\\x.", "\\\\?\\UNC\\server\\share\\x."},
      {"D:data.", ""},
      {"D:/data.", ""},
      {"\\\\?\\D:\\x.", ""},
      {"\\\\.\\D:\\x.", ""},
      {"data.", ""},
  };
  for (const auto& row : literals) {
    // The rows expect a full drive path to get the prefix and a server path the UNC form.
    // Drive-relative, forward-slash, prefixed, device and relative paths get an empty result.
    const std::string literal = lock::WithResolutionPrefix(row.path);
    Expect(literal == row.literal, "WithResolutionPrefix", row.path, literal, row.literal);
  }
  const struct {
    std::string path, trimmed;
  } ends[] = {
      {"D:\\trail\\", "D:\\trail"},     {"D:\\trail\\/\\", "D:\\trail"},
      {"D:\\trail.\\", "D:\\trail."},   {"D:\\", "D:\\"},
      {"D:\\\\", "D:\\"},               {"D:/", "D:/"},
      {"\\\\s\\share\\", "\\\\s\\share\\"}, {"\\\\s\\share\\\\", "\\\\s\\share\\"},
      {"\\\\s\\share\\x\\", "\\\\s\\share\\x"}, {"\\\\s\\", "\\\\s\\"},
      {"\\", "\\"},                   {"data\\", "data"},
      {"D:", "D:"},                   {"", ""},
  };
  for (const auto& row : ends) {
    // The rows expect trailing separators of either kind to go, except those that make a root:
    // "D:\" stays, "D:\\" keeps one, and a share keeps one after its name.
    const std::string trimmed = lock::WithoutTrailingSeparator(row.path);
    Expect(trimmed == row.trimmed, "WithoutTrailingSeparator", row.path, trimmed, row.trimmed);
  }
}

// A caller's full path as the program shows and routes it: one spelling per
// folder, a locked name's dot kept, a prefixed drive root a root. "-": none.
void PlainFullPathRows() {
  const struct {
    std::string path;
    const char* plain;
  } rows[] = {
      {"D:\\data", "D:\\data"},
      {"D:/data", "D:\\data"},
      {"D:\\\\data", "D:\\data"},
      {"D:\\data\\..\\data", "D:\\data"},
      {"D:\\data\\.\\", "D:\\data"},
      {"D:\\data\\", "D:\\data"},
      {"D:\\data.\\", "D:\\data."},
      {"D:\\data. ", "D:\\data. "},
      {"D:\\..\\..", "D:\\"},
      {"D:/", "D:\\"},
      {"\\??\\D:\\", "D:\\"},
      {"\\??\\D:\\ntp.", "D:\\ntp."},
      {"\\\\?\\D:", "D:\\"},
      {"\\\\?\\UNC\\s\\share\\x\\..\\y", "\\\\s\\share\\y"},
      {"//s/share/x", "\\\\s\\share\\x"},
      {"\\\\s\\share\\..\\..", "\\\\s\\share"},
      {"\\\\.\\D:\\data", "-"},
      {"\\??\\Volume{0b1c}\\data", "-"},
      {"data", "-"},
      {"D:data", "-"},
      {"\\data", "-"},
      {"", "-"},
  };
  for (const auto& row : rows) {
    // "-" stands for no result: device and volume forms, relative, drive-relative and rooted
    // paths, and the empty text.
    const std::optional<std::string> plain = app::PlainFullPath(row.path);
    const std::string shown = plain ? *plain : "-";
    Expect(shown == row.plain, "PlainFullPath", row.path, shown, row.plain);
  }
}

// A relative path joined to a full one: the base's root stays, no "." or
// ".." name and no empty name is left, every other name is kept in order.
void CheckJoin(const std::string& rest) {
  // Three bases: a drive path with two names, a drive root, and a share with one name.
  for (const std::string base : {"D:\\w\\x", "D:\\", "\\\\s\\share\\w"}) {
    const std::string joined = app::JoinPath(base, rest);
    // The root, then each name after a backslash ("D:\\" holds its own).
    const std::string root = base[0] == 'D' ? "D:" : "\\\\s\\share";
    // The joined text must start with the root. For the drive bases it must be longer than "D:";
    // for the share it must be at least as long as the share root.
    bool ok = joined.compare(0, root.size(), root) == 0 && joined.size() > root.size() - (base[0] != 'D');
    size_t kept = 0;
    // "D:\" holds its root's own backslash, so it has no names to walk.
    if (joined != "D:\\") {
      // Walks the names: each must start with a backslash, be non-empty, be neither "." nor "..",
      // and hold no forward slash; kept counts them.
      for (size_t i = root.size(); ok && i < joined.size();) {
        ok = joined[i] == '\\';
        const size_t end = std::min(joined.find('\\', i + 1), joined.size());
        const std::string name = joined.substr(i + 1, end - i - 1);
        ok = ok && !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
        ++kept;
        i = end;
      }
    }
    // With ".." anywhere in rest, names may be removed, so only the shape is checked.
    if (rest.find("..") == std::string::npos) {
      size_t names = 0;  // without "..", every name of rest but "." stays
      // Splits rest on both separators; empty names and "." add nothing. Example: "a/./b\" counts
      // 2, so with base "D:\w\x" kept must be 4, as in "D:\w\x\a\b".
      for (size_t i = 0, end; i <= rest.size(); i = end + 1) {
        end = rest.find_first_of("\\/", i);
        if (end == std::string::npos) end = rest.size();
        const std::string name = rest.substr(i, end - i);
        names += !name.empty() && name != ".";
      }
      // The names the base contributes: 2 for "D:\w\x", 0 for "D:\", and 1 for the share's "w".
      const size_t own = base[0] == 'D' ? (base.size() > 3 ? 2 : 0) : 1;
      ok = ok && kept == own + names;
    }
    Expect(ok, "JoinPath", rest, joined, "the base's root, then its names and rest's");
  }
}

// Characters of two, three and four bytes in UTF-8, and 表, whose code page
// 936 form has the trail byte 0x5C: the ASCII byte after each is found as it
// is, before a dot, a quote, a backslash and at the end of the text.
void CharacterRows() {
  // For each character, the same checks run with a dot, a quote, a backslash, a doubled backslash
  // and the line's end right after it.
  for (const std::string c : {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xE8\xA1\xA8"}) {
    const std::string label = pure::Escaped(c);

    const std::string dotted = "D:\\a" + c + ".";
    Expect(platform::text::HasDot(dotted) && lock::EndsInDot(dotted), "a character before a dot", dotted,
           platform::text::HasDot(dotted) ? "dot" : "-", "dot");

    const std::string line = "\"a.exe\" \"D:\\a" + c + "\" x";
    const Args args = app::SplitCommandLine<char>(line);
    const Args expected{"D:\\a" + c, "x"};
    Expect(args == expected, "a character before a quote", line, Listed(args), Listed(expected));

    const std::string module = "D:\\a" + c + "\\T.exe";
    const app::ModulePath m = app::SplitModulePath(module);
    Expect(m.runDirectory == "D:\\a" + c, "a character before a backslash", module, m.runDirectory, "D:\\a" + c);
    const std::string key = "Soft\\a" + c + "\\v";
    const platform::system::RegistryPath r = platform::system::SplitRegistryPath(key);
    Expect(r.key == "Soft\\a" + c, "a character before a backslash", key, r.key, "Soft\\a" + c);
    const std::string doubled = "a" + c + "\\\\b";
    const std::string collapsed = settings::CollapseDoubledBackslashes(doubled, 0);
    Expect(collapsed == "a" + c + "\\b", "a character before a backslash pair", doubled, collapsed, "a" + c + "\\b");

    const std::string ending = "\"a.exe\" ab" + c;
    const Args last = app::SplitCommandLine<char>(ending);
    Expect(last == Args{"ab" + c}, "a character at the end", ending, Listed(last), "[ab" + c + "]");
    // Four copies must count as four characters, whatever the byte length of one.
    const size_t count = lock::CharacterCount(c + c + c + c);
    Expect(count == 4u, "CharacterCount", label, std::to_string(count), "4");
  }
}

// The rows' few words in code page 936: the host build has no converter.
std::string Spelt(const std::string& text, platform::text::IniEncoding encoding) {
  // Only code page 936 needs the other spelling, and any word outside the list is returned
  // unchanged.
  if (encoding != platform::text::IniEncoding::CodePage936) return text;
  for (const auto& [utf8, cp936] : {std::pair<std::string, std::string>{"配置", ini_cases::kSection},
                                    {"置前", ini_cases::kKey}, {"退出", ini_cases::kOtherKey},
                                    {"真", ini_cases::kTrue}, {"假", ini_cases::kFalse}}) {
    if (text == utf8) return cp936;
  }
  return text;
}

platform::text::IniEncoding Of(ini_cases::Encoding e) {
  // Relies on both enumerations listing the encodings in the same order with the same values.
  return static_cast<platform::text::IniEncoding>(static_cast<int>(e));
}

void IniEncodingRows() {
  using platform::text::IniEncoding;
  for (const ini_cases::DetectCase& row : ini_cases::DetectCases()) {
    // Detection gets the section name in both spellings. The row fixes the expected encoding and
    // mark length, printed as "encoding/length".
    const platform::text::IniMark mark = platform::text::DetectIniEncoding(row.file, "配置", ini_cases::kSection);
    Expect(mark.encoding == Of(row.encoding) && mark.length == row.mark, row.label, row.file,
           std::to_string(static_cast<int>(mark.encoding)) + "/" + std::to_string(mark.length),
           std::to_string(static_cast<int>(row.encoding)) + "/" + std::to_string(row.mark));
  }
  for (const ini_cases::EncodingCase& row : ini_cases::EncodingCases()) {
    const platform::text::IniMark mark = platform::text::DetectIniEncoding(row.before, "配置", ini_cases::kSection);
    Expect(mark.encoding == Of(row.encoding) && mark.length == row.mark, row.label, row.before, "another encoding",
           "as the row says");
    // UTF-16 is converted by the platform layer: the Windows tests take those rows.
    if (mark.encoding == IniEncoding::Utf16Le || mark.encoding == IniEncoding::Utf16Be) continue;
    // Parsing starts after the mark, and the mark is put back in front of the rendered text before
    // the comparison with row.after.
    platform::text::IniText ini =
        platform::text::IniText::Parse(std::string_view(row.before).substr(mark.length), mark.encoding);
    const std::string section = Spelt("配置", mark.encoding);
    const std::optional<std::string> onTop = ini.Value(section, Spelt("置前", mark.encoding));
    const std::optional<std::string> expected =
        row.onTop ? std::optional<std::string>(Spelt(*row.onTop, mark.encoding)) : std::nullopt;
    Expect(onTop == expected, row.label, row.before, onTop.value_or("(missing)"), expected.value_or("(missing)"));
    ini.SetValue(section, Spelt(row.key, mark.encoding), Spelt(row.value, mark.encoding));
    const std::string after = row.before.substr(0, mark.length) + ini.Render();
    Expect(after == row.after, row.label, row.before, after, row.after);
    // Counts headers of the section after the write: setting a value in an existing section must
    // not add a second header.
    size_t headers = 0;
    for (const platform::text::IniLine& line : platform::text::ParseIniLines(ini.Render(), mark.encoding)) {
      headers += line.kind == platform::text::IniLine::Kind::Section && line.name() == section;
    }
    Expect(headers == 1, row.label, row.before, std::to_string(headers) + " sections", "one");
  }
}

void IniRows() {
  using platform::text::IniEncoding;
  for (const ini_cases::WriteCase& row : ini_cases::WriteCases()) {
    // A missing file is parsed as an empty one.
    const std::string before = row.before.value_or(std::string());
    const platform::text::IniMark mark = platform::text::DetectIniMark(before);
    platform::text::IniText ini =
        platform::text::IniText::Parse(std::string_view(before).substr(mark.length), mark.encoding);
    const bool changed = ini.SetValue(row.section, row.key, row.value);
    // When SetValue reports no change, the file is kept byte for byte rather than rendered again.
    const std::string after = changed ? before.substr(0, mark.length) + ini.Render() : before;
    Expect(changed == row.changes && after == row.after, row.label, before, after, row.after);
  }
  for (const ini_cases::ReadCase& row : ini_cases::ReadCases()) {
    // Read rows are parsed as code page 936, with no mark.
    const platform::text::IniText ini = platform::text::IniText::Parse(row.file, IniEncoding::CodePage936);
    const std::optional<std::string> value = ini.Value(row.section, row.key);
    Expect(value == row.value, row.label, row.file, value.value_or("(missing)"), row.value.value_or("(missing)"));
  }
  IniEncodingRows();
}

void Sweeps() {
  // Alphabets that hold a NUL are built as std::string with explicit lengths, since a literal
  // alone would end at the NUL. Eight characters up to length 6 give 299593 texts.
  ForEachText(std::string("\"a \t\\\x81\x80\0", 8), 6, [](const std::string& s) {
    pure::CheckCommandLine(s);
    pure::CheckModulePath(s);
    // On an ASCII line the wide rules and the byte rules split alike.
    bool ascii = true;
    for (char c : s) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      // Each byte is widened on its own, which matches the UTF-16 form only for ASCII.
      const std::vector<std::wstring> wide = app::SplitWideCommandLine(std::wstring(s.begin(), s.end()));
      const Args narrow = app::SplitCommandLine<char>(s);
      Args back;
      for (const std::wstring& w : wide) back.emplace_back(w.begin(), w.end());
      Expect(back == narrow, "SplitWideCommandLine", s, Listed(back), Listed(narrow));
    }
  });
  ForEachText(std::string("a\r\n\0\x1A\x81", 6), 6, [](const std::string& s) {
    // Each text of up to 6 bytes is fed in every block split, at most 33 of them.
    pure::CheckFirstLine(s, BlockSplits(s.size()));
  });
  ForEachText("a\\\x87", 8, [](const std::string& s) {
    pure::CheckRegistryPath(s);
    // keep runs one past the end, to cover a keep larger than the text.
    for (size_t keep = 0; keep <= s.size() + 1; ++keep) pure::CheckCollapse(s, keep);
  });
  ForEachText("a\\\x87:", 7, [](const std::string& s) {
    pure::CheckCommandOfModule(s);
    for (size_t cut = 0; cut <= s.size(); ++cut) {
      // Every cut turns one text into a directory part and a name part.
      pure::CheckMenuCommand(s.substr(0, cut), s.substr(cut));
    }
  });
  ForEachText(std::string("[]=k \r\n\x81", 8), 6, [](const std::string& s) {
    // Each text is checked twice with different further arguments; the second set holds a lead
    // byte, a bracket and a leading space.
    pure::CheckIni(s, "k", "k", "v");
    pure::CheckIni(s, "k", "\x81]", " v");
  });
  ForEachText("a.\\/", 7, [](const std::string& s) { CheckJoin(s); });
  ForEachText("a.\\/:?D", 6, [](const std::string& s) { pure::CheckPlainFullPath(s); });
  ForEachText("a. \\/:\x81\x80", 6, [](const std::string& s) {
    pure::CheckLockedPath(s);
    for (size_t cut = 0; cut <= s.size(); ++cut) pure::CheckDotSearch(s, cut);
  });
}

}  // namespace

// The rows run before the sweeps, so failed rows are reported even if a property aborts later.
// Exit code 1 when any Expect failed.
int main() {
  CommandLineRows();
  FirstLineRows();
  ReadsBackRows();
  VerbRows();
  PathRows();
  CharacterRows();
  IniRows();
  PrefixRows();
  PlainFullPathRows();
  Sweeps();
  std::printf("pure checks: %d failed rows, %zu sweep inputs\n", failures, inputs);
  return failures == 0 ? 0 : 1;
}
