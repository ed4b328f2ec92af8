#include "resources/embedded.h"

#include "platform/context.h"
#include "platform/system/files.h"
#include "platform/system/module.h"
#include "platform/system/user_folder.h"
#include "platform/text/text.h"
#include "resources/embedded_ids.h"

#include <optional>

namespace resources {

std::string_view EmbeddedFile::Content() const { return platform::ModuleResource(resource); }

const EmbeddedFile& SkinEngineFile() {
  static const EmbeddedFile file{"\\SkinH_EL.dll", TALVENOR_RES_SKIN_ENGINE};
  return file;
}

const EmbeddedFile& SkinFile() {
  static const EmbeddedFile file{"\\skin.she", TALVENOR_RES_SKIN_FILE};
  return file;
}

const EmbeddedFile& MovieFile() {
  static const EmbeddedFile file{"\\gy.swf", TALVENOR_RES_MOVIE};
  return file;
}

void ExtractEmbeddedFile(Context& ctx, const EmbeddedFile& file) {
  const std::string beside = text::Join({ctx.program.runDirectory, file.tail});
  if (ctx.files.Exists(beside)) return;
  const std::string_view content = file.Content();
  // A build without the resource would leave an empty file that blocks the
  // real one for good.
  if (content.empty()) return;
  if (ctx.files.WriteAll(beside, content)) return;
  // A file cut short beside the executable is still the one used, as a
  // damaged one put there would be.
  if (ctx.files.Exists(beside)) return;
  const std::string elsewhere = UserFilePath(file.tail, true);
  if (elsewhere.empty() || ctx.files.Exists(elsewhere)) return;
  ctx.files.WriteAll(elsewhere, content);
}

std::string PlacedPath(Context& ctx, std::string_view tail) {
  std::string beside = text::Join({ctx.program.runDirectory, tail});
  if (ctx.files.Exists(beside)) return beside;
  std::string elsewhere = UserFilePath(tail, false);
  if (!elsewhere.empty() && ctx.files.Exists(elsewhere)) return elsewhere;
  return beside;
}

std::string UserFilePath(std::string_view tail, bool makeFolder) {
  const std::optional<std::string> folder = platform::UserDataFolder();
  if (!folder || (makeFolder && !platform::MakeFolder(*folder))) return {};
  return text::Join({*folder, tail});
}

}  // namespace resources
