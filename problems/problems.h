// Problem generation, presentation texts and the game-menu key step.
#pragma once

#include <string>

namespace zarnix {

struct Program;

void generateProblem(Program& p);
void handleGameMenuKey(Program& p);

} // namespace zarnix
