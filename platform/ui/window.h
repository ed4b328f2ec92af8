// The window toolkit: builds a top-level window with a tab control and its
// controls from a form, raises the form's events and implements the control
// surface over the real controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/window_handle.h"
#include "platform/base/window_messages.h"
#include "platform/ui/form_types.h"
#include "platform/ui/ui.h"

namespace platform::ui {

struct WindowEvents {
  // Runs once the window and its first tab's controls exist, before the
  // window is shown; false ends the loading (the window is destroyed,
  // nothing is shown).
  std::function<bool()> created;
  // A button or check box was clicked (a check box is already toggled).
  std::function<void(const char* control)> clicked;
  // A label received the feedback message (SendLabelFeedback) with its two
  // parameters.
  std::function<void(const char* control, intptr_t, intptr_t)> feedback;
  // The main window became active (true) or inactive (false), before its own
  // handling of the change.
  std::function<void(bool active)> activated;
  // A hotkey registered for the main window was pressed.
  std::function<void(int id)> hotkey;
  // The main window is being destroyed, whoever closed it. The toolkit ends
  // no message loop: whether the program ends is its owner's decision.
  std::function<void()> closed = nullptr;
  // A tab's controls have just been made: the first time the tab was shown
  // or one of its controls was asked for. Tab 0's are made with the window.
  std::function<void(int tab)> pageMade = nullptr;
  // A tab was shown whose controls could not all be made (out of resources,
  // a hook refusing one): none of them stands, and the next showing of the
  // tab tries again.
  std::function<void(int tab)> pageFailed = nullptr;
};

// Sends a label the feedback message and returns once its feedback event has
// run.
void SendLabelFeedback(base::WindowHandle label, intptr_t first, intptr_t second);

class FormWindow final : public ui::Surface {
 public:
  FormWindow(const form::Window& form, WindowEvents events);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Creates the window and the first tab's controls, raises `created` (or,
  // when given, this load's own created handler), and on success shows the
  // window. False when the window could not be created or the created
  // handler refused. The other tabs' controls are made when first needed
  // (WindowEvents::pageMade).
  [[nodiscard]] bool Load(bool show = true, const std::function<bool()>& created = nullptr);

  // Makes the tab's controls now, hidden unless it is the current tab;
  // nothing when they are made already.
  void MakePage(int tab);
  // Whether the tab's controls have been made yet.
  bool PageMade(int tab) const;

  // Control surface.
  std::string Text(ui::Name control) override;
  void SetText(ui::Name control, const std::string& value) override;
  bool Checked(ui::Name control) override;
  void SetChecked(ui::Name control, bool checked) override;
  int CurrentTab() override;
  void SetCurrentTab(int index) override;
  void SetAlwaysOnTop(bool on) override;
  void SetFocus(ui::Name control) override;
  bool TabMade(int index) override;
  base::WindowHandle WindowHandle(ui::Name control) override;
  void Close() override;

  // Destroys the window at once, without a close request: for an owner that
  // ends before its message loop could carry one (the main window's own
  // destructor), so that the window's handlers never outlive what they use.
  void Destroy();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Ends the thread's message loop: RunMessageLoop returns `code`.
void QuitMessageLoop(int code);

// Runs the thread's message loop until WM_QUIT; returns its exit code. Keys
// go through IsDialogMessage for `dialog` so that Tab moves the focus; before
// that, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp within `dialog`
// select the next or previous tab of its tab control.
int RunMessageLoop(base::WindowHandle dialog);

}  // namespace platform::ui
