// The steps of a Zarnixpede game, one procedure each, shared by the game's
// own files and open to tests that set up a position and run a single step.
#pragma once

#include <string_view>

#include "games/pede/pede_state.h"
#include "platform/kit.h"

namespace zarnix {

struct Program;

// What a step of play ended with.
enum class PedeOutcome {
    going,   // the snake moves on
    crashed, // the reason is on the message line
    quit,    // the player confirmed quitting
};

enum class PedeBlock { trueBlock, falseBlock };

// The playfield and the message area under it.
constexpr int fieldLeft = 10;
constexpr int fieldTop = 30;
constexpr int fieldRight = 309;
constexpr int fieldBottom = 169;
constexpr int cellSize = 5;
constexpr int fieldColumns = 60;
constexpr int fieldRows = 28;
constexpr int lastCellX = fieldRight - cellSize + 1; // top-left of the last column
constexpr int lastCellY = fieldBottom - cellSize + 1;
constexpr int messageTop = 176; // text rows 23 and 24
constexpr int messageBottom = 191;
constexpr int equationRow = 23;
constexpr int messageRow = 24;

constexpr int pedeGameNumber = 2; // currentGame while Zarnixpede plays

inline PixelPoint pixelOf(PedeCell cell) {
    return {cell.x * cellSize, cell.y * cellSize};
}

// Menu and a whole game.
bool runPedeMenu(Program& p);         // false when the player quit
PedeOutcome playPedeGame(Program& p); // from the start to the final screen
void startPedeGame(Program& p);       // the field cleared, the five-cell snake
void showPedeEquation(Program& p);    // a new equation with its blocks
PixelPoint placeBlock(Program& p, const ImageStore& image); // on a colour-0 pixel

// Play.
PedeOutcome pedeTick(Program& p);
PedeOutcome reachBlock(Program& p, PedeBlock block);
void bonusSpiral(Program& p);

// The end of a game.
PedeOutcome pedeCrash(Program& p); // flash, count and record
PedeOutcome showPedeFinalScreen(Program& p);

// Drawing.
void putSegment(Program& p, PedeCell cell);
void eraseCell(Program& p, PixelPoint at);
void clearField(Program& p);
void clearMessageArea(Program& p);

} // namespace zarnix
