// The first-line rule and the password file, through the real file functions.
#include "lock/first_line.h"
#include "lock/password_file.h"
#include "lock_fixture.h"

namespace locktest {
namespace {

using namespace std::string_literals;

// One case shared by the block-size test and the real-file test: the bytes of a file and the first
// line expected from them.
struct FirstLineRow {
  const char* label;
  std::string content;
  std::string line;
};

std::vector<FirstLineRow> FirstLineRows() {
  // The 10002-byte line is longer than the 4096-byte blocks fed below and has a two-byte pair in
  // its middle, so the scanner must carry its state across many blocks.
  const std::string longLine = std::string(5000, 'a') + "\xC3\xDC" + std::string(5000, 'b');
  return {
      {"CR LF", "abc\r\ndef", "abc"},
      {"no line end", "abc", "abc"},
      {"lone CR at the end", "abc\r", "abc"},
      {"lone CR inside", "ab\rc\ndef", "ab\rc"},
      {"two CRs then LF", "abc\r\r\n", "abc\r"},
      {"NUL ends the line", "ab\0cd"s, "ab"},
      {"0x1A ends the line", "ab\x1A" "cd", "ab"},
      {"code page 936 password", "\xC3\xDC\xC2\xEB", "\xC3\xDC\xC2\xEB"},
      {"a trail byte that looks like LF is kept", "\x81\x0A" "b\nc", "\x81\x0A" "b"},
      {"a trail byte that looks like NUL is kept", "\x81\0b"s, "\x81\0b"s},
      {"lead byte at end of file", "ab\xC3", "ab\xC3"},
      {"LF first", "\nabc", ""},
      {"empty file", "", ""},
      {"a line longer than a read block", longLine + "\r\nrest", longLine},
  };
}

// Block boundaries anywhere (inside a CR LF, between a lead and its trail
// byte) must not change the line.
TEST(FirstLineScanner, SameLineWhateverTheBlockSize) {
  for (const FirstLineRow& row : FirstLineRows()) {
    // Sizes 1, 2 and 3 put a block boundary at every offset, including inside a CR LF and between
    // the two bytes of a pair; 4096 hands most rows over whole.
    for (size_t blockSize : {size_t{1}, size_t{2}, size_t{3}, size_t{4096}}) {
      lock::FirstLineScanner scanner;
      for (size_t at = 0; at < row.content.size(); at += blockSize) {
        // Feed returns false once the line has ended. Breaking here does what a reader that stops
        // asking does, so Line must already hold the whole line.
        if (!scanner.Feed(std::string_view(row.content).substr(at, blockSize))) break;
      }
      EXPECT_EQ(scanner.Line(), row.line) << row.label << ", blocks of " << blockSize;
    }
  }
}

// Nothing after the line end counts: "d" and "more" are dropped, and every later Feed keeps
// returning false.
TEST(FirstLineScanner, StopsAskingOnceTheLineHasEnded) {
  lock::FirstLineScanner scanner;
  EXPECT_TRUE(scanner.Feed("ab"));
  EXPECT_FALSE(scanner.Feed("c\nd"));
  EXPECT_FALSE(scanner.Feed("more"));
  EXPECT_EQ(scanner.Line(), "abc");
}

class PasswordFile : public FolderTest {};

TEST_F(PasswordFile, ReadsTheFirstLineOfRealFiles) {
  for (const FirstLineRow& row : FirstLineRows()) {
    // Every row rewrites the same mm.dat, so no row sees another row's bytes.
    const std::string path = At("mm.dat");
    WriteBytes(path, row.content);
    EXPECT_EQ(lock::ReadPasswordFile(files, path), row.line) << row.label;
  }
}

// No file reads as the empty password; a file that cannot be read, as no
// password known, unless the listing shows it absent or empty.
TEST_F(PasswordFile, NoFileReadsAsEmptyAFileNotReadAsNothing) {
  MakeDir(At("folder"));
  // A folder named mm.dat reads as the empty password, the same as an absent file.
  MakeDir(At("folder\\mm.dat"));
  EXPECT_EQ(lock::ReadPasswordFile(files, At("absent.dat")), "") << "absent file";
  EXPECT_EQ(lock::ReadPasswordFile(files, At("nowhere\\mm.dat")), "") << "missing folder";
  EXPECT_EQ(lock::ReadPasswordFile(files, At("folder\\mm.dat")), "") << "a folder named mm.dat";
  {
    WriteBytes(At("held.dat"), "abc");
    // While the file is held, the read cannot happen, and the answer is nullopt rather than the
    // empty password. The braces end the hold before the rows below reuse the folder.
    HeldOpen held(At("held.dat"));
    EXPECT_EQ(lock::ReadPasswordFile(files, At("held.dat")), std::nullopt) << "held open elsewhere";
  }
  using Fault = FaultyFiles::Fault;
  const struct {
    const char* label;
    const char* content;
    Fault listing;
    std::optional<std::string> read;
  } rows[] = {
      {"a read error, and the listing fails too", "abc", Fault::kFails, std::nullopt},
      {"a read error, an empty file failing to list", "", Fault::kFails, std::nullopt},
      {"a read error, and the listing says it is gone", "abc", Fault::kNotThere, ""},
  };
  for (const auto& row : rows) {
    WriteBytes(At("mm.dat"), row.content);
    files.Reset();
    // Reads fail, so the size look-up is the only evidence. Only its "not there" answer turns the
    // failed read into the empty password.
    files.Fail(FaultyFiles::kReadBlocks);
    files.Fail(FaultyFiles::kFileSize, 0, row.listing);
    EXPECT_EQ(lock::ReadPasswordFile(files, At("mm.dat")), row.read) << row.label;
  }
}

// Counts what the reader is handed, to show that it stops early.
class CountingFiles : public FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  // Counts every byte passed to the reader's consumer, across all blocks.
  size_t handed = 0;
  bool ReadBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume) override {
    // The wrapper returns whatever consume returns, so the reader's own stop signal still ends the
    // reading.
    return FaultyFiles::ReadBlocks(path, [&](std::string_view block) {
      handed += block.size();
      return consume(block);
    });
  }
};

