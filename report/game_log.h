#pragma once

#include <functional>
#include <string_view>

#include "report/records.h"

namespace zarnix::report {

// Reads the game log (ZARNIX.DAT: its head, then an empty line, a player
// line and a date line a game). Every whole record goes to `take`; any
// other line that is neither empty nor a line of the head is counted in
// `skipped` under `fileName` and its line number.
void readGameLog(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                 const std::function<void(const GameRecord&)>& take);
// The same for one piece of the file, whose first line is `firstLine`;
// unless the piece is the `last`, a line or a record it cuts is left unread.
// A game on a day outside `days`, and a last line without its line end,
// are left out too.
ReadProgress readGameLog(std::string_view piece, long firstLine, bool last,
                         std::string_view fileName, SkippedLines& skipped,
                         const std::function<void(const GameRecord&)>& take,
                         const DayRange& days = {});

} // namespace zarnix::report
