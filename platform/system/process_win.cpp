#include "platform/system/process.h"

#include <windows.h>
#include <ole2.h>

#include "platform/base/system_calls_win.h"
#include "platform/text/path_root.h"
#include "platform/text/system_text.h"

namespace platform::system {

std::optional<std::string> ModuleFileNameBy(const ModuleNameCall& call, ModulePathProblem* why) {
  ModulePathProblem problem = ModulePathProblem::Unavailable;
  std::optional<std::string> path;
  // A full buffer may be a cut path: grow until the path and its zero fit.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const uint32_t n = call(&buffer[0], static_cast<uint32_t>(buffer.size()));
    if (n == 0) break;  // an empty run directory would be the current one
    if (n < buffer.size()) {
      buffer.resize(n);
      path = text::FromWide(buffer);
      problem = path ? ModulePathProblem::None : ModulePathProblem::Inexact;
      break;
    }
    if (buffer.size() >= 0x10000) break;  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
  if (why) *why = problem;
  return path;
}

std::optional<std::string> ModuleFileName(ModulePathProblem* why) {
  return ModuleFileNameBy(
      [](wchar_t* buffer, uint32_t size) { return static_cast<uint32_t>(GetModuleFileNameW(nullptr, buffer, size)); },
      why);
}

bool ChangeCurrentDirectory(const std::string& path) {
  return SetCurrentDirectoryW(text::ToWide(text::AsDriveRoot(path)).c_str()) != FALSE;
}

std::optional<std::string> FullPathName(const std::string& path) {
  const std::wstring wide = text::ToWide(path);
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    // Too small: the size needed, its zero included.
    const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), &buffer[0], nullptr);
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) {
      buffer.resize(n);
      return text::FromWide(buffer);
    }
    buffer.resize(n);
  }
}

std::wstring WideCommandLine() {
  const wchar_t* line = GetCommandLineW();
  return line ? std::wstring(line) : std::wstring();
}

OleSession::OleSession() : initialized_(SUCCEEDED(base::late::OleInitialize(nullptr))) {}

OleSession::~OleSession() {
  if (initialized_) base::late::OleUninitialize();
}

}  // namespace platform::system
