// SPDX-License-Identifier: GPL-3.0-or-later
// The robots that praise right answers and nag idle players, and the pause.
#pragma once

#include <string>
#include <string_view>

namespace zarnix {

struct Program;

// After a right answer: now and then a robot comes out to praise the player
// (never on the first four right answers since the last one, surely on the
// eleventh).
void robotReward(Program& p);

// One idle pass of a waiting loop: counts it, and after about ten seconds
// of them nags the player. True when the nag has been shown.
bool countIdlePoll(Program& p);

// The passes of a waiting loop that only waits for a key, one wait: the
// pauses of a hundredth up to the first in which a key comes, or up to the
// nag, each counted; `site` for the wait's status.
void waitIdlyForKey(Program& p, int site);

// What the robot with the speech balloon says.
enum class RobotMode {
    praise,     // a right answer
    nag,        // an idle player
    greetKlonk, // the two robot friends among the player names
    greetWobblix,
};

void messageRobot(Program& p, RobotMode mode);

// The tall robot rising with its banner, and the car driving over its word.
void showTallRobot(Program& p);
void showCarRobot(Program& p);

// The pause box jumps from place to place until the space bar.
void pauseGame(Program& p);

// The player's name centred in the 16 characters of a balloon line.
std::string centredName(std::string_view name);

} // namespace zarnix
