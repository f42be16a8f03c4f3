// SPDX-License-Identifier: GPL-3.0-or-later
// Screens shared by the three games: the welcome and the start and end of a
// game.
#pragma once

#include "core/catalogue.h"
#include "core/game.h"

namespace zarnix {

struct Program;

void showWelcome(Program& p);

// A game's entry: currentGame set, then its welcome screen.
void enterGame(Program& p, Game game);
// What a key poll of a game's final screen found.
enum class FinalKey { wait, space, quit };

// One key poll of a game's final screen: the hot keys (without the play-time
// marker), then P prints the certificate of the game just played.
FinalKey pollFinalScreenKey(Program& p);

// After a game's final screen: the player list when players take turns.
void passTurnIfTakingTurns(Program& p);

} // namespace zarnix
