// SPDX-License-Identifier: GPL-3.0-or-later
// The invaders game's state: the shooter's column and the four columns of
// queued problems.
#pragma once

#include <array>
#include <string>

namespace zarnix {

// The four columns of the field, in text rows: a column's depth is the row of
// its bottom problem, new problems enter at row 5.
namespace invading {
constexpr int emptyDepth = 4;
constexpr int fullDepth = 20; // 16 problems: the game is over
constexpr int recordSize = 4; // bytes of a problem record
constexpr int shooterY = 161; // the top row of the shooter's pictures
} // namespace invading

struct VadersState {
    int shooterColumn = 1; // 1..4
    int shooterX = 19;     // x of the shooter pictures
    // Each column's problems, oldest (bottom) first, four bytes a problem:
    // the missing number B, the first operand A, the operator, the answer.
    std::array<std::string, 4> columnQueue;

    // Index c - 1 for column c.
    std::array<int, 4> columnX{19, 91, 163, 235}; // shooter x under each column
    // 4 + the problems in the column: the text row of its bottom problem.
    std::array<int, 4> columnDepth{invading::emptyDepth, invading::emptyDepth, invading::emptyDepth,
                                   invading::emptyDepth};

    int vadersLevel = 1; // 1..5: problems a wave and the score's speed factor
    int rightCount = 0;
    int wrongCount = 0;
    int frame = 1;         // idle shooter picture drawn next, 1..3
    double waveTime = 0.0; // seconds since midnight when the last wave dropped
};

} // namespace zarnix
