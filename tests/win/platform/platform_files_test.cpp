// Files written whole, libraries looked into without running them, and the
// per-user folder's place, on the real file system of the prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/module.h"
#include "platform/system/user_folder.h"
#include "support/import_hook.h"
#include "support/resources_doubles.h"
#include "support/stopping_files.h"

using namespace testing_resources;

namespace {

// A file layer that fails one step of a write-whole, as Wine cannot be made to.
// Every call that changes the disk is noted in `steps`, in order.
class FailingFiles : public RecordingFiles {
 public:
  enum Step { kNone, kCreate, kWrite, kFlush, kMove };
  std::vector<std::string> steps;
  explicit FailingFiles(Step failing) : failing_(failing) {}
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    steps.push_back("WriteNew " + path);
    if (failing_ == kCreate) return platform::system::NewFile::NotCreated;
    if (failing_ != kWrite) return RecordingFiles::WriteNew(path, content);
    // Created, and the disk full part way.
    writeCalls.push_back(path);
    const platform::system::NewFile created = RecordingFiles::WriteNew(path, content.substr(0, 3));
    return created == platform::system::NewFile::Written ? platform::system::NewFile::WriteFailed : created;
  }
  bool Flush(const std::string& path) override {
    steps.push_back("Flush " + path);
    return failing_ != kFlush && platform::system::RealFiles().Flush(path);
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    steps.push_back("MoveReplace " + from + " -> " + to);
    if (failing_ == kMove) return false;
    return RecordingFiles::MoveReplace(from, to);
  }
  bool Delete(const std::string& path) override {
    steps.push_back("Delete " + path);
    return RecordingFiles::Delete(path);
  }

 private:
  Step failing_;
};

std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::string(data.cFileName) != "." && std::string(data.cFileName) != "..") names.push_back(data.cFileName);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteWhole, TheFileWholeOrAsItWas) {
  const struct {
    const char* label;
    FailingFiles::Step failing;
    const char* before;  // the file's content beforehand; nullptr: none
    bool tmpTaken;       // a file of the first temporary name is someone's
  } rows[] = {
      {"new file", FailingFiles::kNone, nullptr, false},
      {"replaces a file cut short", FailingFiles::kNone, "cut", false},
      {"a taken temporary name is left alone", FailingFiles::kNone, nullptr, true},
      {"not created", FailingFiles::kCreate, "old", false},
      {"full disk part way", FailingFiles::kWrite, "old", false},
      {"full disk, nothing before", FailingFiles::kWrite, nullptr, false},
      {"flush failed", FailingFiles::kFlush, "old", false},
      {"flush failed, nothing before", FailingFiles::kFlush, nullptr, false},
      {"move refused", FailingFiles::kMove, "old", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    const std::string path = dir / "f.bin";
    if (row.before) WriteWholeFile(path, row.before);
    if (row.tmpTaken) WriteWholeFile(path + ".tmp", "theirs");
    FailingFiles files(row.failing);

    const bool written = platform::system::WriteWhole(files, path, "the whole content");

    EXPECT_EQ(written, row.failing == FailingFiles::kNone);
    std::vector<std::string> expected;
    if (written || row.before) expected.push_back("f.bin");
    if (row.tmpTaken) expected.push_back("f.bin.tmp");
    EXPECT_EQ(Listing(dir.path()), expected);
    if (written) {
      EXPECT_EQ(FileBytes(path), "the whole content");
    } else if (row.before) {
      EXPECT_EQ(FileBytes(path), row.before);
    }
    if (row.tmpTaken) {
      EXPECT_EQ(FileBytes(path + ".tmp"), "theirs");
      EXPECT_EQ(files.writeCalls, (std::vector<std::string>{path + ".tmp", path + "1.tmp"}));
    }
  }
}

// The data reaches the disk before the move that makes it count: a move
// ahead of it would leave the file empty after a power cut.
TEST(WriteWhole, FlushesTheTemporaryFileBeforeTheMove) {
  TempDir dir;
  const std::string path = dir / "f.bin";
  FailingFiles files(FailingFiles::kNone);
  ASSERT_TRUE(platform::system::WriteWhole(files, path, "data"));
  EXPECT_EQ(files.steps, (std::vector<std::string>{"WriteNew " + path + ".tmp", "Flush " + path + ".tmp",
                                                   "MoveReplace " + path + ".tmp -> " + path}));
}

// The temporary file takes the stem's name alone, never one made from the
// target's, so a target whose own name would not fit beside it still writes.
TEST(WriteWhole, WithAStemWritesOnlyTheStemsTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "mm.dat";
  const std::string stem = dir / "mm";
  WriteWholeFile(path, "old");
  FailingFiles files(FailingFiles::kNone);
  ASSERT_TRUE(platform::system::WriteWhole(files, path, "new", stem));
  EXPECT_EQ(files.writeCalls, std::vector<std::string>{stem + ".tmp"});
  EXPECT_EQ(files.moveTargets, std::vector<std::string>{path});
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"mm.dat"});
  EXPECT_EQ(FileBytes(path), "new");
}

