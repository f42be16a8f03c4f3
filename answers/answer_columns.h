// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zarnix::answers {

// The header line of the answer record (ZARNIX.CSV), without its line end:
// the names of the columns the game writes, in the order it writes them.
inline constexpr std::string_view answerHeader = "time,player,game,operators,highest_number,a,op,b,"
                                                 "result,shown,response,correct,seconds,problem_id";

// The seconds column counts whole tenths: microseconds rounded to the
// nearest, none below 0.
inline std::int64_t tenthsOfMicros(std::int64_t micros) {
    constexpr std::int64_t microsPerTenth = 100'000;
    return (std::max<std::int64_t>(micros, 0) + microsPerTenth / 2) / microsPerTenth;
}

} // namespace zarnix::answers
