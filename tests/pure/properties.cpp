/*
 * Checks properties of the program's pure text and byte routines: command-line splitting, full and
 * module paths, the first-line scanner, registry paths, backslash collapsing, menu commands, dot
 * searches, locked-path texts, the skin reader and INI editing. Each Check function runs the
 * routine under test on one input and compares the result with a rule worked out here, or with
 * another routine it must agree with. A failed REQUIRE goes through Violation, which prints the
 * check's kPiece name, the property and the shown values escaped, then aborts. Boundaries decides
 * where single ASCII bytes may be matched in program text, and Boundaries936 does the same for
 * code page 936 text.
 */
#include "properties.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

#include "app/command_line.h"
#include "platform/text/path_root.h"
#include "lock/first_line.h"
#include "lock/locked_path.h"
#include "platform/system/registry.h"
#include "platform/text/ini_text.h"
#include "platform/text/text.h"
#include "resources/skin_engine/skin_values.h"
#include "settings/menu_text.h"

namespace pure {
namespace {

constexpr size_t npos = std::string_view::npos;

// A labelled value for a violation report; bytes is a std::string, so a Show of a temporary stays
// valid until Violation prints it.
struct Shown {
  const char* name;
  std::string bytes;
};

// Never returns: the report goes to stderr and abort ends the run, so code after a REQUIRE may
// rely on its condition.
[[noreturn]] void Violation(const char* piece, const char* property,
                            std::initializer_list<Shown> shown) {
  std::fprintf(stderr, "property violated: %s: %s\n", piece, property);
  for (const Shown& s : shown) {
    // The size is printed beside the escaped text because escaping changes the length: a NUL shows
    // as the four characters \x00.
    std::fprintf(stderr, "  %s (%zu bytes): \"%s\"\n", s.name, s.bytes.size(),
                 Escaped(s.bytes).c_str());
  }
  std::abort();
}

// Used inside each check, where it names the kPiece constant that check declares. The do/while(0)
// makes it one statement, and the shown values are built only when the condition fails.
#define REQUIRE(cond, property, ...)                                  \
  do {                                                                \
    if (!(cond)) Violation(kPiece, property, {__VA_ARGS__});          \
  } while (0)

Shown Show(const char* name, std::string_view bytes) { return {name, std::string(bytes)}; }

// Brackets keep empty elements visible: {"a", ""} shows as [a][].
Shown Show(const char* name, const std::vector<std::string>& list) {
  std::string joined;
  for (const std::string& s : list) joined += "[" + s + "]";
  return {name, joined};
}

// The cast keeps bytes of 0x80 and above from reaching IsLeadByte as negative values.
bool IsLead(char c) { return platform::text::IsLeadByte(static_cast<unsigned char>(c)); }
// Control bytes and the blank count as separators; NUL is left out because it ends the visible
// line instead.
bool IsSeparator(char c) { return c >= 0x01 && c <= 0x20; }

// The positions where the rules may find an ASCII byte. The program's text is
// UTF-8, where no byte of a character of several is ASCII: every position.
std::vector<size_t> Boundaries(std::string_view s) {
  std::vector<size_t> at;
  // For "ab" this gives {0, 1}; an empty string gives none, so the helpers below find nothing in
  // it.
  for (size_t i = 0; i < s.size(); ++i) at.push_back(i);
  return at;
}

// The positions where characters of code page 936 bytes start (mm.dat).
std::vector<size_t> Boundaries936(std::string_view s) {
  std::vector<size_t> at;
  // A lead byte takes its trail with it: for bytes 81 40 41 the starts are 0 and 2, so the 40 is
  // never read as '@'. A final lead byte steps past the end and ends the loop.
  for (size_t i = 0; i < s.size(); i += IsLead(s[i]) ? 2 : 1) at.push_back(i);
  return at;
}

bool IsBoundary(std::string_view s, size_t pos) {
  // The end position is not a byte, so Boundaries never lists it; EndsOnBoundary decides it
  // instead.
  if (pos == s.size()) return EndsOnBoundary(s);
  for (size_t b : Boundaries(s)) {
    if (b == pos) return true;
  }
  return false;
}

// The byte `c` stands at a character boundary somewhere in s.
bool HasSingle(std::string_view s, char c) {
  for (size_t b : Boundaries(s)) {
    if (s[b] == c) return true;
  }
  return false;
}

// The last character is the single byte c.
bool EndsInSingle(std::string_view s, char c) {
  const std::vector<size_t> at = Boundaries(s);
  // Since Boundaries lists every position, the last one is size - 1 whenever s is non-empty; an
  // empty s gives false.
  return !at.empty() && at.back() == s.size() - 1 && s.back() == c;
}

// A backslash at a boundary directly followed by another, from `from` on
// (the walk starting at `from`).
bool HasDoubledBackslash(std::string_view s, size_t from = 0) {
  // The walk starts at `from`; b + 1 < tail.size() keeps a final backslash from reading past the
  // end.
  const std::string_view tail = s.substr(from);
  for (size_t b : Boundaries(tail)) {
    if (tail[b] == '\\' && b + 1 < tail.size() && tail[b + 1] == '\\') return true;
  }
  return false;
}

}  // namespace

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Backslash and quote are escaped too, so the quoted text in a report reads back
    // unambiguously.
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out += ch;
    } else {
      // Room for \xHH and the terminating NUL.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

// Under UTF-8 every byte position is a boundary, so no text ends inside a character by this rule.
bool EndsOnBoundary(std::string_view) { return true; }

// ---------------------------------------------------------------- command line

void CheckCommandLine(std::string_view line) {
  // REQUIRE puts this name in each report; every check below declares its own.
  static constexpr char kPiece[] = "SplitCommandLine";
  const std::vector<std::string> args = app::SplitCommandLine<char>(line);
  const std::string_view visible = line.substr(0, line.find('\0'));

  {
    // Splitting must stop at the first NUL. A line without one gets a NUL and more quoted text
    // appended; a line with one is cut there. Both must split as the original did.
    const std::vector<std::string> again = app::SplitCommandLine<char>(
        line.find('\0') == npos ? std::string(line) + std::string("\0\"x y\" z", 8)
                                : std::string(visible));
    REQUIRE(again == args, "bytes after the first zero byte change nothing",
            Show("line", line), Show("args", args), Show("other", again));
  }
  {
    // A quoted name and the one blank after it, or an unquoted name and its
    // blank, are skipped alike.
    const std::string quoted = "\"x\" " + std::string(line);
    const std::string unquoted = "x " + std::string(line);
    REQUIRE(app::SplitCommandLine<char>(quoted) == app::SplitCommandLine<char>(unquoted),
            "quoted and unquoted program names leave the same arguments", Show("tail", line));
  }

  // An unquoted argument that is only a lead byte at the very end of the
  // line loses that byte and is left empty.
  const bool lostLead = !EndsOnBoundary(visible);
  // cursor is where in the visible line the next argument may start to match. requoted opens with
  // a quoted program name because the split leaves the first word out of the arguments.
  size_t cursor = 0;
  std::string requoted = "\"x\"";
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // With EndsOnBoundary always true here, lostLead is false and so is this flag. Otherwise only
    // an empty last argument could be the one left by a lost lead byte, and it would be exempt
    // from the quote rule.
    const bool lastAndLost = lostLead && k + 1 == args.size() && arg.empty();
    REQUIRE(arg.find('\0') == npos, "no argument holds a zero byte", Show("line", line),
            Show("arg", arg));
    REQUIRE(EndsOnBoundary(arg), "no argument ends in a lead byte without its trail",
            Show("line", line), Show("arg", arg));
    REQUIRE(!HasSingle(arg, '"'), "no argument holds a quote outside a character",
            Show("line", line), Show("arg", arg));
    // Arguments are pieces of the line, in order. A piece with a separator
    // outside characters (or an empty one) must have come from quotes: find
    // the first occurrence after a quote. First-fit is exact for in-order
    // matching, so a miss is a real violation.
    bool quotedOnly = arg.empty() && !lastAndLost;
    // For the line p "a b" c, the argument "a b" holds a blank, so its match must follow a quote:
    // it is found at 3, after the quote at 2.
    for (size_t b : Boundaries(arg)) quotedOnly = quotedOnly || IsSeparator(arg[b]);
    size_t at = visible.find(arg, cursor);
    // Skips matches not preceded by a quote one byte at a time; an argument found only unquoted
    // ends with at as npos and fails.
    while (quotedOnly && at != npos && (at == 0 || visible[at - 1] != '"')) {
      at = visible.find(arg, at + 1);
    }
    REQUIRE(at != npos,
            quotedOnly ? "an empty argument or one with a separator comes from quotes"
                       : "arguments are pieces of the line, in order",
            Show("line", line), Show("args", args), Show("arg", arg));
    // The next search starts after this match, so two equal arguments must appear twice in the
    // line.
    cursor = at + arg.size();
    // Each argument is wrapped in quotes after one blank; the list must split back unchanged.
    requoted += " \"" + arg + "\"";
  }
  {
    const std::vector<std::string> again = app::SplitCommandLine<char>(requoted);
    REQUIRE(again == args, "quoting every argument gives the same arguments",
            Show("line", line), Show("args", args), Show("requoted", requoted),
            Show("again", again));
  }
  // Without quotes, blanks alone separate arguments, so p a  b gives {"a", "b"} and the rebuilt "x
  // a b" must give the same.
  if (visible.find('"') == npos) {
    std::vector<std::string> unquoted = args;
    // A trailing empty argument left by a lost lead byte cannot be rebuilt without quotes, so it
    // is dropped before joining.
    if (lostLead && !unquoted.empty() && unquoted.back().empty()) unquoted.pop_back();
    std::string joined = "x";
    for (const std::string& arg : unquoted) {
      REQUIRE(!arg.empty(), "without quotes no argument is empty", Show("line", line),
              Show("args", args));
      joined += " " + arg;
    }
    REQUIRE(app::SplitCommandLine<char>(joined) == unquoted,
            "without quotes the arguments joined by blanks split the same",
            Show("line", line), Show("args", args), Show("joined", joined));
  }
}

