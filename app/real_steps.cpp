/*
 * Carries out each start-up step on the main window w_, forwarding to the resources, settings and
 * lock functions with its context, or to its wiring for the Enter hotkey and the drop target.
 */
#include "app/real_steps.h"

#include "lock/operations.h"
#include "resources/embedded.h"
#include "resources/movie.h"
#include "resources/skin.h"
#include "settings/settings.h"

namespace app {

void RealSteps::ExtractSkinLibrary() { resources::ExtractEmbeddedFile(w_.context(), resources::SkinEngineFile()); }
void RealSteps::ExtractSkinFile() { resources::ExtractEmbeddedFile(w_.context(), resources::SkinFile()); }
// The only step with a result: false when the skin could not be applied.
bool RealSteps::ApplySkin() { return resources::ApplySkin(w_.context()); }
void RealSteps::RegisterEnterHotkey() { w_.wiring().RegisterEnterHotkey(); }
void RealSteps::RegisterDropTarget() { w_.wiring().RegisterDropTarget(); }
void RealSteps::LoadSettings() { settings::LoadSettings(w_.context()); }
void RealSteps::ExtractMovie() { resources::ExtractEmbeddedFile(w_.context(), resources::MovieFile()); }
void RealSteps::ShowMovie() { resources::ShowMovie(w_.context()); }
void RealSteps::RoutePath(const std::string& path) { lock::RoutePath(w_.context(), path); }

}  // namespace app
