// The clock of the answer record: when each problem on the screen appeared.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

namespace zarnix {

// Times on the answer clock: the kit's clock less the time spent in the
// screens the hot keys open (pause, help, explanation, boss screen...).
struct AnswerClock {
    std::int64_t heldMicros = 0;     // spent in hot-key screens so far
    std::int64_t problemShownAt = 0; // Climber, Pede: the problem on the screen
    // Vaders: the problems of each column, oldest (bottom) first.
    std::array<std::deque<std::int64_t>, 4> columnShownAt;
};

} // namespace zarnix