void CheckPlainFullPath(std::string_view path) {
  static constexpr char kPiece[] = "PlainFullPath";
  const std::optional<std::string> plain = app::PlainFullPath(path);
  const bool relative = app::SplitRelativePath(path).has_value();
  // *plain is read only when the check fails, and then plain holds a value.
  REQUIRE(!(relative && plain), "a relative path has no plain full form", Show("path", path), Show("plain", *plain));
  // A path whose first and fourth bytes are separators and whose third is '?' or '.' may lack a
  // plain form, as may empty and relative ones. Every other path must have one.
  const bool prefixed = path.size() >= 4 && (path[2] == '?' || path[2] == '.') &&
                        platform::text::IsPathSeparator(path[0]) && platform::text::IsPathSeparator(path[3]);
  REQUIRE(relative || prefixed || path.empty() || plain, "a full path without a prefix has a plain form",
          Show("path", path));
  if (!plain) return;
  const std::string& p = *plain;
  REQUIRE(p.find('/') == npos, "no forward slash is left", Show("path", path), Show("plain", p));
  // A drive form needs "X:" and at least one more byte; the next checks require that byte to be a
  // backslash.
  const bool drive = p.size() >= 3 && p[1] == ':';
  REQUIRE(drive || (p.size() >= 2 && p[0] == '\\' && p[1] == '\\'), "a drive or a share",
          Show("path", path), Show("plain", p));
  // Names are walked from just after "X:\" or from the end of the share name that ShareNameEnd
  // finds.
  const size_t root = drive ? 3 : platform::text::ShareNameEnd(p);
  REQUIRE(!drive || p[2] == '\\', "a drive's root is X:\\", Show("path", path), Show("plain", p));
  for (size_t i = root; i < p.size();) {
    // For "C:\a\b" with root 3: i = 3 gives "a" ending at 4, then i = 4 skips that backslash and
    // gives "b". A trailing backslash would give an empty name and fail.
    const size_t start = p[i] == '\\' ? i + 1 : i;
    const size_t end = std::min(p.find('\\', start), p.size());
    const std::string_view name = std::string_view(p).substr(start, end - start);
    REQUIRE(!name.empty() && name != "." && name != "..", "no empty, . or .. name after the root",
            Show("path", path), Show("plain", p));
    i = end;
  }
  // Applying PlainFullPath to its own result must return that result unchanged.
  const std::optional<std::string> again = app::PlainFullPath(p);
  REQUIRE(again && *again == p, "the plain form is its own plain form", Show("path", path), Show("plain", p),
          Show("again", again ? *again : std::string("(none)")));
}

