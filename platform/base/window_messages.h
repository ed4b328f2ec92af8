// The program's own window messages, all in one place so that no two share a
// number. WM_APP (0x8000) and above belong to the program. No Windows headers.
#pragma once

namespace platform {

// Makes a label raise its feedback event (SendLabelFeedback); wParam and
// lParam are the event's two parameters.
constexpr unsigned kLabelFeedbackMessage = 0x8075;

// Posted by the browser box to itself: the WebBrowser control is created once
// the message loop runs, after the main window is on screen.
constexpr unsigned kCreateBrowserControlMessage = 0x8000 + 0x42;

// Gives the browser box its address: lParam points to a std::string.
constexpr unsigned kSetAddressMessage = 0x8000 + 0x43;

}  // namespace platform
