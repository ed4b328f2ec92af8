// A window's handle without the Windows headers. With STRICT (mingw-w64's and
// the SDK's default) an HWND is a pointer to the struct declared here, so
// headers that pass windows around stay free of <windows.h> and the compiler
// still tells a window from any other pointer.
#pragma once

struct HWND__;  // NOLINT(bugprone-reserved-identifier): the name is the Windows headers' own

namespace platform::base {

using WindowHandle = HWND__*;

}  // namespace platform::base
