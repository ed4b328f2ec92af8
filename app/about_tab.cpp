/*
 * Points the movie box at the movie file's path, resolved by resources::UsedPath from the
 * context's files and run directory.
 */
#include "app/about_tab.h"

#include <string>

#include "about/browser_box.h"
#include "app/controls.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"

namespace app {

void ShowMovie(Context& ctx) {
  const std::string address = resources::UsedPath(ctx.files, ctx.program.runDirectory, resources::MovieFile());
  about::SetBrowserBoxAddress(ctx.ui.WindowHandle(control::kMovieBox), address);
}

}  // namespace app
