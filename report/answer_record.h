#pragma once

#include <functional>
#include <string_view>

#include "report/records.h"

namespace zarnix::report {

// The header line of the answer record.
inline constexpr std::string_view answerHeader =
    "time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,seconds";

// Reads the answer record (RFC 4180 CSV, UTF-8): every row that holds a
// whole, sound answer goes to `take`; the header is passed over wherever it
// stands, and every other record is counted in `skipped` under `fileName`
// and the line it starts on. After a damaged record reading goes on at the
// line after the one it started on, so that a stray quote costs one line.
void readAnswerRecord(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                      const std::function<void(const Answer&)>& take);

} // namespace zarnix::report
