// SPDX-License-Identifier: GPL-3.0-or-later
// The problem settings and the current problem.
#pragma once

#include <string>

namespace zarnix {

struct ProblemState {
    int highestNumber = 12; // 2..12
    int problemType = 1;    // 1..7
    std::string operatorSet;
    int menuSpeed = 1;
    int firstOperand = 0;
    int secondOperand = 0;
    std::string operatorChar; // "+", "-", "x" or "/"
    int correctAnswer = 0;
    int shownResult = 0; // Pede's true-or-false result
    // The problem the player is aiming at, when it is not the one above:
    // Vaders hands over the record of the problem above the shooter before
    // each play-time hot-key call, empty under a blank column.
    std::string aimedRecord;
};

} // namespace zarnix
