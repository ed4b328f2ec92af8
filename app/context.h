// What a tab's handler may reach: the main window's controls, the interactive
// seam and the platform services. The program builds one Context from the
// real pieces; a test builds one from the real window and a recorder, or
// wraps a service to make a step fail. The parts below app/ never see it:
// each is handed the services and values it uses.
#pragma once

#include <string>

namespace platform::ui { class Surface; class Interaction; }
namespace platform::system { class Files; class Registry; }
namespace settings { class IniFile; }

namespace app {

struct Program {
  std::string runDirectory;    // never ends in a separator: D:\lock.exe gives D:
  std::string executableName;  // the part after the last backslash
};

struct Context {
  platform::ui::Surface& ui;
  platform::ui::Interaction& interaction;
  platform::system::Files& files;
  settings::IniFile& profile;
  platform::system::Registry& registry;
  Program program;
  // The folder the last folder browser chose, kept until the exit callback
  // releases it (empty after a cancelled browse).
  std::string lastChosenPath = {};
};

}  // namespace app
