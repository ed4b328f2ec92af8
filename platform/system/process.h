// The process itself: module path, current directory, command line, OLE,
// and the fatal start-up message.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The executable's full path, whatever its length, in the system code page;
// nothing when the path has a character the code page cannot hold exactly
// (system_text.h).
std::optional<std::string> ModuleFileName();

// SetCurrentDirectoryW. A bare drive ("D:") means its root: alone it would
// name the drive's remembered directory.
bool ChangeCurrentDirectory(const std::string& path);

// GetFullPathNameW: the full path of `path` from the current directory, or
// nothing when the call fails or the result is no valid UTF-16. For the
// start of a relative path only ("." the current directory, "\\" its drive's
// root, "X:" the current directory of drive X): Windows also strips a
// trailing dot or blank from a last name, which would lose a locked path.
std::optional<std::string> FullPathName(const std::string& path);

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
  bool Initialized() const { return initialized_; }

 private:
  bool initialized_;
};

// The error message box of a failed start: no owner, the error icon,
// MB_TASKMODAL.
void ShowFatalError(const std::string& message, const std::string& title);

}  // namespace platform
