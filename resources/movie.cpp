#include "resources/movie.h"

#include "platform/context.h"
#include "platform/ui/controls.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace resources {

void ShowMovie(Context& ctx) {
  ctx.ui.SetAddress(control::kMovieBox, text::Join({ctx.program.runDirectory, "\\gy.swf"}));
}

}  // namespace resources