void CheckModulePath(std::string_view path) {
  static constexpr char kPiece[] = "SplitModulePath";
  const app::ModulePath m = app::SplitModulePath(path);
  const std::string& dir = m.runDirectory;
  const std::string& name = m.executableName;
  if (!HasSingle(path, '\\')) {
    REQUIRE(dir.empty() && name == path, "without a backslash the whole path is the name",
            Show("path", path), Show("dir", dir), Show("name", name));
    return;
  }
  // Otherwise the cut is at the last backslash: "C:\a\b.exe" gives "C:\a" and "b.exe", as the
  // three checks here pin down.
  REQUIRE(dir + "\\" + name == path, "directory, backslash and name give the path",
          Show("path", path), Show("dir", dir), Show("name", name));
  REQUIRE(IsBoundary(path, dir.size()), "the cut is a character boundary", Show("path", path),
          Show("dir", dir));
  REQUIRE(!HasSingle(name, '\\'), "the cut is at the last backslash", Show("path", path),
          Show("name", name));
}

// ------------------------------------------------------------------ first line

void CheckFirstLine(std::string_view content, const std::vector<std::vector<size_t>>& splits) {
  static constexpr char kPiece[] = "FirstLineScanner";
  // The rule over the whole content: the line runs to the first LF, NUL or
  // 0x1A that starts a character, is cut after its longest length, and
  // loses one trailing CR.
  size_t end = content.size();
  for (size_t b : Boundaries936(content)) {
    const char c = content[b];
    if (c == '\n' || c == '\0' || c == '\x1A') {
      end = b;
      break;
    }
  }
  // The cap applies before the CR is dropped: in "ab\r\ncd" the LF is at 3, so the line is "ab\r"
  // and then "ab".
  if (end > lock::FirstLineScanner::kLongestLine) end = lock::FirstLineScanner::kLongestLine;
  std::string expected(content.substr(0, end));
  if (!expected.empty() && expected.back() == '\r') expected.pop_back();

  lock::FirstLineScanner whole;
  whole.Feed(content);
  REQUIRE(whole.Line() == expected, "fed whole, the line is the rule's line",
          Show("content", content), Show("line", whole.Line()), Show("expected", expected));
  for (size_t b : Boundaries936(whole.Line())) {
    const char c = whole.Line()[b];
    REQUIRE(c != '\n' && c != '\0' && c != '\x1A',
            "the line holds no LF, NUL or 0x1A except as a trail byte",
            Show("content", content), Show("line", whole.Line()));
  }

  // Each split lists block sizes to feed in order; the fixture check below requires them to cover
  // the content exactly.
  for (const std::vector<size_t>& blocks : splits) {
    lock::FirstLineScanner scanner;
    size_t offset = 0;
    bool ended = false;
    std::string lineAtEnd;
    for (size_t size : blocks) {
      // substr clamps a size that runs past the content, so offset never exceeds the content size.
      const std::string_view block = content.substr(offset, size);
      const bool more = scanner.Feed(block);
      if (ended) {
        REQUIRE(!more && scanner.Line() == lineAtEnd, "after the end, blocks change nothing",
                Show("content", content), Show("line", scanner.Line()));
      } else if (end < content.size() && end < offset + block.size()) {
        REQUIRE(!more, "the block holding the end of the line says so",
                Show("content", content), Show("block", block));
        ended = true;
        lineAtEnd = scanner.Line();
      } else {
        REQUIRE(more, "a block before the end of the line asks for more",
                Show("content", content), Show("block", block));
      }
      offset += block.size();
    }
    REQUIRE(offset == content.size(), "the blocks cover the content (fixture)",
            Show("content", content));
    REQUIRE(scanner.Line() == expected, "fed in blocks, the line is the same as fed whole",
            Show("content", content), Show("line", scanner.Line()),
            Show("expected", expected));
  }
}

