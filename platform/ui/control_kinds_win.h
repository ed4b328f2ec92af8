// What each kind of form control is in Windows: one row per form::Kind, so
// that a new kind is one enum value and one row. Only for platform/ui.
#pragma once

#include <windows.h>

#include "platform/ui/form_types.h"

namespace platform::ui {

struct ControlKind {
  // The window class; nullptr for a kind the form makes or one with no window.
  const wchar_t* windowClass = nullptr;
  bool madeByForm = false;  // by the form's makeBrowser
  DWORD style = 0;  // beside WS_CHILD, WS_VISIBLE and WS_DISABLED; added after a form's maker made it
  DWORD exStyle = 0;
  // The styles the row's flags add (an edit box's password, centring, lines).
  DWORD (*flagStyle)(unsigned flags) = nullptr;
  bool takesFocus = false;      // the first enabled one of a page gets the focus
  bool raisesClick = false;     // BN_CLICKED raises the clicked event
  bool transparent = false;     // the tab control draws its caption over its own background
  bool hasFont = false;         // takes the form's font with WM_SETFONT
  bool raisesFeedback = false;  // a label: the feedback message reaches the form's events
  // Runs once the control exists: what its creation cannot say by style.
  void (*afterCreate)(HWND control, const form::Control& row, const form::Window& form) = nullptr;

  bool HasWindow() const { return windowClass || madeByForm; }
};

const ControlKind& KindOf(form::Kind kind);

}  // namespace platform::ui