// The real layer's replacing move asks Windows to have it on the disk when
// it returns (MOVEFILE_WRITE_THROUGH): watched at the call itself, since
// Wine moves as fast without the flag.
std::vector<DWORD> g_moveFlags;
support::ImportHook* g_moveHook = nullptr;

BOOL WINAPI RecordMove(const wchar_t* from, const wchar_t* to, DWORD flags) {
  g_moveFlags.push_back(flags);
  using Move = BOOL(WINAPI*)(const wchar_t*, const wchar_t*, DWORD);
  return g_moveHook->Original<Move>()(from, to, flags);
}

TEST(MoveReplace, ReplacesAndWritesThrough) {
  TempDir dir;
  WriteWholeFile(dir / "a", "new");
  WriteWholeFile(dir / "b", "old");
  support::ImportHook hook("kernel32.dll", "MoveFileExW", reinterpret_cast<void*>(&RecordMove));
  ASSERT_TRUE(hook.Hooked());
  g_moveHook = &hook;
  g_moveFlags.clear();

  EXPECT_TRUE(platform::system::RealFiles().MoveReplace(dir / "a", dir / "b"));
  EXPECT_TRUE(platform::system::WriteWhole(platform::system::RealFiles(), dir / "c", "whole"));

  ASSERT_EQ(g_moveFlags.size(), 2u);
  for (const DWORD flags : g_moveFlags) {
    EXPECT_TRUE(flags & MOVEFILE_WRITE_THROUGH) << flags;
    EXPECT_TRUE(flags & MOVEFILE_REPLACE_EXISTING) << flags;
  }
  EXPECT_EQ(FileBytes(dir / "b"), "new");
  EXPECT_EQ(FileBytes(dir / "c"), "whole");
}

TEST(Flush, AnExistingFileKeepsItsBytesAndNothingElseFlushes) {
  TempDir dir;
  platform::system::Files& files = platform::system::RealFiles();
  const std::string path = dir / "f.bin";
  ASSERT_TRUE(WriteWholeFile(path, "bytes"));
  EXPECT_TRUE(files.Flush(path));
  EXPECT_EQ(FileBytes(path), "bytes");
  EXPECT_FALSE(files.Flush(dir / "missing.bin"));
  EXPECT_FALSE(files.Flush(dir.path() + "\\no\\f.bin"));
}