// --------------------------------------------------------------- registry path

void CheckRegistryPath(std::string_view path) {
  static constexpr char kPiece[] = "SplitRegistryPath";
  // The path is cut at its last backslash into key and value.
  const platform::system::RegistryPath r = platform::system::SplitRegistryPath(path);
  if (!HasSingle(path, '\\')) {
    REQUIRE(r.key.empty() && r.value == path,
            "without a backslash the path names a value of the root", Show("path", path),
            Show("key", r.key), Show("value", r.value));
  } else {
    REQUIRE(r.key + "\\" + r.value == path, "key, backslash and value give the path",
            Show("path", path), Show("key", r.key), Show("value", r.value));
    REQUIRE(IsBoundary(path, r.key.size()), "the cut is a character boundary",
            Show("path", path), Show("key", r.key));
    REQUIRE(!HasSingle(r.value, '\\'), "the value holds no backslash", Show("path", path),
            Show("value", r.value));
  }
  {
    // Appending a backslash moves the cut to the very end, so the key is the whole path and the
    // value is empty.
    const platform::system::RegistryPath d = platform::system::SplitRegistryPath(std::string(path) + "\\");
    REQUIRE(d.key == path && d.value.empty(), "a trailing backslash names the default value",
            Show("path", path), Show("key", d.key), Show("value", d.value));
  }
}

// ------------------------------------------------------------ backslash collapse

void CheckCollapse(std::string_view text, size_t keep) {
  static constexpr char kPiece[] = "CollapseDoubledBackslashes";
  const std::string out = settings::CollapseDoubledBackslashes(text, keep);
  // keep may exceed the text; the prefix is clamped to its length.
  const size_t kept = keep < text.size() ? keep : text.size();

  // Run by run after the kept prefix: n backslashes in a row become
  // ceil(n / 2); every other character is copied whole.
  std::string expected(text.substr(0, kept));
  const std::string_view rest = text.substr(kept);
  bool longRun = false;
  for (size_t i = 0; i < rest.size();) {
    if (rest[i] == '\\') {
      size_t n = 0;
      while (i + n < rest.size() && rest[i + n] == '\\') ++n;
      // ceil(n / 2) as (n + 1) / 2: one backslash stays one, three become two, four become two.
      expected.append((n + 1) / 2, '\\');
      // A run of three or more can leave a pair behind, such as four becoming two, so the no-pair
      // check below is skipped for it.
      longRun = longRun || n >= 3;
      i += n;
    } else {
      expected += rest[i++];
    }
  }
  REQUIRE(out == expected, "each run of n backslashes becomes ceil(n/2), the rest is copied",
          Show("text", text), Show("keep", std::to_string(keep)), Show("out", out),
          Show("expected", expected));
  REQUIRE(out.compare(0, kept, text.substr(0, kept)) == 0, "the kept prefix is unchanged",
          Show("text", text), Show("out", out));
  if (!longRun) {
    REQUIRE(!HasDoubledBackslash(out, kept),
            "without runs of three, no doubled backslash is left after the kept prefix",
            Show("text", text), Show("out", out));
  }
  // Collapsing again from the same prefix must change the output exactly when a doubled backslash
  // remains after it.
  const bool stable = settings::CollapseDoubledBackslashes(out, kept) == out;
  REQUIRE(stable == !HasDoubledBackslash(out, kept),
          "collapsing again changes the text exactly when a pair is left", Show("text", text),
          Show("out", out));
}

