// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string_view>

#include "report/records.h"

namespace zarnix::report {

// Reads the game log (ZARNIX.DAT: its head, then an empty line, a player
// line and a date line a game), one piece of the file at a time. Every
// whole record goes to `take`; any other line that is neither empty nor a
// line of the head is counted in `skipped` under the file's name and its
// line number, and so are a game on a day outside `days`, a last line
// without its line end and a line longer than any of the log's.
class GameLogReader {
  public:
    GameLogReader(std::string_view fileName, SkippedLines& skipped, DayRange days = {});

    // A piece of the file whose first line is `firstLine`; unless it is the
    // `last`, a line or a record it cuts is left unread for the next piece.
    ReadProgress read(std::string_view piece, long firstLine, bool last,
                      const std::function<void(const GameRecord&)>& take);

  private:
    std::string_view fileName_;
    SkippedLines& skipped_;
    DayRange days_;
    bool started_ = false;      // past a byte order mark
    bool skippingLine_ = false; // the rest of an overlong line is still to pass
};

// The whole of a log at once.
void readGameLog(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                 const std::function<void(const GameRecord&)>& take);

} // namespace zarnix::report
