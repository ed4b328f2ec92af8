/*
 * Points the movie box's address at the carried movie file, wherever it is in use.
 */
#include "resources/movie.h"

#include "platform/context.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"

namespace resources {

void ShowMovie(Context& ctx) {
  // UsedPath always yields a path, falling back to beside the executable.
  ctx.ui.SetAddress(control::kMovieBox, UsedPath(ctx, MovieFile()));
}

}  // namespace resources