void CheckMenuCommand(std::string_view runDirectory, std::string_view executableName) {
  static constexpr char kPiece[] = "MenuCommandText";
  const std::string cmd = settings::MenuCommandText(runDirectory, executableName);
  static constexpr std::string_view kTail = "\" \"%1\"";
  // The command is at least the opening quote plus kTail, i.e. "program" "%1".
  REQUIRE(cmd.size() >= 1 + kTail.size() && cmd[0] == '"' &&
              cmd.compare(cmd.size() - kTail.size(), kTail.size(), kTail) == 0,
          "the command is a quoted program and a quoted %1", Show("dir", runDirectory),
          Show("name", executableName), Show("command", cmd));
  // A run directory starting with two backslashes must keep both right after the opening quote.
  if (runDirectory.substr(0, 2) == "\\\\") {
    REQUIRE(cmd.compare(0, 3, "\"\\\\") == 0, "a network run directory keeps its leading pair",
            Show("dir", runDirectory), Show("command", cmd));
  }
}

void CheckCommandOfModule(std::string_view path) {
  static constexpr char kPiece[] = "MenuCommandText of SplitModulePath";
  // A module path: a backslash somewhere, none at the end, and no doubled
  // backslash except the leading pair of a network path, which must then go
  // on to a server name.
  if (!HasSingle(path, '\\') || EndsInSingle(path, '\\')) return;
  const bool network = path.substr(0, 2) == "\\\\";
  // For a network path the walk starts at 1, so the leading pair passes but a third backslash
  // right after it is still refused.
  if (HasDoubledBackslash(path, network ? 1 : 0)) return;
  const app::ModulePath m = app::SplitModulePath(path);
  // "\\s\a.exe" splits into "\\s" (3 bytes) and "a.exe"; a directory that is only the leading pair
  // names no server and is skipped.
  if (network && m.runDirectory.size() < 3) return;
  const std::string cmd = settings::MenuCommandText(m.runDirectory, m.executableName);
  // For C:\a\b.exe the command must be "C:\a\b.exe" "%1".
  const std::string expected = "\"" + std::string(path) + "\" \"%1\"";
  REQUIRE(cmd == expected, "the verb's command names the executable", Show("path", path),
          Show("command", cmd), Show("expected", expected));
}

// ------------------------------------------------------------------ dot search

void CheckDotSearch(std::string_view s, size_t cut) {
  static constexpr char kPiece[] = "HasDot/EndsInDot";
  // Since every byte is a boundary, these reduce to a dot anywhere and a dot as the last byte.
  REQUIRE(platform::text::HasDot(s) == HasSingle(s, '.'), "HasDot finds any dot", Show("s", s));
  REQUIRE(lock::EndsInDot(s) == EndsInSingle(s, '.'), "EndsInDot looks at the last byte", Show("s", s));
  // cut is clamped, so any value splits s into a prefix and the rest.
  if (cut > s.size()) cut = s.size();
  const std::string_view a = s.substr(0, cut), b = s.substr(cut);
  REQUIRE(platform::text::HasDot(s) == (platform::text::HasDot(a) || platform::text::HasDot(b)),
          "a+b holds a dot when a or b does", Show("a", a), Show("b", b));
  // A dot after a character of several bytes is a dot: 中 is E4 B8 AD.
  REQUIRE(lock::EndsInDot(std::string(s) + "\xE4\xB8\xAD."), "a dot after a Chinese character ends the path",
          Show("s", s));
}

// ----------------------------------------------------------------- locked path

