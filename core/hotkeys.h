// SPDX-License-Identifier: GPL-3.0-or-later
// The hot-key handler and the pop-up screens any screen may open; all are
// written in shell/, above every screen that calls them.
#pragma once

namespace zarnix {

struct Program;

void handleHotKey(Program& p);
void showHelp(Program& p);
void showDefinition(Program& p);
void confirmQuit(Program& p);
void showOrderingInformation(Program& p);
void captureScreen(Program& p);
[[noreturn]] void showClosingCredits(Program& p);
[[noreturn]] void shutdown(Program& p);

} // namespace zarnix
