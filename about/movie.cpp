/*
 * Points the about tab's movie box at the movie file's path, as resources::UsedPath resolves it
 * for this context.
 */
#include "about/movie.h"

#include <string>

#include "about/browser_box.h"
#include "platform/context.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"

namespace about {

void ShowMovie(Context& ctx) {
  const std::string address = resources::UsedPath(ctx, resources::MovieFile());
  SetBrowserBoxAddress(ctx.ui.WindowHandle(control::kMovieBox), address);
}

}  // namespace about
