// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "report/calendar.h"

namespace zarnix::report {

enum class Game { climber, pede, vaders };
inline constexpr std::size_t gameCount = 3;
// As the answer record names them.
inline constexpr std::array<std::string_view, gameCount> gameNames = {"Climber", "Pede", "Vaders"};

enum class Operation { add, subtract, multiply, divide };
inline constexpr std::size_t operationCount = 4;
// As the game writes them: + - x /
inline constexpr std::array<char, operationCount> operationSigns = {'+', '-', 'x', '/'};
// A set of operations, one bit an operation in the order above.
using OperationSet = unsigned;

inline std::size_t indexOf(Game game) {
    return static_cast<std::size_t>(game);
}
inline std::size_t indexOf(Operation operation) {
    return static_cast<std::size_t>(operation);
}

// One answer of the answer record (ZARNIX.CSV). The texts point into the
// record being read and last only while the reader's callback runs.
struct Answer {
    Moment time;
    std::string_view player;
    Game game = Game::climber;
    OperationSet operators = 0;
    int highestNumber = 12;
    int a = 0;
    Operation operation = Operation::add;
    int b = 0;
    int result = 0;
    std::string_view shown;
    std::string_view response;
    bool correct = false;
    int tenths = 0;             // seconds to answer, in tenths
    std::string_view problemId; // the same for every try at one problem; empty: not recorded
};

// One finished game of the game log (ZARNIX.DAT).
struct GameRecord {
    Moment time;
    std::string_view player;
    Game game = Game::climber;
    long long score = 0;
    OperationSet operators = 0;
    int highestNumber = 12;
};

// Where a line was left out of the report, and why.
struct SkippedLine {
    std::string file;
    long line = 0;
    std::string reason;
};

// How far a reader got through a piece of a file: the bytes it used, and
// the number of the line that starts right after them. What it left is the
// start of a record the piece cut, for the next piece to complete.
struct ReadProgress {
    std::size_t used = 0;
    long nextLine = 1;
};

// The days a record can be of: from 1990, when no classroom computer had
// the game yet, up to the day the report is made. A record outside is the
// mark of a clock set wrong.
struct DayRange {
    DayNumber first = dayNumber({1990, 1, 1});
    DayNumber last = std::numeric_limits<DayNumber>::max();

    // Why a record of the day is left out; empty when it is not.
    std::string_view reasonAgainst(DayNumber day) const;
};

// The reasons a reader gives for what any line of either file may lack.
inline constexpr std::string_view noLineEndReason =
    "the last line has no line end: it may have been cut off while it was written";

// A byte order mark, which some editors put at the start of a file.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Where the line that starts at `at` ends, CR LF, LF or a lone CR, and
// where the next one starts: npos for both when the text ends first, or
// when a CR ends a piece that is not the `last` and the LF may follow.
struct LineEnd {
    std::size_t end = std::string_view::npos;
    std::size_t next = std::string_view::npos;
};
LineEnd findLineEnd(std::string_view text, std::size_t at, bool last);
// Moves `at` past the end of the line it is in and says true; or, when a
// piece that is not the `last` ends first, to what the piece can give up
// (all of it but a CR that an LF may follow) and says false.
bool passLineEnd(std::string_view text, std::size_t& at, bool last);

// Every line left out is counted; the first few are kept to be listed.
struct SkippedLines {
    static constexpr std::size_t listed = 200;
    long count = 0;
    std::vector<SkippedLine> first;

    void add(std::string_view file, long line, std::string_view reason);
};

// The operation of a sign (+ - x /), if it is one.
bool operationOfSign(char sign, Operation& operation);
// "+-x/", "x", "++++": the set; nothing but signs, at least one.
bool parseOperationSet(std::string_view text, OperationSet& set);
// The signs of a set in the order + - x /.
std::string operationSetText(OperationSet set);
// Right-trimmed of spaces.
std::string_view trimRight(std::string_view text);
// Whole valid UTF-8 without control characters (but for tabs and line
// breaks where `lineBreaks` allows them).
bool isCleanText(std::string_view text, bool lineBreaks = false);

} // namespace zarnix::report