void CheckLockedPath(std::string_view p) {
  static constexpr char kPiece[] = "locked path texts";
  // aligned is fixed to true, so the blocks guarded by it always run.
  const bool aligned = true;  // every text ends on a character boundary for the ASCII rules
  // The locked form of a folder path is that path with one dot appended; each lock text is
  // compared with the unlock text derived from it.
  const std::string locked = std::string(p) + ".";
  const lock::UnlockedPath unlockedPath{std::string(p)};
  const lock::LockedPath lockedPath{locked};

  // The texts of the lock and those of the unlock meet.
  REQUIRE(lock::LockedFolder(lockedPath) == lock::LockTarget(unlockedPath),
          "the unlock's folder text is the lock's rename target", Show("P", p));
  REQUIRE(lock::PasswordFileOfLocked(lockedPath) == lock::LockedPasswordFile(unlockedPath),
          "the unlock reads the file the lock wrote", Show("P", p));
  REQUIRE(lock::RestoredPath(lockedPath).Text() == p, "the restored path is the unlocked path",
          Show("P", p));
  REQUIRE(lock::PasswordFileIn(lock::RestoredPath(lockedPath).Text()) == std::string(p) + "\\mm.dat",
          "the file deleted after the rename back is inside the unlocked folder",
          Show("P", p));
  REQUIRE(lock::LockedPasswordFile(unlockedPath) == lock::LockTarget(unlockedPath) + "mm.dat",
          "the password file lies in the rename target", Show("P", p));

  REQUIRE(lock::EndsInDot(locked) == aligned,
          "a locked path ends in a dot", Show("P", p));
  if (aligned) {
    REQUIRE(platform::text::HasDot(locked), "a locked path always holds a dot", Show("P", p));
  }
  if (lock::HasPlainLastName(p)) {
    REQUIRE(!lock::EndsInDot(p), "a plain name does not end in a dot", Show("P", p));
  }
  if (aligned) {
    // Each tail leaves a last name ending in a dot or blank, or leaves no name after a separator
    // or colon.
    for (const char* tail : {".", " ", "\\", "/", ":"}) {
      REQUIRE(!lock::HasPlainLastName(std::string(p) + tail),
              "a name ending in a dot or blank, or no name at all, is not plain", Show("P", p),
              Show("tail", tail));
    }
    // Plain last names after a backslash, slash or colon: one ASCII letter, a three-byte character
    // and a four-byte character.
    for (const char* tail : {"\\a", "/a", ":a", "\\\xE4\xB8\xAD", "\\\xF0\x9F\x98\x80"}) {
      REQUIRE(lock::HasPlainLastName(std::string(p) + tail),
              "a last component that is a plain name is plain", Show("P", p),
              Show("tail", tail));
    }
  }

  const size_t count = lock::CharacterCount(p);
  size_t starts = 0;
  // Counts bytes whose top two bits are not 10: "中a" (E4 B8 AD 61) counts 2.
  for (char c : p) starts += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  REQUIRE(count == starts, "every byte but a UTF-8 continuation byte starts a character", Show("P", p));
  REQUIRE(lock::CharacterCount(locked) == count + 1, "the dot of the locked path counts", Show("P", p));
  // The limit is on characters, not bytes, so a path of multi-byte characters fits by its
  // character count.
  REQUIRE(lock::FitsMaxPath(p) == (count <= lock::kMaxPathCharacters),
          "the limit is counted in characters", Show("P", p));
}

// ------------------------------------------------------------------ skin file

