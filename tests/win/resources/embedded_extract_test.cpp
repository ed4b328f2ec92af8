// Extraction of the carried files into a real run directory.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/placement.h"
#include "platform/system/user_folder.h"
#include "resources/embedded.h"
#include "resources/embedded_ids.h"
#include "support/resources_doubles.h"

using namespace testing_resources;

namespace {

const EmbeddedFile* const kAll[] = {&SkinEngineFile(), &SkinFile(), &MovieFile()};

std::string Name(const EmbeddedFile& file) { return std::string(file.tail + 1); }

// Stand-in engines built beside the test executable: one with the entry
// point, one without.
std::string ProbeDll() { return ExecutableDirectory() + "\\skin_probe.dll"; }
std::string NoAttachDll() { return ExecutableDirectory() + "\\skin_probe_noattach.dll"; }

// What an earlier start on a full disk left: the first bytes of the engine.
std::string CutShortEngine() { return FileBytes(BuildFile(TALVENOR_TEST_SKIN_ENGINE_DLL)).substr(0, 16 * 1024); }

// A library whose export directory points far outside its image: reading
// its export table the way a loader's look-up does would touch memory the
// image does not map.
std::string WithBrokenExports(std::string dll) {
  const auto at = [&](size_t offset) { return reinterpret_cast<DWORD*>(&dll[offset]); };
  const size_t directory = *at(0x3C) + 4 + sizeof(IMAGE_FILE_HEADER) +
                           offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT]);
  *at(directory) = 0x7FFF0000;
  return dll;
}

// Our engine with one byte changed in its middle.
std::string ChangedEngine() {
  std::string bytes = FileBytes(BuildFile(TALVENOR_TEST_SKIN_ENGINE_DLL));
  bytes[bytes.size() / 2] ^= 1;
  return bytes;
}

bool ProbeWasLoaded() {
  char value[4] = {};
  return GetEnvironmentVariableA("SKIN_PROBE_LOADED", value, sizeof value) > 0;
}

// The names in the folder that end in ".tmp": a write-whole left behind.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((folder + "\\*.tmp").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return found;
  do found.push_back(data.cFileName); while (FindNextFileA(h, &data));
  FindClose(h);
  return found;
}

void ExtractAll(app::Context& ctx) {
  for (const EmbeddedFile* file : kAll) ExtractEmbeddedFile(ctx, *file);
}

// The bytes the build produced for each carried file.
std::string BuildBytes(const EmbeddedFile& file) {
  if (&file == &SkinEngineFile()) return FileBytes(BuildFile(TALVENOR_TEST_SKIN_ENGINE_DLL));
  if (&file == &SkinFile()) return FileBytes(BuildFile(TALVENOR_TEST_SKIN_FILE));
  return FileBytes(BuildFile(TALVENOR_TEST_MOVIE_SWF));
}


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
    EXPECT_EQ(content.substr(0, std::string_view(row.magic).size()), row.magic);
    EXPECT_EQ(std::string(content), BuildBytes(row.file));
    // The packed engine is unpacked once: the same bytes at every call.
    EXPECT_EQ(row.file.Content().data(), content.data());
  }
}

// A carried file whose bytes cannot be had, as a build without the resource
// or with a damaged packed one gives it: nothing is written anywhere, and the
// step that uses the file finds it missing. The skin's bytes read as packed
// state a size far above the bound.
TEST(ExtractEmbeddedFile, NothingCarriedIsWrittenNowhere) {
  const struct {
    const char* label;
    EmbeddedFile file;
  } rows[] = {{"no such resource", {"\\missing.bin", 999, false}},
              {"a packed resource that does not unpack", {"\\damaged.bin", TALVENOR_RES_SKIN_FILE, true}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.file.Content(), "");
    TempDir dir;
    RecordingFiles files;
    TestContext test(dir.path(), &files);
    EXPECT_TRUE(ExtractEmbeddedFile(test.ctx, row.file).placed);
    EXPECT_EQ(files.writeCalls, std::vector<std::string>{});
    EXPECT_FALSE(files.Win32Files::Exists(dir.path() + row.file.tail));
  }
}

struct ExtractRow {
  const char* label;
  std::function<void(const TempDir& dir, app::Context& ctx)> prepare;
  std::vector<const EmbeddedFile*> written;  // in extraction order
};

