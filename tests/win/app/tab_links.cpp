// Folders and password files that are links, as an unpacked archive or a
// shared drive may hold them. Nothing is ever renamed, read, written or
// deleted through a link, and nothing outside the chosen folder changes.
#include "tab_fixture.h"
#include "support/expected_texts.h"
#include "app/change_tab.h"
#include "app/lock_tab.h"
#include "app/unlock_tab.h"
#include "app/tab_list.h"

namespace control = app::control;

namespace locktest {
namespace {

class LinkTest : public LockTest {
 protected:
  TempRoot outside;  // what the links point to: must never change

  void SetUp() override {
    if (UnixPath(root.path()).empty()) GTEST_SKIP() << "not under Wine: no Unix links to make";
  }

  std::string Outside(const std::string& relative) const { return outside.path() + "\\" + relative; }

  // Runs one operation on a prepared tab and checks that it refused with
  // `message`, changing nothing on either side of the link.
  void ExpectRefused(const std::function<void()>& operation, const std::string& message, const char* title) {
    const auto here = Tree(root.path());
    const auto there = Tree(outside.path());
    seam = RecordingInteraction();
    files.log.clear();
    operation();
    ExpectMessage(message, title, platform::ui::Icon::Information);
    EXPECT_TRUE(files.log.empty()) << files.log.front();
    EXPECT_EQ(Tree(root.path()), here);
    EXPECT_EQ(Tree(outside.path()), there);
  }
};

constexpr const char* kLinkMessage = expected::kLinkedFolder;

TEST_F(LinkTest, AFolderThatIsALinkIsRefused) {
  MakeDir(Outside("data"));
  WriteBytes(Outside("data\\notes.txt"), "mine");
  ASSERT_NO_FATAL_FAILURE(UnixLink(Outside("data"), At("linked")));
  ASSERT_NE(GetFileAttributesW(Exact(At("linked")).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u)
      << "Wine shows a link to a folder as a reparse point";
  // The shell's path of a "locked" folder that is a link.
  ASSERT_NO_FATAL_FAILURE(UnixLink(Outside("data"), At("trap.")));

  ExpectRefused([&] { RoutePath(tabs, At("linked")); }, kLinkMessage, "提示");
  ExpectRefused([&] { RoutePath(tabs, At("trap.")); }, kLinkMessage, "提示");
  tabs.lock.Hold(At("linked"));
  ui.texts[control::kLockPassword] = ui.texts[control::kLockConfirm] = "abc";
  ExpectRefused([&] { tabs.lock.Run(); }, kLinkMessage, "提示");
  tabs.unlock.Hold(At("trap."));
  ExpectRefused([&] { tabs.unlock.Run(); }, kLinkMessage, "提示");
  tabs.change.Hold(At("trap."));
  ui.texts[control::kChangeOld] = "";
  ui.texts[control::kChangeNew] = "x";
  ExpectRefused([&] { tabs.change.Run(); }, kLinkMessage, "提示");
}

TEST_F(LinkTest, AnMmDatThatIsALinkIsNeverReadWrittenOrDeletedThrough) {
  WriteBytes(Outside("secret.txt"), "secret\r\nmore");
  WriteBytes(Outside("empty.txt"), "");
  const struct {
    const char* label;
    const char* target;
  } rows[] = {{"a link to a file with a first line", "secret.txt"}, {"a link to an empty file", "empty.txt"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const std::string name = std::string("plain-") + row.target[0];
    const std::string p = MakeFolder(name);
    ASSERT_NO_FATAL_FAILURE(UnixLink(Outside(row.target), p + "\\mm.dat"));
    ui = FakeSurface();
    seam = RecordingInteraction();
    RoutePath(tabs, p);
    EXPECT_EQ(ui.tab, app::IndexOf(app::kLockTab)) << "its first line is another file's: routed to the lock";
    ui.texts[control::kLockPassword] = ui.texts[control::kLockConfirm] = "abc";
    const auto here = Tree(root.path());
    const auto there = Tree(outside.path());
    tabs.lock.Run();
    ExpectMessage("文件夹内已有文件 mm.dat,为免覆盖它,未进行加密", "提示", platform::ui::Icon::Warning);
    EXPECT_EQ(Tree(root.path()), here);
    EXPECT_EQ(Tree(outside.path()), there);
  }

  // An open folder whose mm.dat is a link, on the unlock tab with the first
  // line it points to typed: not taken for a cut unlock, nothing deleted.
  tabs.unlock.Hold(At("plain-s"));
  ui.texts[control::kUnlockPassword] = "secret";
  ExpectRefused([&] { tabs.unlock.Run(); },
                "该文件夹没有加密,其中已有文件 mm.dat,有此文件时不能加密,若本程序上次对它的加密或解密被中断,"
                "输入原密码解密即可恢复",
                expected::kNoticeDots);

  // A locked folder whose mm.dat is a link: neither unlocked nor changed.
  const std::string l = At("locked.");
  MakeDir(l);
  ASSERT_NO_FATAL_FAILURE(UnixLink(Outside("secret.txt"), l + "\\mm.dat"));
  ui = FakeSurface();
  tabs.unlock.Hold(l);
  ui.texts[control::kUnlockPassword] = "secret";
  ExpectRefused([&] { tabs.unlock.Run(); }, expected::kChooseUnlockAgain, expected::kNoticeDots);
  tabs.change.Hold(l);
  ui.texts[control::kChangeOld] = "secret";
  ui.texts[control::kChangeNew] = "new";
  ExpectRefused([&] { tabs.change.Run(); }, expected::kChooseChangeAgain, expected::kNoticeDots);
}

// Only the chosen folder itself must not be a link: one below a linked
// parent locks and unlocks as any other.
TEST_F(LinkTest, AFolderBelowALinkedParentLocksAndUnlocks) {
  MakeDir(Outside("parent"));
  MakeDir(Outside("parent\\inner"));
  WriteBytes(Outside("parent\\inner\\notes.txt"), "mine");
  ASSERT_NO_FATAL_FAILURE(UnixLink(Outside("parent"), At("via")));
  const auto there = Tree(outside.path());
  LockAsUser(At("via\\inner"), "abc");
  ExpectNoMessage();
  EXPECT_TRUE(IsDir(Outside("parent\\inner.")));
  UnlockAsUser(At("via\\inner."), "abc");
  ExpectNoMessage();
  EXPECT_EQ(Tree(outside.path()), there);
}

}  // namespace
}  // namespace locktest