// A look-up answers there, not there or unknown: only "no such file or
// path", and what Wine says for the same, is not there; a share that cannot
// be reached may hold anything.
TEST(LookUp, OnlyAbsenceIsNotThere) {
  using platform::system::Presence;
  TempDir dir;
  platform::system::Files& files = platform::system::RealFiles();
  ASSERT_TRUE(WriteWholeFile(dir / "f.bin", "bytes"));
  const struct {
    const char* label;
    std::string path;
    Presence attributes;
    std::optional<Presence> size;  // nothing: not pinned
  } rows[] = {
      {"a file", dir / "f.bin", Presence::There, Presence::There},
      {"a folder: no file of that name", dir.path(), Presence::There, Presence::Absent},
      {"a missing name", dir / "missing.bin", Presence::Absent, Presence::Absent},
      {"a missing folder on the way", dir.path() + "\\no\\f.bin", Presence::Absent, Presence::Absent},
      {"a file on the way", dir.path() + "\\f.bin\\x", Presence::Absent, Presence::Absent},
      {"a name no entry can have", "\\\\?\\" + dir.path() + "\\.", Presence::Absent, Presence::Absent},
      // Wine's listing answers "no such path" (3) for it, where Windows names the network.
      {"a share that cannot be reached", "\\\\nohost\\share\\x", Presence::Unknown, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(files.Attributes(row.path).presence, row.attributes);
    if (row.size) {
      EXPECT_EQ(files.FileSize(row.path).presence, *row.size);
    }
  }
  EXPECT_EQ(files.FileSize(dir / "f.bin").bytes, 5u);
}

// ---- the stopping double the sweeps rest on --------------------------------

using support::StoppingFiles;

// Three steps that change the disk: which of them reach it is what the
// stop decides, and nothing after the stop does.
void ThreeSteps(platform::system::Files& files, const std::string& dir) {
  files.WriteAll(dir + "\\a.txt", "a");
  files.Move(dir + "\\a.txt", dir + "\\b.txt");
  files.WriteAll(dir + "\\c.txt", "c");
}

TEST(StoppingFiles, AKillLeavesWhatTheCallsBeforeItDid) {
  StoppingFiles probe;
  {
    TempDir dir;
    ThreeSteps(probe, dir.path());
  }
  ASSERT_EQ(probe.calls(), 3);
  EXPECT_FALSE(probe.stopped());
  const std::vector<std::vector<std::string>> expected = {
      {}, {"a.txt"}, {"b.txt"}, {"b.txt", "c.txt"}};
  for (int n = 0; n <= probe.calls(); ++n) {
    SCOPED_TRACE(n);
    TempDir dir;
    StoppingFiles files(n);
    ThreeSteps(files, dir.path());
    EXPECT_EQ(Listing(dir.path()), expected[n]);
    EXPECT_EQ(files.stopped(), n < 3);
    EXPECT_EQ(files.calls(), 3) << "the calls after the stop are counted too";
    // Once stopped, every call fails and nothing reaches the disk.
    if (files.stopped()) {
      EXPECT_FALSE(files.Exists(dir.path()));
      EXPECT_EQ(files.WriteNew(dir / "d.txt", "d"), platform::system::NewFile::NotCreated);
      EXPECT_EQ(Listing(dir.path()), expected[n]);
    }
  }
}

// What was written and not flushed comes back empty, wherever a rename of
// it or of its folder took it; what was flushed, deleted or replaced is as
// the calls left it.
TEST(StoppingFiles, APowerCutEmptiesWhatWasNotFlushed) {
  TempDir dir;
  const std::string folder = dir / "data";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  StoppingFiles files(StoppingFiles::kNever, StoppingFiles::Mode::PowerCut);
  files.WriteAll(folder + "\\kept.txt", "kept");
  files.Flush(folder + "\\kept.txt");
  files.WriteAll(folder + "\\lost.txt", "lost");
  files.WriteAll(folder + "\\gone.txt", "gone");
  files.Delete(folder + "\\gone.txt");
  files.WriteAll(folder + "\\new.tmp", "new");
  files.Flush(folder + "\\new.tmp");
  files.WriteAll(folder + "\\target.txt", "old");
  files.MoveReplace(folder + "\\new.tmp", folder + "\\target.txt");
  files.WriteAll(folder + "\\moved.tmp", "moved");
  files.MoveReplace(folder + "\\moved.tmp", folder + "\\moved.txt");
  // The folder renamed as the lock renames it: its name on disk ends in a dot.
  ASSERT_TRUE(files.Move(folder, folder + "..\\"));
  files.StopNow();

  const std::string locked = folder + ".";
  EXPECT_EQ(Listing(support::Narrow(support::Exact(locked))), (std::vector<std::string>{"kept.txt", "lost.txt", "moved.txt", "target.txt"}));
  const auto bytes = [&](const char* name) {
    return FileBytes(support::Narrow(support::Exact(locked + "\\" + name)));
  };
  EXPECT_EQ(bytes("kept.txt"), "kept");
  EXPECT_EQ(bytes("lost.txt"), "");
  EXPECT_EQ(bytes("moved.txt"), "");
  EXPECT_EQ(bytes("target.txt"), "new");
  support::RemoveTree(locked);
}

// A kill empties nothing: the data the system holds is written in time.
TEST(StoppingFiles, AKillEmptiesNothing) {
  TempDir dir;
  StoppingFiles files(1, StoppingFiles::Mode::Kill);
  files.WriteAll(dir / "a.txt", "a");
  files.WriteAll(dir / "b.txt", "b");
  files.StopNow();
  EXPECT_EQ(FileBytes(dir / "a.txt"), "a");
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"a.txt"});
}

// The folder's place as the prefix lays it out, found here by two other
// calls than the program's own look-up.
TEST(UserDataFolder, IsTalvenorInTheLocalApplicationData) {
  const std::optional<std::string> folder = platform::system::UserDataFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, ExpectedUserFolder());
  wchar_t user[256] = {};
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  const std::string layout = "C:\\users\\" + support::Narrow(user) + "\\AppData\\Local\\Talvenor";
  EXPECT_EQ(CompareStringOrdinal(support::Wide(*folder).c_str(), -1, support::Wide(layout).c_str(), -1, TRUE),
            CSTR_EQUAL)
      << *folder << " vs " << layout;
}

}  // namespace
