// Binding our skin engine (SkinH_EL.dll, extracted into the run directory
// just before) and handing it the skin file.
#pragma once

#include <string>

namespace platform::system { class Files; class SystemParameters; }

namespace resources {

// How applying the skin ended.
enum class [[nodiscard]] SkinOutcome {
  Applied,         // the engine is bound (and attached unless in high contrast)
  EngineUnusable,  // no carried engine to load, or it lacks SkinH_AttachEx: start-up must end
};

// Loads the engine we carry (beside the executable, else in the per-user
// folder: only a file whose bytes are the carried ones, held from the check
// of its bytes until it is loaded), resolves SkinH_AttachEx and calls it
// with the skin.she in use and an empty text. The engine stays loaded until
// ReleaseSkinEngine; one that cannot serve is unloaded again before this
// returns, so nothing holds it while the caller tells the user.
//
// In high contrast the engine is bound as always (a missing engine ends
// start-up the same way) but not attached: the window keeps the system's
// colours, which the user chose to read the screen by.
[[nodiscard]] SkinOutcome ApplySkin(platform::system::Files& files, const std::string& runDirectory,
                      platform::system::SystemParameters& system);

// Unloads the engine at shutdown; nothing happens when it is not loaded.
void ReleaseSkinEngine();

}  // namespace resources
