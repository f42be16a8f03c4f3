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
// After a game's final screen: the player list when players take turns.
void passTurnIfTakingTurns(Program& p);

} // namespace zarnix
