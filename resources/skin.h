// Binding our skin engine (SkinH_EL.dll, extracted into the run directory
// just before) and handing it the skin file.
#pragma once

#include <string>

namespace platform::system { class Files; class SystemParameters; }
namespace platform::ui { class Interaction; }

namespace resources {

// Loads the engine we carry (beside the executable, else in the per-user
// folder: only a file whose bytes are the carried ones), resolves SkinH_AttachEx and calls it
// with the skin.she in use and an empty text. The engine stays loaded until
// ReleaseSkinEngine. False when the engine or its entry could not be found:
// the error message has been shown through `interaction`, and start-up must
// end here (exit code -1).
//
// In high contrast the engine is bound as always (a missing engine ends
// start-up the same way) but not attached: the window keeps the system's
// colours, which the user chose to read the screen by.
bool ApplySkin(platform::ui::Interaction& interaction, platform::system::Files& files, const std::string& runDirectory);
bool ApplySkin(platform::ui::Interaction& interaction, platform::system::Files& files, const std::string& runDirectory,
               platform::system::SystemParameters& system);

// Unloads the engine at shutdown; nothing happens when it is not loaded.
void ReleaseSkinEngine();

}  // namespace resources
