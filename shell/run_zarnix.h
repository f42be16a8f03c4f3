// The whole game program, for the two entry points (the window and zarnix-sim).
#pragma once

#include <string>

namespace zarnix {

class Kit;

// Start-up, title, main menu until the player quits. Returns the exit
// status (0 after shutdown, 1 after the kit error report).
int runZarnix(Kit& kit, const std::string& commandLine);

} // namespace zarnix
