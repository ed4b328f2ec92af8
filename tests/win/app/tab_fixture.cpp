#include "tab_fixture.h"

namespace locktest {

void LockTest::LockAsUser(const std::string& folder, const std::string& password) {
  RoutePath(tabs, folder);
  ui.texts["加密_密码"] = password;
  ui.texts["加密_密码2"] = password;
  tabs.lock.Run();
}

void LockTest::UnlockAsUser(const std::string& locked, const std::string& password) {
  RoutePath(tabs, locked);
  ui.texts["解密_密码"] = password;
  tabs.unlock.Run();
}

void LockTest::ExpectMessage(const std::string& text, const std::string& title, platform::ui::Icon icon) {
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, text);
  EXPECT_EQ(seam.messages[0].title, title);
  EXPECT_EQ(seam.messages[0].icon, icon);
}

void LockTest::ExpectNoMessage() {
  EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text;
}

}  // namespace locktest
