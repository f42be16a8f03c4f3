// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a Zarnixpede game, one procedure each, shared by the game's
// own files and open to tests that set up a position and run a single step.
#pragma once

#include <string_view>

#include "core/pede_state.h"
#include "platform/kit.h"

namespace zarnix {

struct Program;

// What a step of play ended with.
enum class PedeOutcome {
    going,   // the snake moves on
    crashed, // the reason is on the message line
    filled,  // no room left for the next blocks: the snake's greatest feat
    quit,    // the player confirmed quitting
};

enum class PedeBlock { trueBlock, falseBlock };

inline PixelPoint pixelOf(PedeCell cell) {
    return {cell.x * pedeField::cellSize, cell.y * pedeField::cellSize};
}

// Menu and a whole game.
bool runPedeMenu(Program& p);         // false when the player quit
PedeOutcome playPedeGame(Program& p); // from the start to the final screen
void startPedeGame(Program& p);       // the field cleared, the five-cell snake
// A new equation with its blocks; false, with nothing drawn, when the
// snake fills so much of the field that the T and the F find no room.
bool showPedeEquation(Program& p);
PixelPoint placeBlock(Program& p, const ImageStore& image); // on a colour-0 pixel
int freeFieldCells(Kit& kit);                               // cells placeBlock may take

// Play. A tick first waits pedeTickHundredths of the game's speed 1..9:
// 17 hundredths of a second at speed 1 down to 1 at speed 9.
constexpr int pedeTickHundredths(int speed) {
    return 19 - 2 * speed;
}
PedeOutcome pedeTick(Program& p);
PedeOutcome reachBlock(Program& p, PedeBlock block);
void bonusSpiral(Program& p);

// The end of a game.
PedeOutcome pedeCrash(Program& p);       // flash, count and record
PedeOutcome pedeFilledField(Program& p); // a fanfare, count and record
PedeOutcome showPedeFinalScreen(Program& p);

// Drawing.
void putSegment(Program& p, PedeCell cell);
void eraseCell(Kit& kit, PixelPoint at);
void clearField(Kit& kit);
void clearMessageArea(Kit& kit);

} // namespace zarnix