// A first line longer than any box can hold matches no typed password
// whatever follows, so a huge mm.dat costs what a 64 KiB one does.
TEST_F(PasswordFile, AHugeFirstLineIsReadOnlyAsFarAsItCanMatter) {
  constexpr size_t kLongest = lock::FirstLineScanner::kLongestLine;
  const struct {
    const char* label;
    size_t size;
  } rows[] = {{"just the longest line", kLongest}, {"one byte more", kLongest + 1}, {"16 MiB", 16u << 20}};
  for (const auto& row : rows) {
    const std::string path = At("mm.dat");
    WriteBytes(path, std::string(row.size, 'a'));
    CountingFiles counting(platform::system::RealFiles());
    // In all three cases the line is cut at kLongest bytes; the extra bytes never reach the
    // result.
    EXPECT_EQ(lock::ReadPasswordFile(counting, path), std::string(kLongest, 'a')) << row.label;
    // The limit allows one extra 64 KiB of bytes handed over past the longest line. A 16 MiB file
    // therefore must stop near kLongest + 64 KiB instead of being read whole.
    EXPECT_LE(counting.handed, kLongest + 64 * 1024) << row.label << ": read on past the longest line";
  }
}

TEST_F(PasswordFile, WritesThePasswordBytesAndNothingElse) {
  const std::string path = At("mm.dat");
  ASSERT_TRUE(lock::WritePasswordFile(files, path, "\xC3\xDC\xC2\xEB" "abc"));
  EXPECT_EQ(ReadBytes(path), "\xC3\xDC\xC2\xEB" "abc");
  EXPECT_EQ(lock::ReadPasswordFile(files, path), "\xC3\xDC\xC2\xEB" "abc");

  // The earlier 7 bytes must not survive under a shorter write.
  ASSERT_TRUE(lock::WritePasswordFile(files, path, ""));
  EXPECT_EQ(ReadBytes(path), "") << "the empty password truncates the file";
}

TEST_F(PasswordFile, ReportsAWriteThatDidNotHappen) {
  // An empty path fails, and nothing named mm.dat may appear under the relative name either.
  EXPECT_FALSE(lock::WritePasswordFile(files, "", "abc")) << "empty path";
  EXPECT_FALSE(files.Exists("mm.dat"));
  EXPECT_FALSE(lock::WritePasswordFile(files, At("nowhere\\mm.dat"), "abc"));

  WriteBytes(At("held.dat"), "old");
  {
    HeldOpen held(At("held.dat"));
    // The write is refused while the file is held; the check after the hold shows the old bytes
    // are still intact.
    EXPECT_FALSE(lock::WritePasswordFile(files, At("held.dat"), "new"));
  }
  EXPECT_EQ(ReadBytes(At("held.dat")), "old");
}

}  // namespace
}  // namespace locktest
