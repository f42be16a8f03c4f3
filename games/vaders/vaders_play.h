// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a Zarnixvaders game, one procedure each, shared by the game's
// own files and open to tests that set up a field and run a single step.
#pragma once

#include <string>
#include <string_view>

namespace zarnix {

struct Program;
struct VadersState;

// What a step of play ended with.
enum class VadersOutcome {
    Going,
    GameOver, // a column holds 16 problems
    Quit,     // the player confirmed quitting
};

// Entry, menu and the field.
bool runVadersMenu(Program& p);           // false when the player quit
VadersOutcome playVadersGame(Program& p); // from the set-up to the menu again
void setUpVadersField(Program& p);

// Levels, waves and the main loop.
VadersOutcome startVadersLevel(Program& p); // ends with a wave
VadersOutcome dropWave(Program& p);
VadersOutcome dropProblem(Program& p);
VadersOutcome vadersPass(Program& p); // one pass of the main loop

// The columns, numbered 1..4.
int problemTextColumn(int column);
int shotTextColumn(int column);
int& depthOf(VadersState& v, int column);
std::string& queueOf(VadersState& v, int column);
int missingNumberOf(const VadersState& v, int column); // 0 for an empty column
int firedNumber(std::string_view key);                 // 1..12, 0 for no shot
std::string fireKeyFor(int number);

// Shots and scoring.
void fireNumber(Program& p, int n);
void drawVadersStatus(Program& p);

// Game over and the final box.
int fullColumn(const VadersState& v);
VadersOutcome showVadersGameOver(Program& p);

} // namespace zarnix
