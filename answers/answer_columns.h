#pragma once

#include <string_view>

namespace zarnix::answers {

// The header line of the answer record (ZARNIX.CSV), without its line end:
// the names of the columns the game writes, in the order it writes them.
inline constexpr std::string_view answerHeader = "time,player,game,operators,highest_number,a,op,b,"
                                                 "result,shown,response,correct,seconds,problem_id";

} // namespace zarnix::answers
