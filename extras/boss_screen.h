// SPDX-License-Identifier: GPL-3.0-or-later
// The boss screen: a text-mode spreadsheet that hides the game.
#pragma once

namespace zarnix {

struct Program;

// Returns with the game screen as it was; Q ends the program at once.
void bossScreen(Program& p);

} // namespace zarnix
