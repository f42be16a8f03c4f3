#pragma once

#include <functional>
#include <string_view>

#include "answers/answer_columns.h"
#include "report/records.h"

namespace zarnix::report {

using answers::answerHeader;

// Reads the answer record (RFC 4180 CSV, UTF-8): every row that holds a
// whole, sound answer goes to `take`; the header is passed over wherever it
// stands, and every other record is counted in `skipped` under `fileName`
// and the line it starts on. After a damaged record reading goes on at the
// line after the one it started on, so that a stray quote costs one line.
void readAnswerRecord(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                      const std::function<void(const Answer&)>& take);
// The same for one piece of the file, whose first line is `firstLine`;
// unless the piece is the `last`, a record it cuts is left unread.
ReadProgress readAnswerRecord(std::string_view piece, long firstLine, bool last,
                              std::string_view fileName, SkippedLines& skipped,
                              const std::function<void(const Answer&)>& take);

} // namespace zarnix::report
