/*
 * Drives the lock and unlock tabs as a user would (route a path, fill the password boxes, run the
 * tab) and checks what the fixture's recorder caught.
 */
#include "tab_fixture.h"
#include "app/lock_tab.h"
#include "app/unlock_tab.h"

namespace control = app::control;

namespace locktest {

void LockTest::LockAsUser(const std::string& folder, const std::string& password) {
  RoutePath(tabs, folder);
  ui.texts[control::kLockPassword] = password;
  // The same text goes in both boxes so the match check passes.
  ui.texts[control::kLockConfirm] = password;
  tabs.lock.Run();
}

void LockTest::UnlockAsUser(const std::string& locked, const std::string& password) {
  RoutePath(tabs, locked);
  ui.texts[control::kUnlockPassword] = password;
  tabs.unlock.Run();
}

void LockTest::ExpectMessage(const std::string& text, const std::string& title, platform::ui::Icon icon) {
  // Stops here when no message was recorded, before index 0 is read.
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, text);
  EXPECT_EQ(seam.messages[0].title, title);
  EXPECT_EQ(seam.messages[0].icon, icon);
}

void LockTest::ExpectNoMessage() {
  // The streamed text is only evaluated on failure, so front() only runs when a message exists.
  EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text;
}

}  // namespace locktest
