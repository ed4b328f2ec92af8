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
#include "support/resources_doubles.h"

using namespace testing_resources;

namespace {

// A file layer that fails one step of a write-whole, as Wine cannot be made to.
class FailingFiles : public RecordingFiles {
 public:
  enum Step { kNone, kCreate, kWrite, kMove };
  explicit FailingFiles(Step failing) : failing_(failing) {}
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    if (failing_ == kCreate) return platform::system::NewFile::NotCreated;
    if (failing_ != kWrite) return RecordingFiles::WriteNew(path, content);
    // Created, and the disk full part way.
    writeCalls.push_back(path);
    const platform::system::NewFile created = RecordingFiles::WriteNew(path, content.substr(0, 3));
    return created == platform::system::NewFile::Written ? platform::system::NewFile::WriteFailed : created;
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    if (failing_ == kMove) return false;
    return RecordingFiles::MoveReplace(from, to);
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
