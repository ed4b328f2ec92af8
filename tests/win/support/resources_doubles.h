// Test doubles and disk helpers for the resources tests (extraction, skin
// binding, skin engine): a recorder for the interactive seam, inert
// Surface/Profile/Registry, the real file layer to extend, and temporary
// folders.
#pragma once

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/doubles.h"
#include "support/surface.h"
#include "support/temp_dir.h"
#include "app/context.h"
#include "app/startup.h"
#include "platform/system/files.h"
#include "settings/ini_file.h"
#include "platform/system/registry.h"
#include "platform/system/system_parameters.h"
#include "platform/ui/ui.h"
#include "resources/embedded.h"
#include "resources/skin.h"

namespace testing_resources {

using resources::EmbeddedFile;
using resources::ExtractEmbeddedFile;
using resources::UsedPath;
using resources::MovieFile;
using resources::ReleaseSkinEngine;
using resources::SkinEngineFile;
using resources::SkinFile;

// The calls with the values the program's start-up hands them out of its
// context.
inline resources::Extracted ExtractEmbeddedFile(app::Context& ctx, const EmbeddedFile& file) {
  return resources::ExtractEmbeddedFile(ctx.files, ctx.program.runDirectory, file);
}
inline std::string UsedPath(app::Context& ctx, const EmbeddedFile& file) {
  return resources::UsedPath(ctx.files, ctx.program.runDirectory, file);
}
// The program's skin step (app::ApplySkin, which a call with the system's
// parameters reaches by itself): the engine bound, and one that cannot serve
// told to the user as start-up tells it.
inline bool ApplySkin(app::Context& ctx) { return app::ApplySkin(ctx, platform::system::RealSystemParameters()); }

using testing_doubles::Message;
using testing_doubles::RecordingInteraction;

// The resources touch no control: a surface that takes anything.
class NullSurface : public support::FakeSurface {
 public:
  NullSurface() : FakeSurface(Options{Accepts::Anything}) {}
};

using testing_doubles::NullProfile;
using testing_doubles::NullRegistry;

// The program's own file layer, behind a class that tests can extend.
class Win32Files : public platform::system::Files {
 public:
  platform::system::Entry Attributes(const std::string& path) override { return real().Attributes(path); }
  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    return real().SetAttributes(path, attributes);
  }
  std::string LongForm(const std::string& path) override { return real().LongForm(path); }
  bool IsLink(const std::string& path) override { return real().IsLink(path); }
  bool Exists(const std::string& path) override { return real().Exists(path); }
  platform::system::Sized FileSize(const std::string& path) override { return real().FileSize(path); }
  bool Move(const std::string& from, const std::string& to) override { return real().Move(from, to); }
  bool MoveReplace(const std::string& from, const std::string& to) override { return real().MoveReplace(from, to); }
  bool Flush(const std::string& path) override { return real().Flush(path); }
  bool Delete(const std::string& path) override { return real().Delete(path); }
  bool ReadBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume) override {
    return real().ReadBlocks(path, consume);
  }
  bool WriteAll(const std::string& path, std::string_view content) override { return real().WriteAll(path, content); }
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    return real().WriteNew(path, content);
  }

 private:
  static platform::system::Files& real() { return platform::system::RealFiles(); }
};

// Passes everything on and notes what was tested and written (a created
// file or a rewritten one alike) and what was moved into place.
class RecordingFiles : public Win32Files {
 public:
  std::vector<std::string> existsCalls;
  std::vector<std::string> writeCalls;
  std::vector<bool> writeResults;
  std::vector<std::string> moveTargets;

  bool Exists(const std::string& path) override {
    existsCalls.push_back(path);
    return Win32Files::Exists(path);
  }
  bool WriteAll(const std::string& path, std::string_view content) override {
    writeCalls.push_back(path);
    writeResults.push_back(Win32Files::WriteAll(path, content));
    return writeResults.back();
  }
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    writeCalls.push_back(path);
    const platform::system::NewFile result = Win32Files::WriteNew(path, content);
    writeResults.push_back(result == platform::system::NewFile::Written);
    return result;
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    moveTargets.push_back(to);
    return Win32Files::MoveReplace(from, to);
  }
};

// One Context out of the doubles; the files may be swapped per test.
struct TestContext {
  RecordingInteraction interaction;
  NullSurface surface;
  NullProfile profile;
  NullRegistry registry;
  Win32Files plainFiles;
  app::Context ctx;

  explicit TestContext(const std::string& runDirectory, platform::system::Files* files = nullptr)
      : ctx{surface, interaction, files ? *files : plainFiles,
            profile, registry,    app::Program{runDirectory, "Talvenor.exe"}} {}
};

inline bool IsDirectory(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

using support::RemoveTree;
using support::TempDir;

inline bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  return Win32Files().ReadBlocks(path, [&out](std::string_view block) {
    out.append(block.data(), block.size());
    return true;
  });
}

inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

inline bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  return Win32Files().WriteAll(path, bytes);
}

// %LOCALAPPDATA%\\Talvenor as the prefix lays it out, found without the
// program's own look-up: the known folder's path, as the shell answers it
// to another call than the one the program makes, joined here.
inline std::string ExpectedUserFolder() {
  wchar_t* local = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
    char bytes[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_UTF8, 0, local, -1, bytes, sizeof bytes, nullptr, nullptr);
    folder = std::string(bytes) + "\\Talvenor";
  }
  CoTaskMemFree(local);
  return folder;
}

// A build output named by its Unix path (compile definitions), as Wine's Z:.
inline std::string BuildFile(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// The folder of the running test executable, where the test DLLs are built.
inline std::string ExecutableDirectory() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir = path;
  return dir.substr(0, dir.find_last_of('\\'));
}

}  // namespace testing_resources