TEST(ExtractEmbeddedFile, WritesWhatIsMissingOrCutShort) {
  const ExtractRow rows[] = {
      {"empty run directory", [](const TempDir&, app::Context&) {}, {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"second start", [](const TempDir&, app::Context& ctx) { ExtractAll(ctx); }, {}},
      {"only gy.swf deleted",
       [](const TempDir& dir, app::Context& ctx) {
         ExtractAll(ctx);
         DeleteFileA((dir / "gy.swf").c_str());
       },
       {&MovieFile()}},
      {"a directory named skin.she",
       [](const TempDir& dir, app::Context&) { CreateDirectoryA((dir / "skin.she").c_str(), nullptr); },
       {&SkinEngineFile(), &MovieFile()}},
      {"anyone's skin and movie are kept, a stranger's engine with the entry is not",
       [](const TempDir& dir, app::Context&) {
         ASSERT_TRUE(CopyFileA(ProbeDll().c_str(), (dir / "SkinH_EL.dll").c_str(), FALSE));
         WriteWholeFile(dir / "skin.she", "an older skin");
         WriteWholeFile(dir / "gy.swf", "x");
       },
       {&SkinEngineFile()}},
      {"an engine whose export directory points outside its image is written again",
       [](const TempDir& dir, app::Context&) {
         WriteWholeFile(dir / "SkinH_EL.dll", WithBrokenExports(FileBytes(ProbeDll())));
       },
       {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"our engine with one byte changed is written again",
       [](const TempDir& dir, app::Context&) { WriteWholeFile(dir / "SkinH_EL.dll", ChangedEngine()); },
       {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"our engine with a byte more is written again",
       [](const TempDir& dir, app::Context&) {
         WriteWholeFile(dir / "SkinH_EL.dll", BuildBytes(SkinEngineFile()) + "x");
       },
       {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"an engine cut short and an empty skin and movie are written again",
       [](const TempDir& dir, app::Context&) {
         WriteWholeFile(dir / "SkinH_EL.dll", CutShortEngine());
         WriteWholeFile(dir / "skin.she", "");
         WriteWholeFile(dir / "gy.swf", "");
       },
       {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"an engine without its entry point is written again",
       [](const TempDir& dir, app::Context&) {
         ASSERT_TRUE(CopyFileA(NoAttachDll().c_str(), (dir / "SkinH_EL.dll").c_str(), FALSE));
       },
       {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
      {"a file that is no library at all is written again",
       [](const TempDir& dir, app::Context&) { WriteWholeFile(dir / "SkinH_EL.dll", "MZ an older library"); },
       {&SkinEngineFile(), &SkinFile(), &MovieFile()}},
  };
  for (const ExtractRow& row : rows) {
    SCOPED_TRACE(row.label);
    SetEnvironmentVariableA("SKIN_PROBE_LOADED", nullptr);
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
    for (int i = 0; i < 3; ++i) {
      const std::string path = dir / Name(*kAll[i]);
      before[i].present = files.Win32Files::Exists(path);
      if (before[i].present && !IsDirectory(path)) {
        EXPECT_TRUE(support::AgeFile(path)) << path;
        before[i].bytes = FileBytes(path);
      }
      before[i].time = support::WriteTime(path);
    }
    files.writeCalls.clear();
    files.moveTargets.clear();

    for (const EmbeddedFile* file : kAll) EXPECT_TRUE(ExtractEmbeddedFile(test.ctx, *file).placed) << file->tail;

    // Each written under a temporary name, then moved into place.
    std::vector<std::string> temporaries, targets;
    for (const EmbeddedFile* file : row.written) {
      temporaries.push_back(dir.path() + file->tail + ".tmp");
      targets.push_back(dir.path() + file->tail);
    }
    EXPECT_EQ(files.writeCalls, temporaries);
    EXPECT_EQ(files.moveTargets, targets);
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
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
      EXPECT_EQ(UsedPath(test.ctx, file), path);
    }
    EXPECT_TRUE(test.interaction.messages.empty());
    // Told apart by its bytes alone: no stranger's code ran, no stranger's
    // export table was read.
    EXPECT_FALSE(ProbeWasLoaded());
  }
}

// The per-user folder, emptied for each case and afterwards. Its path is
// formed here, not asked of the program.
class UserFolder {
 public:
  UserFolder() : path_(ExpectedUserFolder()) {
    EXPECT_FALSE(path_.empty());
    RemoveTree(path_);
    DeleteFileA(path_.c_str());
  }
  ~UserFolder() {
    RemoveTree(path_);
    DeleteFileA(path_.c_str());
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
  void Make() const { ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr)); }

 private:
  std::string path_;
};

// Root cannot create files in /proc either: a run directory that exists and
// refuses every write, which a read-only attribute cannot give under Wine.
TEST(ExtractEmbeddedFile, ReadOnlyRunDirectoryPutsTheFilesInTheUserFolder) {
  const std::string dir = "Z:\\proc";
  ASSERT_TRUE(IsDirectory(dir));
  ASSERT_FALSE(Win32Files().WriteAll(dir + "\\probe.txt", "x")) << "the folder must refuse writes";
  UserFolder user;

  RecordingFiles files;
  TestContext test(dir, &files);
  ExtractAll(test.ctx);

  for (const EmbeddedFile* file : kAll) {
    SCOPED_TRACE(file->tail);
    EXPECT_FALSE(files.Win32Files::Exists(dir + file->tail));
    EXPECT_EQ(FileBytes(user / Name(*file)), BuildBytes(*file));
    EXPECT_EQ(platform::system::PlacedFile(test.ctx.files, dir, file->tail), user / Name(*file));
    EXPECT_EQ(UsedPath(test.ctx, *file), user / Name(*file));
  }
  EXPECT_TRUE(test.interaction.messages.empty());
}

// Folders whose writes the file layer refuses: nothing is created there, or,
// with `cutShort`, each file is created and its write fails part way, as on
// a full disk.
class RefusingFiles : public RecordingFiles {
 public:
  RefusingFiles(std::vector<std::string> folders, bool cutShort) : folders_(std::move(folders)), cutShort_(cutShort) {}
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    if (!Refuses(path)) return RecordingFiles::WriteNew(path, content);
    writeCalls.push_back(path);
    writeResults.push_back(false);
    if (!cutShort_) return platform::system::NewFile::NotCreated;
    Win32Files::WriteAll(path, content.substr(0, 10));
    return platform::system::NewFile::WriteFailed;
  }

 private:
  bool Refuses(const std::string& path) const {
    for (const std::string& folder : folders_)
      if (path.rfind(folder + "\\", 0) == 0) return true;
    return false;
  }
  std::vector<std::string> folders_;
  bool cutShort_;
};

TEST(ExtractEmbeddedFile, WhereTheFilesGoWhenTheRunDirectoryRefuses) {
  enum Where { kBeside, kUser };
  const struct {
    const char* label;
    bool refuse, cutShort;
    const char* leftInUserFolder;  // every file there beforehand with this content; nullptr: none
    const char* leftBeside;        // likewise beside the executable
    Where used;
  } rows[] = {
      {"refused, nothing in the user folder", true, false, nullptr, nullptr, kUser},
      {"refused, older files in the user folder: all kept but the engine", true, false, "older", nullptr, kUser},
      {"full disk: nothing cut short is left, the user folder takes them", true, true, nullptr, nullptr, kUser},
      {"full disk under empty files of an older start", true, true, nullptr, "", kUser},
      {"writable: beside, whatever the user folder holds", false, false, "older", nullptr, kBeside},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    UserFolder user;
    if (row.leftInUserFolder) {
      user.Make();
      for (const EmbeddedFile* file : kAll) WriteWholeFile(user / Name(*file), row.leftInUserFolder);
    }
    if (row.leftBeside) {
      for (const EmbeddedFile* file : kAll) WriteWholeFile(dir.path() + file->tail, row.leftBeside);
    }
    RefusingFiles refusing({dir.path()}, row.cutShort);
    RecordingFiles plain;
    RecordingFiles& files = row.refuse ? static_cast<RecordingFiles&>(refusing) : plain;
    TestContext test(dir.path(), &files);

    for (const EmbeddedFile* file : kAll) EXPECT_TRUE(ExtractEmbeddedFile(test.ctx, *file).placed) << file->tail;

    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    size_t userWrites = 0;
    for (const EmbeddedFile* file : kAll) {
      SCOPED_TRACE(file->tail);
      const std::string beside = dir.path() + file->tail;
      const std::string used = row.used == kBeside ? beside : user / Name(*file);
      EXPECT_EQ(UsedPath(test.ctx, *file), used);
      const bool keptInUserFolder = row.leftInUserFolder && file != &SkinEngineFile();
      if (row.used == kUser && !keptInUserFolder) ++userWrites;
      if (row.leftInUserFolder) {
        EXPECT_EQ(FileBytes(user / Name(*file)), row.refuse && !keptInUserFolder ? BuildBytes(*file) : "older");
      } else if (row.used == kUser) {
        EXPECT_EQ(FileBytes(used), BuildBytes(*file));
      }
      if (!row.refuse) {
        EXPECT_EQ(FileBytes(beside), BuildBytes(*file));
      } else if (row.leftBeside) {
        EXPECT_EQ(FileBytes(beside), row.leftBeside);  // never lost without a whole one in its place
      } else {
        EXPECT_FALSE(files.Win32Files::Exists(beside));
      }
    }
    EXPECT_EQ(files.writeCalls.size(), 3u + userWrites);  // beside, then the user folder
  }
}

// Neither folder can hold the file: both are named, in the order tried.
TEST(ExtractEmbeddedFile, NowhereToWrite) {
  const struct {
    const char* label;
    bool userPathIsAFile;  // else the user folder refuses writes as the run directory does
  } rows[] = {{"the per-user path is a file", true}, {"the per-user folder refuses writes", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    UserFolder user;
    if (row.userPathIsAFile) {
      ASSERT_TRUE(WriteWholeFile(user.path(), "in the way"));
    } else {
      user.Make();
    }
    RefusingFiles files({dir.path(), user.path()}, true);
    TestContext test(dir.path(), &files);

    for (const EmbeddedFile* file : kAll) {
      SCOPED_TRACE(file->tail);
      const resources::Extracted result = ExtractEmbeddedFile(test.ctx, *file);
      EXPECT_FALSE(result.placed);
      EXPECT_EQ(result.refused, (std::vector<std::string>{dir.path(), user.path()}));
    }
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    if (row.userPathIsAFile) {
      EXPECT_EQ(FileBytes(user.path()), "in the way");
    } else {
      EXPECT_EQ(Temporaries(user.path()), std::vector<std::string>{});
    }
  }
}

// One folder that cannot take the engine is not the end: the other's whole,
// working one is used, and only a working one.
TEST(UsedPath, TheFirstThatServes) {
  const struct {
    const char* label;
    std::string beside, inUser;  // the engine's bytes in each place; "-": none
    bool expectUser;
  } rows[] = {
      {"cut short beside, whole in the user folder", CutShortEngine(), BuildBytes(SkinEngineFile()), true},
      {"whole in both", BuildBytes(SkinEngineFile()), BuildBytes(SkinEngineFile()), false},
      {"cut short in both: beside, where the load then fails", CutShortEngine(), CutShortEngine(), false},
      {"only a cut-short one in the user folder", "-", CutShortEngine(), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    UserFolder user;
    user.Make();
    if (row.beside != "-") WriteWholeFile(dir / "SkinH_EL.dll", row.beside);
    WriteWholeFile(user / "SkinH_EL.dll", row.inUser);
    TestContext test(dir.path());
    EXPECT_EQ(UsedPath(test.ctx, SkinEngineFile()), row.expectUser ? user / "SkinH_EL.dll" : dir / "SkinH_EL.dll");
  }
  // An empty skin beside, a whole one in the user folder.
  TempDir dir;
  UserFolder user;
  user.Make();
  WriteWholeFile(dir / "skin.she", "");
  WriteWholeFile(user / "skin.she", "a skin");
  TestContext test(dir.path());
  EXPECT_EQ(UsedPath(test.ctx, SkinFile()), user / "skin.she");
}

// The tail brings the only separator, also at a drive root ("D:").
TEST(ExtractEmbeddedFile, PathsAtADriveRoot) {
  class NothingThere : public RecordingFiles {
   public:
    bool Exists(const std::string& path) override {
      existsCalls.push_back(path);
      return false;
    }
    platform::system::NewFile WriteNew(const std::string& path, std::string_view) override {
      writeCalls.push_back(path);
      return platform::system::NewFile::Written;
    }
    bool Flush(const std::string&) override { return true; }  // nothing was written to flush
    bool MoveReplace(const std::string&, const std::string& to) override {
      moveTargets.push_back(to);
      return true;
    }
  } files;
  TestContext test("D:", &files);
  ExtractAll(test.ctx);
  const std::vector<std::string> paths = {"D:\\SkinH_EL.dll", "D:\\skin.she", "D:\\gy.swf"};
  EXPECT_EQ(files.existsCalls, (std::vector<std::string>{"D:\\skin.she", "D:\\gy.swf"}));
  EXPECT_EQ(files.writeCalls, (std::vector<std::string>{"D:\\SkinH_EL.dll.tmp", "D:\\skin.she.tmp", "D:\\gy.swf.tmp"}));
  EXPECT_EQ(files.moveTargets, paths);
}

}  // namespace
