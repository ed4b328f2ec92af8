// The program's own window messages, all in one place so that no two share a
// number. WM_APP (0x8000) and above belong to the program. No Windows headers.
#pragma once

namespace platform::base {

// Makes a label raise its feedback event (SendLabelFeedback); wParam and
// lParam are the event's two parameters.
constexpr unsigned kLabelFeedbackMessage = 0x8075;

// WM_APP + 0x40 to + 0x4F are left to the parts above platform/, for their
// own window classes' messages.

}  // namespace platform::base
