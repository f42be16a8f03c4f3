// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "answers/answer_columns.h"
#include "report/records.h"

namespace zarnix::report {

using answers::answerHeader;

// The columns of the answer record the report reads, each found by its
// name in the header: all but the problem id must be there.
enum class Column {
    time,
    player,
    game,
    operators,
    highestNumber,
    a,
    op,
    b,
    result,
    shown,
    response,
    correct,
    seconds,
    problemId,
};
inline constexpr std::size_t columnKinds = 14;
inline constexpr std::array<std::string_view, columnKinds> columnNames = {
    "time", "player", "game",  "operators", "highest_number", "a",       "op",
    "b",    "result", "shown", "response",  "correct",        "seconds", "problem_id"};
inline constexpr bool isRequired(Column column) {
    return column != Column::problemId;
}

// Where a header puts each column the report reads.
struct ColumnPlaces {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::array<std::size_t, columnKinds> at{};
    std::size_t fields = 0;       // the names of the header
    std::size_t fewestFields = 0; // a row may leave off columns that need not be there
    std::string_view missing;     // the first column it needs that the header lacks

    std::size_t operator[](Column column) const { return at[static_cast<std::size_t>(column)]; }
};
// The places of a header's names; a name the report does not read is passed
// over. A row holds as many fields as the header, or leaves off those after
// the last column the report needs. A header that is the start of the
// game's own stands for the game's: the game adds columns at the end of
// its rows and writes no new header into an older file.
ColumnPlaces placesOf(const std::vector<std::string_view>& header);

// Reads the answer record (RFC 4180 CSV, UTF-8), one piece of the file at a
// time. Every row that holds a whole, sound answer goes to `take`. A header
// line, wherever it stands, says where the columns of the rows after it are
// (before any header they stand as this build writes them); every other
// record is counted in `skipped` under the file's name and the line it
// starts on. After a damaged record reading goes on at the line after the
// one it started on, so that a stray quote costs one line.
class AnswerRecordReader {
  public:
    AnswerRecordReader(std::string_view fileName, SkippedLines& skipped, DayRange days = {});

    // A piece of the file whose first line is `firstLine`; unless it is the
    // `last`, a record it cuts is left unread for the next piece.
    ReadProgress read(std::string_view piece, long firstLine, bool last,
                      const std::function<void(const Answer&)>& take);

  private:
    std::string_view fileName_;
    SkippedLines& skipped_;
    DayRange days_;
    ColumnPlaces places_;
    bool started_ = false;      // past a byte order mark
    bool skippingLine_ = false; // the rest of an overlong line is still to pass
};

// The whole of a record at once.
void readAnswerRecord(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                      const std::function<void(const Answer&)>& take);

} // namespace zarnix::report
