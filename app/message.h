// A message box as the program shows it: its text, title and icon, defined
// together once and shown by name.
#pragma once

#include <string>

#include "platform/ui/ui.h"

namespace app {

struct Message {
  const char* text;
  const char* title;
  platform::ui::Icon icon;
};

inline void ShowMessage(platform::ui::Interaction& seam, const Message& message) {
  seam.ShowMessage(message.text, message.title, message.icon);
}

// The message's text followed by `more`: a reason, or one line per file.
inline void ShowMessage(platform::ui::Interaction& seam, const Message& message, const std::string& more) {
  seam.ShowMessage(message.text + more, message.title, message.icon);
}

}  // namespace app
