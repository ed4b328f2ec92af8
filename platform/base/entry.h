// The program's own entry, which the program implements: the Windows entry
// point (entry_win.cpp) calls it and returns its result as the exit code.
#pragma once

namespace platform::base {

int ProgramMain();

}  // namespace platform::base