uint32_t SkinCrc(std::string_view bytes) {
  // Built once, on the first call: entry i is byte i run through eight reflected shift-and-xor
  // steps.
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Starts with all bits set and is inverted at the end; each byte selects a table entry by the
  // low byte of crc xor that byte.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

namespace {

// Reads bytes as little-endian, starting from the last byte: 34 12 gives 0x1234, and an empty view
// gives 0.
uint32_t Le(std::string_view b) {
  uint32_t v = 0;
  for (size_t k = b.size(); k-- > 0;) v = v << 8 | static_cast<unsigned char>(b[k]);
  return v;
}

enum class SkinType { Colour, Integer, Text };

// type decides which value lengths are accepted; a required key must appear in every accepted
// file.
struct SkinKey {
  unsigned id;
  SkinType type;
  bool required;
};

// The keys as FORMAT.md lists them.
constexpr SkinKey kSkinKeys[] = {
    {0x0001, SkinType::Text, false},   {0x0010, SkinType::Colour, true},
    {0x0011, SkinType::Colour, true},  {0x0012, SkinType::Colour, true},
    {0x0013, SkinType::Colour, true},  {0x0014, SkinType::Colour, true},
    {0x0020, SkinType::Colour, true},  {0x0021, SkinType::Colour, true},
    {0x0030, SkinType::Colour, true},  {0x0031, SkinType::Colour, true},
    {0x0032, SkinType::Colour, true},  {0x0033, SkinType::Colour, true},
    {0x0034, SkinType::Colour, true},  {0x0035, SkinType::Integer, false},
    {0x0040, SkinType::Colour, true},
};

// The reading rules of FORMAT.md, walked apart from the reader: the known
// keys' values when the file is a skin the engine takes, nothing otherwise.
bool SkinRules(std::string_view f, std::map<unsigned, std::string>& values) {
  // 12 bytes is the least a file can have: an 8-byte header with the magic at 0, version 1 at 4
  // and the entry count at 6–7, plus the 4-byte CRC at the end.
  if (f.size() < 12 || f.size() > 65536 || f.substr(0, 4) != ".SHE" || f[4] != 1) return false;
  const std::string_view body = f.substr(0, f.size() - 4);
  // The CRC covers every byte before it and is stored little-endian in the last four.
  if (Le(f.substr(f.size() - 4)) != SkinCrc(body)) return false;
  size_t at = 8;
  // Each entry is a 2-byte id, a 2-byte length and that many value bytes.
  for (uint32_t n = Le(body.substr(6, 2)); n > 0; --n) {
    // at never exceeds body.size(), so the subtraction cannot wrap; a count larger than the
    // entries present is refused here.
    if (body.size() - at < 4) return false;
    const unsigned id = Le(body.substr(at, 2));
    const size_t length = Le(body.substr(at + 2, 2));
    at += 4;
    if (body.size() - at < length) return false;
    const std::string_view value = body.substr(at, length);
    at += length;
    // Unknown ids are skipped whole; a known id seen a second time refuses the file.
    for (const SkinKey& k : kSkinKeys) {
      if (k.id != id) continue;
      if (values.count(id)) return false;
      // Colours take 3 bytes, the integer 2 bytes with a value of at most 12, and text 1 to 63
      // bytes with no NUL. Key 0x0035 with bytes 0C 00 reads 12 and fits; 0D 00 is refused.
      const bool fits = k.type == SkinType::Colour    ? length == 3
                        : k.type == SkinType::Integer ? length == 2 && Le(value) <= 12
                                                      : length >= 1 && length <= 63 &&
                                                            value.find('\0') == npos;
      if (!fits) return false;
      values[id] = std::string(value);
    }
  }
  // Bytes left after the last counted entry refuse the file.
  if (at != body.size()) return false;
  // Every colour key is required; the text key 0x0001 and the integer key 0x0035 are optional.
  for (const SkinKey& k : kSkinKeys)
    if (k.required && !values.count(k.id)) return false;
  return true;
}

std::string Bytes(const skin::Values& v) {
  // The object's raw bytes, padding included, so a byte comparison sees any write.
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

void CheckSkin(std::string_view file) {
  static constexpr char kPiece[] = "skin reader";
  std::map<unsigned, std::string> expected;
  const bool wellFormed = SkinRules(file, expected);
  // Padding included, so that a write anywhere into `out` shows.
  skin::Values v;
  std::memset(static_cast<void*>(&v), 0x5A, sizeof v);
  const std::string untouched = Bytes(v);
  // Acceptance must match SkinRules both ways; expected is filled only by SkinRules and is read
  // only after an accept.
  const bool ok = skin::Parse(reinterpret_cast<const unsigned char*>(file.data()), file.size(), v);
  REQUIRE(ok == wellFormed, ok ? "the reader takes a file the rules refuse"
                               : "the reader refuses a file the rules take",
          Show("file", file));
  if (!ok) {
    REQUIRE(Bytes(v) == untouched, "a refused file leaves the values alone", Show("file", file));
    return;
  }

  // Each colour key paired with the field it must fill; all are required, so expected holds each
  // of them once the file is accepted.
  const std::pair<unsigned, uint32_t> colours[] = {
      {0x10, v.windowBackground}, {0x11, v.windowText},    {0x12, v.disabledText},
      {0x13, v.border},           {0x14, v.accent},        {0x20, v.editBackground},
      {0x21, v.editText},         {0x30, v.buttonFace},    {0x31, v.buttonHot},
      {0x32, v.buttonPressed},    {0x33, v.buttonText},    {0x34, v.buttonBorder},
      {0x40, v.tabBackground}};
  for (const auto& [key, colour] : colours) {
    // Red, green, blue in the file; 0x00BBGGRR in the values.
    REQUIRE(colour == Le(expected[key]), "each colour is read from its own key",
            Show("file", file), Show("key", std::to_string(key)));
  }
  // The integer key sets the radius; a file without it must leave 0.
  REQUIRE(v.buttonRadius == static_cast<int>(expected.count(0x35) ? Le(expected[0x35]) : 0),
          "the radius is read, 0 when absent", Show("file", file));
  // memchr makes sure a NUL lies inside the buffer before std::string reads it as text.
  REQUIRE(std::memchr(v.name, 0, sizeof v.name) &&
              std::string(v.name) == (expected.count(0x01) ? expected[0x01] : ""),
          "the name is read whole and ends within its buffer", Show("file", file));
}


namespace {

bool IsIniBlank(char c) {
  // The usual whitespace bytes plus 0x1A count as blanks around INI names and values.
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII A–Z are folded; every other byte, trail bytes included, must match exactly.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Every lead byte has a trail byte: a file as Windows itself writes it.
bool IsWellFormed936(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (!IsLead(s[i])) continue;
    // A lead byte at the very end meets a trail of 0 and is refused.
    const auto t = static_cast<unsigned char>(i + 1 < s.size() ? s[i + 1] : 0);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
    ++i;
  }
  return true;
}

// A name or value the profile functions can store and give back unchanged.
bool Storable(std::string_view s, bool name) {
  // An empty name cannot be stored, but an empty value can.
  if (s.empty()) return !name;
  if (IsIniBlank(s.front()) || IsIniBlank(s.back())) return false;
  // The three-byte view includes the NUL, which a plain char* literal would drop.
  if (s.find_first_of(std::string_view("\r\n\0", 3)) != npos) return false;
  if (name && (s.find('=') != npos || s.front() == '[' || s.find(']') != npos)) return false;
  // A value wrapped in matching quotes, such as "a" or 'a', is refused.
  if (!name && s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return false;
  return IsWellFormed936(s);
}

}  // namespace

// Re-parses the rendered text, so headers that SetValue added are counted too.
size_t SectionLines(const platform::text::IniText& ini) {
  size_t n = 0;
  for (const platform::text::IniLine& line :
       platform::text::ParseIniLines(ini.Render(), platform::text::IniEncoding::CodePage936)) {
    n += line.kind == platform::text::IniLine::Kind::Section;
  }
  return n;
}

void CheckIni(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
  static constexpr char kPiece[] = "IniText";
  platform::text::IniText ini = platform::text::IniText::Parse(file, platform::text::IniEncoding::CodePage936);
  const std::string rendered = ini.Render();
  // Parsing and then rendering with no change must give back the file's bytes.
  REQUIRE(rendered == file, "an untouched file renders as its bytes", Show("file", file), Show("rendered", rendered));
  // Only inputs that can be stored and read back unchanged go on to the write checks.
  if (!Storable(section, true) || !Storable(key, true) || !Storable(value, false) || !IsWellFormed936(file)) return;

  // The values every entry of the file reads as before the write.
  std::vector<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>> before;
  std::string current;
  for (const platform::text::IniLine& line :
       platform::text::ParseIniLines(file, platform::text::IniEncoding::CodePage936)) {
    if (line.kind == platform::text::IniLine::Kind::Section) current = std::string(line.name());
    // Entries before any section, and entries with no name, are not recorded.
    if (line.kind != platform::text::IniLine::Kind::Entry || line.name().empty() || current.empty()) continue;
    const std::optional<std::string> found = ini.Value(current, line.name());
    if (found) before.push_back({{current, std::string(line.name())}, found});
  }
  // Counted before the write: one more header is expected only when the file does not yet name the
  // section.
  const size_t sections = SectionLines(ini) + (platform::text::NamesSection(file, platform::text::IniEncoding::CodePage936, section) ? 0 : 1);

  // SetValue reports whether the text changed.
  const bool changed = ini.SetValue(section, key, value);
  const std::string written = ini.Render();
  const platform::text::IniText again =
      platform::text::IniText::Parse(written, platform::text::IniEncoding::CodePage936);
  REQUIRE(again.Value(section, key) == std::optional<std::string>(value), "the value set reads back",
          Show("file", file), Show("section", section), Show("key", key), Show("value", value),
          Show("written", written));
  REQUIRE(changed || written == file, "an unchanged value changes nothing", Show("file", file),
          Show("written", written));
  REQUIRE(!ini.SetValue(section, key, value), "setting it again changes nothing", Show("file", file));
  platform::text::IniText mutableAgain = again;
  REQUIRE(!mutableAgain.SetValue(section, key, value), "the rewritten file holds it already",
          Show("written", written));
  // Between the bytes both share at the start and at the end, what the write
  // took out lies within one line: every other line stays byte for byte.
  size_t head = 0, tail = 0;
  while (head < file.size() && head < written.size() && file[head] == written[head]) ++head;
  // tail stops at what head left on each side, so prefix and suffix never overlap. For
  // "[s]\r\nk=1\r\n" set to 2, head is 7 and tail is 2, and the removed "1" holds no line break.
  while (tail < file.size() - head && tail < written.size() - head &&
         file[file.size() - 1 - tail] == written[written.size() - 1 - tail]) {
    ++tail;
  }
  REQUIRE(file.substr(head, file.size() - head - tail).find_first_of("\r\n") == npos,
          "only the key's line changes, or lines are added", Show("file", file), Show("written", written));
  REQUIRE(SectionLines(again) == sections, "a header only for a missing section",
          Show("file", file), Show("section", section), Show("written", written));
  for (const auto& [where, was] : before) {
    // The entry written, or one that may be spelt alike (folding bytewise
    // also folds trail bytes, so it may skip more than that entry).
    if (SameIgnoringCase(where.first, section) && SameIgnoringCase(where.second, key)) continue;
    REQUIRE(again.Value(where.first, where.second) == was, "other values stay", Show("file", file),
            Show("section", where.first), Show("key", where.second), Show("written", written));
  }
}

}  // namespace pure
