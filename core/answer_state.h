// SPDX-License-Identifier: GPL-3.0-or-later
// The answer record's state: the problems put to the child, each as the game
// drew it, and the clock that times the answers.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

namespace zarnix {

// A problem as a game put it to the child: the true equation, the form the
// game showed, the settings in force when it was drawn, an id of its own
// (the same for every try at it) and when it could first be answered.
struct PosedProblem {
    std::string id;
    int a = 0;
    std::string op; // "+", "-", "x" or "/"
    int b = 0;
    int result = 0;
    std::string shown; // "6 x 3 = ?", "7 + 5 = 14", "8+_=12"
    std::string operators;
    int highestNumber = 0;
    std::int64_t since = 0; // answer clock
};

// Times on the answer clock are the kit's clock less the time spent in the
// screens the hot keys open (pause, help, explanation, boss screen...).
struct AnswerState {
    std::int64_t heldMicros = 0; // spent in hot-key screens so far
    PosedProblem current;        // Climber, Pede: the problem on the screen
    // Vaders: the problems of each column, bottom (the one that can be shot)
    // first.
    std::array<std::deque<PosedProblem>, 4> columns;
    std::string idPrefix; // random, drawn with the run's first problem
    std::uint64_t problemsPosed = 0;
};

} // namespace zarnix
