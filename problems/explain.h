// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of the current problem (the X key in a game), its four
// animated lessons, and the level menu that sets highestNumber.
#pragma once

#include <array>
#include <string_view>

namespace zarnix {

struct Program;

void explainProblem(Program& p);
void drawBand(Program& p, int row);
void explainBlankColumn(Program& p);

// The lesson of operatorChar: one of the four below.
void explainOperation(Program& p);
void explainAddition(Program& p);
void explainSubtraction(Program& p);
void explainMultiplication(Program& p);
void explainDivision(Program& p);

void showLevelMenu(Program& p);

// The largest addition, subtraction, multiplication and division that a
// highestNumber of n allows, each 14 characters with "=" in column 10.
const std::array<std::string_view, 4>& limitEquations(int n);

} // namespace zarnix
