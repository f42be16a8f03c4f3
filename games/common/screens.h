// Screens shared by the three games: the welcome and the start and end of a
// game.
#pragma once

#include <string_view>

#include "core/catalogue.h"

namespace zarnix {

struct Program;

void showWelcome(Program& p);

// A game's entry: currentGame and gameName set, then its welcome screen.
void enterGame(Program& p, int game, std::string_view name);
// After a game's final screen: the player list when players take turns.
void passTurnIfTakingTurns(Program& p);

} // namespace zarnix
