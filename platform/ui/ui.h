// The two faces of the user interface that operations see, as small
// interfaces: the control surface of the main window (read and write boxes
// by control name) and the interactive seam (everything that waits for a
// person). The main window implements the first; the real seam is in
// interaction_win.cpp; tests substitute recorders for either.
#pragma once

#include <string>

#include "platform/base/window_handle.h"

namespace platform::ui {

// Control names are the program's text (UTF-8), exactly as the form gives them.
using Name = const char*;

class Surface {
 public:
  virtual ~Surface() = default;

  // An edit box's text; replaces the whole text.
  virtual std::string Text(Name control) = 0;
  virtual void SetText(Name control, const std::string& value) = 0;

  // A check box's state. Setting it runs no clicked handler.
  virtual bool Checked(Name control) = 0;
  virtual void SetChecked(Name control, bool checked) = 0;

  // The tab control's current tab. Setting clamps to the form's tabs (0 to
  // form::Window::tabCount - 1), shows that tab's page and raises no tab
  // event.
  virtual int CurrentTab() = 0;
  virtual void SetCurrentTab(int index) = 0;

  // The main window's always-on-top state (HWND_TOPMOST / HWND_NOTOPMOST).
  virtual void SetAlwaysOnTop(bool on) = 0;

  // Keyboard focus to a control; nullptr gives it to the main window itself.
  virtual void SetFocus(Name control) = 0;

  // Whether every control of the tab stands: false before its controls are
  // first made, and after a showing that could not make them all.
  virtual bool TabMade(int index) = 0;

  // Native window handle of the main window (nullptr) or of a control.
  virtual base::WindowHandle WindowHandle(Name control) = 0;

  // Posts a close request to the main window and returns at once.
  virtual void Close() = 0;
};

enum class Icon { Information, Warning, Error };

class Interaction {
 public:
  virtual ~Interaction() = default;

  // MessageBoxW: no owner, OK only, the icon, MB_TASKMODAL; answer ignored.
  virtual void ShowMessage(const std::string& message, const std::string& title, Icon icon) = 0;

  // The folder browser: the chosen folder's path, or the empty text. A path
  // that the program's text cannot hold exactly (a lone surrogate) is
  // refused with the seam's refusal notice and gives the empty text too.
  virtual std::string ChooseFolder(const std::string& title) = 0;

  // ShellExecuteW "open" on a folder; the result is not looked at.
  virtual void OpenFolder(const std::string& path) = 0;

  // Blocks the thread (Sleep).
  virtual void Pause(unsigned milliseconds) = 0;
};

// A message box's text and title.
struct Notice {
  std::string message;
  std::string title;
};

// The seam used by the real program; it shows `refusedPath` (warning icon)
// when the folder chosen in the browser has a path the program's text
// cannot hold exactly.
Interaction& RealInteraction(const Notice& refusedPath);

// The error message box of a failed start, before or without the main
// window: no owner, the error icon, MB_TASKMODAL.
void ShowFatalError(const std::string& message, const std::string& title);

}  // namespace platform::ui
