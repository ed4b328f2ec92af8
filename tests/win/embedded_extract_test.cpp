// Extraction of the carried files into a real run directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/user_folder.h"
#include "resources/embedded.h"
#include "resources_doubles.h"

using namespace testing_resources;

namespace {

// The order here is the extraction order, and it gives the index order of the before[] snapshot.
// The writeCalls expectations depend on it.
const EmbeddedFile* const kAll[] = {&SkinEngineFile(), &SkinFile(), &MovieFile()};

// Every tail starts with the backslash that joins it to a directory, for example "\\gy.swf".
// Skipping one character leaves the bare file name.
std::string Name(const EmbeddedFile& file) { return std::string(file.tail + 1); }

void ExtractAll(Context& ctx) {
  for (const EmbeddedFile* file : kAll) ExtractEmbeddedFile(ctx, *file);
}

// The bytes the build produced for each carried file.
std::string BuildBytes(const EmbeddedFile& file) {
  // Any file that is neither the skin engine nor the skin is taken to be the movie.
  if (&file == &SkinEngineFile()) return FileBytes(BuildFile(TALVENOR_TEST_SKIN_ENGINE_DLL));
  if (&file == &SkinFile()) return FileBytes(BuildFile(TALVENOR_TEST_SKIN_FILE));
  return FileBytes(BuildFile(TALVENOR_TEST_MOVIE_SWF));
}


// Each carried file must have its expected tail and non-empty content. Its content must start with
// the format's magic bytes and equal the build output byte for byte.
TEST(EmbeddedContent, CarriesTheBuildsFiles) {
  const struct {
    const EmbeddedFile& file;
    const char* tail;
    const char* magic;
  } rows[] = {{SkinEngineFile(), "\\SkinH_EL.dll", "MZ"}, {SkinFile(), "\\skin.she", ".SHE"},
              {MovieFile(), "\\gy.swf", "CWS\x06"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tail);
    EXPECT_STREQ(row.file.tail, row.tail);
    const std::string_view content = row.file.Content();
    ASSERT_FALSE(content.empty());
    // The prefix is as long as the magic. For "CWS\x06" that is 4 bytes, so the version byte is
    // checked too.
    EXPECT_EQ(content.substr(0, std::string_view(row.magic).size()), row.magic);
    EXPECT_EQ(std::string(content), BuildBytes(row.file));
  }
}

struct ExtractRow {
  const char* label;
  // Runs before the snapshot, so whatever it creates counts as already present at the measured
  // start.
  std::function<void(const TempDir& dir, Context& ctx)> prepare;
  std::vector<const EmbeddedFile*> written;  // in extraction order
};

TEST(ExtractEmbeddedFile, WritesOnlyWhatIsMissing) {
  const ExtractRow rows[] = {
      {"empty run directory", [](const TempDir&, Context&) {}, {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"second start", [](const TempDir&, Context& ctx) { ExtractAll(ctx); }, {}},
      {"only gy.swf deleted",
       [](const TempDir& dir, Context& ctx) {
         ExtractAll(ctx);
         // Only gy.swf is then missing, so the start must write that file alone.
         DeleteFileA((dir / "gy.swf").c_str());
       },
       {&MovieFile()}},
      {"a directory named skin.she",
       [](const TempDir& dir, Context&) { CreateDirectoryA((dir / "skin.she").c_str(), nullptr); },
       {&SkinEngineFile(), &MovieFile()}},
      {"older files of other content",
       [](const TempDir& dir, Context&) {
         WriteWholeFile(dir / "SkinH_EL.dll", "an older library");
         WriteWholeFile(dir / "skin.she", "");
       },
       {&MovieFile()}},
  };
  for (const ExtractRow& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    RecordingFiles files;
    TestContext test(dir.path(), &files);
    row.prepare(dir, test.ctx);

    // What is there before the start, aged so that a rewrite would show.
    struct Before {
      bool present;
      std::string bytes;
      ULONGLONG time;
    } before[3];
    // A file that is present is backdated so that a rewrite within the same clock tick still
    // changes its write time. A directory is neither aged nor read.
    for (int i = 0; i < 3; ++i) {
      const std::string path = dir / Name(*kAll[i]);
      before[i].present = files.Win32Files::Exists(path);
      if (before[i].present && !IsDirectory(path)) {
        EXPECT_TRUE(support::AgeFile(path)) << path;
        before[i].bytes = FileBytes(path);
      }
      before[i].time = support::WriteTime(path);
    }
    // Clears the writes made by prepare, for example by ExtractAll in "second start", so only the
    // measured start is counted.
    files.writeCalls.clear();

    ExtractAll(test.ctx);

    std::vector<std::string> expected;
    // The expected path is the run directory plus the tail, with no extra separator.
    for (const EmbeddedFile* file : row.written) expected.push_back(dir.path() + file->tail);
    EXPECT_EQ(files.writeCalls, expected);
    for (int i = 0; i < 3; ++i) {
      const EmbeddedFile& file = *kAll[i];
      const std::string path = dir / Name(file);
      SCOPED_TRACE(path);
      const bool written = std::find(row.written.begin(), row.written.end(), &file) != row.written.end();
      if (written) {
        EXPECT_EQ(FileBytes(path), BuildBytes(file));
      } else if (IsDirectory(path)) {
        EXPECT_TRUE(before[i].present);  // still the directory it was
      } else {
        EXPECT_EQ(FileBytes(path), before[i].bytes);
        EXPECT_EQ(support::WriteTime(path), before[i].time);
      }
    }
    // No row, including the blocked one, may show the user a message.
    EXPECT_TRUE(test.interaction.messages.empty());
  }
}

// The per-user folder, emptied for each case and afterwards.
class UserFolder {
 public:
  // An unavailable folder becomes "" and fails the check. Removing the tree first means no file
  // left by an earlier case can satisfy this one.
  UserFolder() : path_(platform::UserDataFolder().value_or("")) {
    EXPECT_FALSE(path_.empty());
    RemoveTree(path_);
  }
  ~UserFolder() { RemoveTree(path_); }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// Root cannot create files in /proc either: a run directory that exists and
// refuses every write, which a read-only attribute cannot give under Wine.
TEST(ExtractEmbeddedFile, ReadOnlyRunDirectoryPutsTheFilesInTheUserFolder) {
  // Under Wine, Z: maps the Unix root, so this is /proc.
  const std::string dir = "Z:\\proc";
  ASSERT_TRUE(IsDirectory(dir));
  // The refusal is probed before the test relies on it, and the assertion stops the case if the
  // folder accepts writes.
  ASSERT_FALSE(Win32Files().WriteAll(dir + "\\probe.txt", "x")) << "the folder must refuse writes";
  UserFolder user;

  RecordingFiles files;
  TestContext test(dir, &files);
  ExtractAll(test.ctx);

  for (const EmbeddedFile* file : kAll) {
    SCOPED_TRACE(file->tail);
    EXPECT_FALSE(files.Win32Files::Exists(dir + file->tail));
    EXPECT_EQ(FileBytes(user / Name(*file)), BuildBytes(*file));
    // The recorded placement must name the user folder copy, not the run directory.
    EXPECT_EQ(PlacedPath(test.ctx, file->tail), user / Name(*file));
  }
  EXPECT_TRUE(test.interaction.messages.empty());
}

// The run directory's writes refused by the file layer: none is created,
// or, with `cutShort`, each is created and then fails, as on a full disk.
class RefusingFiles : public RecordingFiles {
 public:
  RefusingFiles(std::string runDirectory, bool cutShort) : runDirectory_(std::move(runDirectory)), cutShort_(cutShort) {}
  bool WriteAll(const std::string& path, std::string_view content) override {
    // rfind(prefix, 0) tests for a prefix. The trailing backslash keeps a sibling folder whose
    // name only begins the same way from being refused. Paths outside the run directory are
    // written normally.
    if (path.rfind(runDirectory_ + "\\", 0) != 0) return RecordingFiles::WriteAll(path, content);
    writeCalls.push_back(path);
    writeResults.push_back(false);
    // Leaves a 10-byte file in place while still reporting failure, so the file exists although
    // the write failed.
    if (cutShort_) Win32Files::WriteAll(path, content.substr(0, 10));
    return false;
  }

 private:
  std::string runDirectory_;
  bool cutShort_;
};

TEST(ExtractEmbeddedFile, WhereTheFilesGoWhenTheRunDirectoryRefuses) {
  enum Where { kBeside, kUser };
  const struct {
    const char* label;
    bool refuse, cutShort;
    const char* leftInUserFolder;  // every file there beforehand with this content; nullptr: none
    Where used;
    bool userFolderWritten;
  } rows[] = {
      {"refused, nothing in the user folder", true, false, nullptr, kUser, true},
      {"refused, older files in the user folder are kept", true, false, "older", kUser, false},
      {"cut short beside the executable: still the one used", true, true, nullptr, kBeside, false},
      {"writable: beside, whatever the user folder holds", false, false, "older", kBeside, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    UserFolder user;
    if (row.leftInUserFolder) {
      // UserFolder removed the folder, so it must be created again before the old files are put in
      // it.
      ASSERT_TRUE(platform::MakeFolder(platform::UserDataFolder().value_or("")));
      for (const EmbeddedFile* file : kAll) WriteWholeFile(user / Name(*file), row.leftInUserFolder);
    }
    RefusingFiles refusing(dir.path(), row.cutShort);
    RecordingFiles plain;
    // The cast to the common base gives both arms of the conditional one type.
    RecordingFiles& files = row.refuse ? static_cast<RecordingFiles&>(refusing) : plain;
    TestContext test(dir.path(), &files);

    ExtractAll(test.ctx);

    for (const EmbeddedFile* file : kAll) {
      SCOPED_TRACE(file->tail);
      const std::string beside = dir.path() + file->tail;
      const std::string used = row.used == kBeside ? beside : user / Name(*file);
      EXPECT_EQ(PlacedPath(test.ctx, file->tail), used);
      if (row.userFolderWritten) {
        EXPECT_EQ(FileBytes(used), BuildBytes(*file));
      }
      if (row.leftInUserFolder) {
        EXPECT_EQ(FileBytes(user / Name(*file)), row.leftInUserFolder);
      }
      if (!row.refuse) {
        EXPECT_EQ(FileBytes(beside), BuildBytes(*file));
      }
      if (row.used == kUser) {
        EXPECT_FALSE(files.Win32Files::Exists(beside));
      }
    }
    // Every row makes the three attempts beside the executable. Three more follow only when the
    // user folder is actually written.
    const size_t expectedWrites = row.userFolderWritten ? 6u : 3u;  // beside, then the user folder
    EXPECT_EQ(files.writeCalls.size(), expectedWrites);
  }
}

// The tail brings the only separator, also at a drive root ("D:").
TEST(ExtractEmbeddedFile, PathsAtADriveRoot) {
  // Reports every file as missing and every write as successful, so paths are only recorded and
  // nothing touches drive D:.
  class NothingThere : public RecordingFiles {
   public:
    bool Exists(const std::string& path) override {
      existsCalls.push_back(path);
      return false;
    }
    bool WriteAll(const std::string& path, std::string_view) override {
      writeCalls.push_back(path);
      return true;
    }
  } files;
  // The run directory has no trailing separator, and the expected paths show that exactly one
  // backslash comes from each tail.
  TestContext test("D:", &files);
  ExtractAll(test.ctx);
  const std::vector<std::string> paths = {"D:\\SkinH_EL.dll", "D:\\skin.she", "D:\\gy.swf"};
  EXPECT_EQ(files.existsCalls, paths);
  EXPECT_EQ(files.writeCalls, paths);
}

}  // namespace
