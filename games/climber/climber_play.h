// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a Climber game, one procedure each, shared by the game's own
// files and open to tests that set up a position and run a single step.
#pragma once

#include <string>

#include "core/keys.h"

namespace zarnix {

struct Program;
struct ClimberState;

// What a step of play ended with.
enum class ClimberOutcome {
    Going,    // play goes on in the walking tick
    Solved,   // the right number was knocked
    LifeLost, // the reason is on the message line; the bursts are still to come
    LivesGone,
    Quit, // the player confirmed quitting
};

// Entry and menu.
void startClimberGame(Program& p);
bool runClimberMenu(Program& p);            // false when the player quit
ClimberOutcome playClimberGame(Program& p); // from the first problem to the menu again

// Problem set-up and level advance.
void placeClimberAtStart(ClimberState& c); // x 60 on the bottom floor, walking right
ClimberOutcome setUpClimberProblem(Program& p);
void advanceClimberLevel(Program& p);
void drawScoreLine(Program& p);

// Play of one problem and its moves.
ClimberOutcome playClimberProblem(Program& p);
ClimberOutcome climberWalkingTick(Program& p);
ClimberOutcome climberJump(Program& p);
ClimberOutcome climberFall(Program& p);
ClimberOutcome updateBalls(Program& p);
ClimberOutcome headContact(Program& p, int leftColour, int rightColour);
void celebrateAnswer(Program& p);

// Lives and game over.
ClimberOutcome loseClimberLife(Program& p); // LivesGone when the last one went
void returnToStart(Program& p);
bool offerExtraLife(Program& p); // true when the match score gave one
ClimberOutcome showClimberGameOver(Program& p);

// Drawing of the moving images (XOR: a second put erases).
void putClimber(Program& p);
void putBall(Program& p, int k);
int ballRow(int k);

} // namespace zarnix
