// The robots that praise right answers and nag idle players, and the pause.
#pragma once

namespace zarnix {

struct Program;

// After a right answer: now and then a robot comes out to praise the player.
void robotReward(Program& p);

} // namespace zarnix
