// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up pieces that tests reach on their own: the command line and the
// desktop folder.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/kit.h"

namespace zarnix {

struct Config;
struct Program;

// The /\ directory of a command line as typed ("" when there is none or it
// holds a blank), ending with one backslash.
std::string dataDirFromCommandLine(std::string_view commandLine);
// Sets dataDir, the file paths and the option switches from a command line.
void applyCommandLine(Config& config, std::string_view commandLine);
// --desktop, the switch of the desktop entry: the score file, the log and
// the capture go to the user's data folder, made on first use.
void useDesktopFolder(Program& p, std::string_view commandLine);

// The main menu loop; never returns.
[[noreturn]] void runMainMenu(Program& p);

} // namespace zarnix
