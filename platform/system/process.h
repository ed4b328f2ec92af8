// The process itself: module path, current directory, command line, OLE,
// and the fatal start-up message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::system {

// Why the executable's path could not be had.
enum class ModulePathProblem {
  None,
  Unavailable,  // the system gave no path, or one longer than any Windows path
  Inexact,      // the program's text cannot hold it exactly (system_text.h)
};

// Fills the buffer of the given size as GetModuleFileNameW does: the count of
// units written, the size itself when the path was cut, 0 on failure.
using ModuleNameCall = std::function<uint32_t(wchar_t* buffer, uint32_t size)>;

// The executable's full path, whatever its length; nothing, with the reason
// in `why` when given, when there is none to have.
[[nodiscard]] std::optional<std::string> ModuleFileName(ModulePathProblem* why = nullptr);
// The same through `call` in place of GetModuleFileNameW.
[[nodiscard]] std::optional<std::string> ModuleFileNameBy(const ModuleNameCall& call, ModulePathProblem* why);

// SetCurrentDirectoryW. A bare drive ("D:") means its root: alone it would
// name the drive's remembered directory.
[[nodiscard]] bool ChangeCurrentDirectory(const std::string& path);

// GetFullPathNameW: the full path of `path` from the current directory, or
// nothing when the call fails or the result is no valid UTF-16. For the
// start of a relative path only ("." the current directory, "\\" its drive's
// root, "X:" the current directory of drive X): Windows also strips a
// trailing dot or blank from a last name, which would lose a locked path.
[[nodiscard]] std::optional<std::string> FullPathName(const std::string& path);

// GetCommandLineW: the line exactly as the program was started with it.
std::wstring WideCommandLine();

// OLE on the calling thread for the owner's lifetime: OleInitialize on
// construction, OleUninitialize on destruction only if that succeeded.
class OleSession {
 public:
  OleSession();
  ~OleSession();
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

 private:
  bool initialized_;
};

}  // namespace platform::system
