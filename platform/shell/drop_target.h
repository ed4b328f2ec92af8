// The main window's OLE drop target: accepts file lists (CF_HDROP) only and
// hands the dropped paths over as one text, or refuses the drop when a path
// is no valid UTF-16 (a lone surrogate, which a file name may hold).
#pragma once

#include <functional>
#include <string>

#include "platform/base/window_handle.h"

namespace platform::shell {

using GotFile = std::function<void(const std::string& text)>;
using Refused = std::function<void()>;

// RegisterDragDrop on the window with our own IDropTarget, revoked when the
// window is destroyed. False when it was registered before (on any window)
// or the registration failed.
[[nodiscard]] bool RegisterFileDropTarget(base::WindowHandle window, GotFile gotFile, Refused refused = nullptr);

// Revokes the registration before the window goes.
void RevokeFileDropTarget();

}  // namespace platform::shell
