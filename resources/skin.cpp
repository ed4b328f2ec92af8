#include "resources/skin.h"

#include "platform/system/module.h"
#include "platform/system/placement.h"
#include "platform/system/system_parameters.h"
#include "platform/text/system_text.h"
#include "platform/text/text.h"
#include "resources/embedded.h"

#include <optional>
#include <string>
#include <utility>

namespace resources {

namespace {

constexpr char kEntry[] = "SkinH_AttachEx";
// Beside it, the entry that takes the path in UTF-16; an engine without it
// gets the path in the system code page.
constexpr char kWideEntry[] = "SkinH_AttachExW";

using AttachFunction = int(__stdcall*)(const char* skinPath, const char* extra);
using WideAttachFunction = int(__stdcall*)(const wchar_t* skinPath, const wchar_t* extra);

// Resolved once per process; the library stays loaded for the entry's sake.
struct Binding {
  platform::system::Library library;
  AttachFunction attach = nullptr;
  WideAttachFunction wideAttach = nullptr;
};

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

// Only the engine we carry is loaded, by its full path, beside the
// executable or else in the per-user folder: the first file there whose
// bytes are the carried ones, checked and loaded in one step so that nobody
// can put another file in its place between the two. Never a library the
// system's search would find by its name.
bool Resolve(const std::string& runDirectory, Binding& binding) {
  const EmbeddedFile& engine = SkinEngineFile();
  platform::system::Library library =
      platform::system::Library::LoadExactly(platform::text::Join({runDirectory, engine.tail}), engine.Content());
  if (!library) {
    const std::optional<std::string> elsewhere = platform::system::UserFolderFile(engine.tail, false);
    if (elsewhere) library = platform::system::Library::LoadExactly(*elsewhere, engine.Content());
  }
  auto attach = reinterpret_cast<AttachFunction>(library.Procedure(kEntry));
  auto wideAttach = reinterpret_cast<WideAttachFunction>(library.Procedure(kWideEntry));
  if (!attach && !wideAttach) {
    library.Free();  // before the caller's message: the box waits for the user
    return false;
  }
  binding.library = std::move(library);
  binding.attach = attach;
  binding.wideAttach = wideAttach;
  return true;
}

}  // namespace

SkinOutcome ApplySkin(platform::system::Files& files, const std::string& runDirectory,
                      platform::system::SystemParameters& system) {
  Binding& binding = TheBinding();
  if (!binding.attach && !binding.wideAttach &&
      !Resolve(runDirectory, binding)) {
    return SkinOutcome::EngineUnusable;
  }
  if (system.HighContrast()) return SkinOutcome::Applied;
  const std::string skinPath = UsedPath(files, runDirectory, SkinFile());
  // Whether the skin took is the engine's affair.
  if (binding.wideAttach) {
    binding.wideAttach(platform::text::ToWide(skinPath).c_str(), L"");
  } else {
    binding.attach(platform::text::ToSystemCodePage(skinPath).value_or(std::string()).c_str(), "");
  }
  return SkinOutcome::Applied;
}

void ReleaseSkinEngine() {
  Binding& binding = TheBinding();
  binding.attach = nullptr;
  binding.wideAttach = nullptr;
  binding.library.Free();
}

}  // namespace resources
