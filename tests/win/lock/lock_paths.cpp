// The texts that make a locked folder reachable, and what Wine's path
// resolution makes of them on real folders.
#include "lock/locked_path.h"
#include "lock_fixture.h"

namespace locktest {
namespace {

// The lock builds its target from P, and the unlock builds the same text from L = P + "." (here
// "D:\data\private..\"). Both operations must therefore reach one folder and one mm.dat.
TEST(LockedPath, LockAndUnlockFormTheSameTexts) {
  const lock::UnlockedPath p("D:\\data\\private");
  const lock::LockedPath l(p.Text() + ".");
  EXPECT_EQ(lock::LockTarget(p), "D:\\data\\private..\\");
  EXPECT_EQ(lock::LockedPasswordFile(p), "D:\\data\\private..\\mm.dat");
  EXPECT_EQ(lock::LockedFolder(l), lock::LockTarget(p));
  EXPECT_EQ(lock::PasswordFileOfLocked(l), lock::LockedPasswordFile(p));
  EXPECT_EQ(lock::RestoredPath(l).Text(), p.Text());
  EXPECT_EQ(lock::PasswordFileIn(lock::RestoredPath(l).Text()), "D:\\data\\private\\mm.dat");
  // PasswordFileIn only appends "\mm.dat", so a trailing backslash gives a doubled separator.
  EXPECT_EQ(lock::PasswordFileIn("D:\\"), "D:\\\\mm.dat") << "nothing is normalised";
  EXPECT_EQ(lock::RestoredPath(lock::LockedPath("")).Text(), "");
}

// A trailing space or a bare drive has no plain last name. ".." counts as ending in a dot, and
// forward slashes still separate names.
TEST(LockedPath, NameTests) {
  struct Row {
    const char* path;
    bool endsInDot;
    bool plainLastName;
  } rows[] = {
      {"D:\\data\\private", false, true},
      {"D:\\data\\private.", true, false},
      {"D:\\my.docs\\notes", false, true},
      {"D:\\data\\私人资料", false, true},
      {"D:\\data\\私人资料.", true, false},
      {"D:\\data\\trailing ", false, false},
      {"D:\\data\\..", true, false},
      {"D:\\", false, false},
      {"D:", false, false},
      {"", false, false},
      {"D:/data/x", false, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(lock::EndsInDot(row.path), row.endsInDot) << row.path;
    EXPECT_EQ(lock::HasPlainLastName(row.path), row.plainLastName) << row.path;
  }
}

// 259 characters fit and 260 do not. The count is in characters, so 259 two-byte characters (518
// bytes) still fit, and one more byte does not.
TEST(LockedPath, MaxPathCountsCharactersNotBytes) {
  EXPECT_TRUE(lock::FitsMaxPath(std::string(259, 'a')));
  EXPECT_FALSE(lock::FitsMaxPath(std::string(260, 'a')));
  std::string chinese;
  for (int i = 0; i < 259; ++i) chinese += "\xCB\xBD";  // 私, 518 bytes
  EXPECT_EQ(lock::CharacterCount(chinese), 259u);
  EXPECT_TRUE(lock::FitsMaxPath(chinese));
  EXPECT_FALSE(lock::FitsMaxPath(chinese + "a"));
}

// What the convention rests on, pinned on a real folder.
class PathResolution : public FolderTest {};

TEST_F(PathResolution, TheLockSuffixLeavesOneDotOnDisk) {
  const std::string p = MakeFolder("private");
  // Moving to P + "..\" leaves exactly one folder on disk, named "private.".
  ASSERT_TRUE(files.Move(p, lock::LockTarget(lock::UnlockedPath(p))));
  EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"private."});

  // Every name the lock looks up and does not find must answer "not there",
  // never "unknown": a lock and an unlock decide on those answers.
  using platform::system::Presence;
  const std::string l = p + ".";
  const lock::LockedPath locked(l);
  EXPECT_EQ(files.Attributes(p).presence, Presence::Absent);
  // P + "." resolves back to P, which is gone after the move, so the answer must be Absent.
  EXPECT_EQ(files.Attributes(l).presence, Presence::Absent) << "the shell's path reaches nothing";
  EXPECT_FALSE(files.Exists(l));
  EXPECT_EQ(files.Attributes(lock::LockedFolder(locked)).presence, Presence::There);
  EXPECT_EQ(files.Attributes(lock::LockedFolder(locked)).attributes, platform::system::kAttributeDirectory);
  // L\mm.dat also lands inside the old path P, so it is not found.
  EXPECT_FALSE(files.Exists(lock::PasswordFileIn(l))) << "L\\mm.dat resolves into the old path";
  EXPECT_EQ(files.FileSize(lock::PasswordFileIn(l)).presence, Presence::Absent);
  EXPECT_EQ(files.FileSize(lock::PasswordFileIn(p)).presence, Presence::Absent) << "a folder missing on the way";
  EXPECT_EQ(files.Attributes(lock::PasswordFileIn(p)).presence, Presence::Absent) << "a folder missing on the way";
  EXPECT_EQ(files.Attributes(lock::LockedFolder(lock::LockedPath(l + "."))).presence, Presence::Absent)
      << "L + \"..\\\"";
  // The "\\?\" prefix names "private" literally, and that name is absent.
  EXPECT_EQ(files.Attributes("\\\\?\\" + p).presence, Presence::Absent) << "the literal unlocked name";
  EXPECT_EQ(files.Attributes(lock::LockTarget(lock::UnlockedPath(p)) + "x\\y").presence, Presence::Absent);

  // Moving from the locked folder to the restored path brings back the original name, so the round
  // trip ends where it began.
  ASSERT_TRUE(files.Move(lock::LockedFolder(locked), lock::RestoredPath(locked).Text()));
  EXPECT_EQ(NamesIn(root.path()), std::vector<std::string>{"private"});
}

}  // namespace
}  // namespace locktest
