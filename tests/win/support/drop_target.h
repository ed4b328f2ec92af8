// The drop target OLE holds for a window, reached the way OLE's own drag
// loop reaches it: RegisterDragDrop keeps the target's pointer in the
// window's "OleDropTargetInterface" property (Windows and Wine alike), so a
// test can call the very object the program registered, with no way in of
// the program's own for it.
#pragma once

#include <windows.h>
#include <ole2.h>

namespace support {

// The target registered on `window`, with a reference of the caller's; null
// when none is.
inline IDropTarget* RegisteredDropTarget(HWND window) {
  IDropTarget* target = static_cast<IDropTarget*>(GetPropW(window, L"OleDropTargetInterface"));
  if (target) target->AddRef();
  return target;
}

}  // namespace support
