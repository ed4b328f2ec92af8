// The real first start-up step when no folder can take the engine: the
// message names each folder tried as the user knows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "app/startup.h"
#include "platform/system/files.h"
#include "support/doubles.h"
#include "support/resources_doubles.h"

namespace {

using testing_doubles::NullProfile;
using testing_doubles::NullRegistry;
using testing_doubles::RecordingInteraction;

// A program at a drive root has the run directory "E:", which alone would
// name the drive's current directory: the message shows the root, E:\.
// Nothing of drive E: exists here, so every write there fails, and a file
// in the per-user folder's place refuses the other.
TEST(NowhereToWrite, AProgramAtADriveRootNamesTheRoot) {
  const std::string user = testing_resources::ExpectedUserFolder();
  ASSERT_FALSE(user.empty());
  testing_resources::RemoveTree(user);
  ASSERT_TRUE(testing_resources::WriteWholeFile(user, "in the way"));

  RecordingInteraction interaction;
  NullProfile profile;
  NullRegistry registry;
  app::MainWindow window{app::Program{"E:", "Talvenor.exe"},
                         app::Services{interaction, platform::system::RealFiles(), profile, registry}, app::RunStep};
  EXPECT_EQ(window.Load({}, false), app::Loaded::Fatal);

  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text,
            "程序无法写出运行所需的文件 SkinH_EL.dll,以下位置都不能写入:\r\nE:\\\r\n" + user);
  EXPECT_EQ(interaction.messages[0].title, "错误");
  EXPECT_EQ(interaction.messages[0].icon, platform::ui::Icon::Error);
  EXPECT_EQ(testing_resources::FileBytes(user), "in the way");
  DeleteFileA(user.c_str());
}

}  // namespace
