// The invaders game's state that other screens read: the shooter's column
// and the four columns of queued problems.
#pragma once

#include <array>
#include <string>

namespace zarnix {

struct VadersState {
    int shooterColumn = 1; // 1..4
    // Each column's problems, oldest (bottom) first, four bytes a problem:
    // the missing number B, the first operand A, the operator, the answer.
    std::array<std::string, 4> columnQueue;
};

} // namespace zarnix
