// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/game_log.h"

#include <array>
#include <charconv>
#include <string>

#include "platform/version.h"

namespace zarnix::report {

namespace {

// Columns of the player line: "Player = " name(18) "Score =" score(18)
// "  Game = " game(15).
constexpr std::size_t nameAt = 9;
// Each column is the sum of the widths before it: 9 + 18 = 27, then 7 for the label gives 34, 18
// for the score 52 and 9 for the next label 61. A change to one width moves every column after it.
constexpr std::size_t scoreLabelAt = 27;
constexpr std::size_t scoreAt = 34;
constexpr std::size_t gameLabelAt = 52;
constexpr std::size_t gameAt = 61;
constexpr std::size_t gameWidth = 15;

// Columns of the date line: "  Date = " MM-DD-YYYY "   Time = " HH:MM AM
// "  Problem Types = " set "  HighNum =" number.
constexpr std::size_t dateAt = 9;
// Counted the same way: 9 + 10 for the date, + 10 for the label, + 8 for the time, + 18 for the
// next label gives 55. Only what follows column 55 varies in length.
constexpr std::size_t timeLabelAt = 19;
constexpr std::size_t timeAt = 29;
constexpr std::size_t typesLabelAt = 37;
constexpr std::size_t typesAt = 55;

constexpr std::string_view playerLabel = "Player = ";
constexpr std::string_view dateLabel = "  Date = ";
constexpr std::string_view highNumberLabel = "  HighNum =";

// In the order of the enum Game, because parsePlayerLine casts the index found here straight to a
// Game.
constexpr std::array<std::string_view, gameCount> logGameNames = {"ZARNIX CLIMBER", "ZARNIXPEDE",
                                                                  "ZARNIXVADERS"};

// Matches whole lines wherever they stand in the log, not just at its top. A head that names
// another version than houseVersion does not match and ends up among the skipped lines.
bool isHeadLine(std::string_view line) {
    static const std::array<std::string, 5> head = {
        "Zarnix Version " + std::string(zarnix::houseVersion) + " Database File",
        std::string(32, '-'),
        "Use the DOS \"DEL\" command to delete this file, then run the program",
        "with the \"/D\" command line parameter to create a new database file.",
        std::string(67, '-')};
    for (const auto& text : head) {
        if (line == text) {
            return true;
        }
    }
    return false;
}

// A number that may be padded with spaces on both sides. from_chars takes no leading spaces, so
// they go first, and it must use up the rest: "  120 " gives 120, while "12 3" and a number too
// big for long long fail.
bool parseWhole(std::string_view text, long long& value) {
    text = trimRight(text);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parsePlayerLine(std::string_view line, GameRecord& record) {
    // The length is tested first, since the substr calls after it rely on it: a whole line has 62
    // to 76 bytes, at least one of them for the game.
    if (line.size() <= gameAt || line.size() > gameAt + gameWidth ||
        line.substr(0, nameAt) != playerLabel ||
        line.substr(scoreLabelAt, scoreAt - scoreLabelAt) != "Score =" ||
        line.substr(gameLabelAt, gameAt - gameLabelAt) != "  Game = ") {
        return false;
    }
    // A view into the line, not a copy, so the name lasts only as long as the piece being read.
    record.player = trimRight(line.substr(nameAt, scoreLabelAt - nameAt));
    if (record.player.empty() || !isCleanText(record.player) ||
        !parseWhole(line.substr(scoreAt, gameLabelAt - scoreAt), record.score)) {
        return false;
    }
    const std::string_view game = trimRight(line.substr(gameAt));
    for (std::size_t i = 0; i < gameCount; ++i) {
        if (logGameNames[i] == game) {
            record.game = static_cast<Game>(i);
            return true;
        }
    }
    return false;
}

// " 9:05 AM" and "12:30 PM" as seconds since midnight.
bool parseTwelveHourTime(std::string_view text, int& second) {
    // An hour below ten has a space in place of its first digit: " 9" is parsed as the one digit
    // "9", "12" as two. The caller has to pass all 8 characters.
    const std::string_view hourText = text.substr(0, 2);
    const auto hour = parseDigits(hourText.front() == ' ' ? hourText.substr(1) : hourText,
                                  hourText.front() == ' ' ? 1 : 2);
    const auto minute = parseDigits(text.substr(3, 2), 2);
    const std::string_view half = text.substr(5, 3);
    if (!hour || !minute || text[2] != ':' || *hour > 12 || *minute > 59 ||
        (half != " AM" && half != " PM")) {
        return false;
    }
    // The remainder turns hour 12 into 0 before the afternoon is added: 12:30 AM is 1800 seconds,
    // 12:30 PM is 45000.
    const int h24 = (*hour % 12) + (half == " PM" ? 12 : 0);
    second = h24 * 3600 + *minute * 60;
    return true;
}

bool parseDateLine(std::string_view line, GameRecord& record) {
    // The signs vary in number, so this label has no fixed column and is searched for from the
    // end: with "+-" at column 55 it stands at 57. At 55 itself the set is empty, which
    // parseOperationSet refuses.
    const std::size_t highAt = line.rfind(highNumberLabel);
    if (line.size() < typesAt || highAt == std::string_view::npos || highAt < typesAt ||
        line.substr(0, dateAt) != dateLabel || line.substr(timeLabelAt, 10) != "   Time = " ||
        line.substr(typesLabelAt, typesAt - typesLabelAt) != "  Problem Types = ") {
        return false;
    }
    const std::string_view date = line.substr(dateAt, 10);
    const auto month = parseDigits(date.substr(0, 2), 2);
    const auto day = parseDigits(date.substr(3, 2), 2);
    const auto year = parseDigits(date.substr(6, 4), 4);
    if (!month || !day || !year || date[2] != '-' || date[5] != '-' ||
        !isValidDate({*year, *month, *day})) {
        return false;
    }
    int second = 0;
    long long highest = 0;
    if (!parseTwelveHourTime(line.substr(timeAt, 8), second) ||
        !parseOperationSet(line.substr(typesAt, highAt - typesAt), record.operators) ||
        !parseWhole(line.substr(highAt + highNumberLabel.size()), highest) || highest < 2 ||
        highest > 12) {
        return false;
    }
    record.time = {dayNumber({*year, *month, *day}), second};
    record.highestNumber = static_cast<int>(highest);
    return true;
}

// No line of the log is near this long; one that is, is none of its lines.
constexpr std::size_t longestLine = 64 * 1024;

// The lines of a piece of the log; the last line of a piece that is not
// the last one is whole only with its line end.
struct Lines {
    std::string_view text;
    bool last = true;
    // Number of the line just read; it starts one below the piece's first line because next()
    // counts up before it returns.
    long number = 0;
    std::size_t at = 0;
    // Lets read() hand back a line it has already taken.
    std::size_t lineStart = 0;
    bool unended = false;  // the line just read is the file's last, without its line end
    bool overlong = false; // the line just read is longer than longestLine, and cut there

    // Takes the next line without its line end and moves `at` behind it. A line that a piece cuts
    // short gives false with `at` unmoved, so its bytes can be offered again.
    bool next(std::string_view& line) {
        if (at >= text.size()) {
            return false;
        }
        const std::string_view window = text.substr(0, std::min(text.size(), at + longestLine));
        const LineEnd end = findLineEnd(window, at, last || window.size() < text.size());
        // No line end within 64 KiB although the text goes on. The search stops at the window, so
        // a huge line is not scanned to its end here.
        overlong = end.next == std::string_view::npos && window.size() < text.size();
        if (end.next == std::string_view::npos && !last && !overlong) {
            return false;
        }
        lineStart = at;
        unended = end.next == std::string_view::npos && !overlong;
        line =
            text.substr(at, end.next == std::string_view::npos ? window.size() - at : end.end - at);
        at = end.next == std::string_view::npos ? window.size() : end.next;
        ++number;
        return true;
    }

    // Past the end of the line `at` is inside; false when the piece ends first.
    bool passRestOfLine() { return passLineEnd(text, at, last); }
};

} // namespace

// One piece that is both first and last. With the default DayRange, days before 1990 are still
// left out, but there is no upper limit.
void readGameLog(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                 const std::function<void(const GameRecord&)>& take) {
    GameLogReader(fileName, skipped).read(text, 1, true, take);
}

// Keeps a view of the name and a reference to `skipped`, so both must outlive the reader.
GameLogReader::GameLogReader(std::string_view fileName, SkippedLines& skipped, DayRange days)
    : fileName_(fileName), skipped_(skipped), days_(days) {}

// Pairs each player line with the date line after it. The caller must start the next piece at the
// first byte not used and pass the returned line number with it; started_ and skippingLine_ carry
// the rest of the state from piece to piece.
ReadProgress GameLogReader::read(std::string_view piece, long firstLine, bool last,
                                 const std::function<void(const GameRecord&)>& take) {
    Lines lines{piece, last, firstLine - 1};
    if (!started_) {
        // Fewer than three bytes that could still become a byte order mark: nothing is used until
        // more arrive.
        if (!last && piece.size() < byteOrderMark.size() && byteOrderMark.starts_with(piece)) {
            return {0, 1};
        }
        lines.at = piece.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
        started_ = true;
    }
    // The overlong line was counted when it was found, so its remaining bytes pass without a new
    // entry and without raising the line number.
    if (skippingLine_) {
        skippingLine_ = !lines.passRestOfLine();
        if (skippingLine_) {
            return {lines.at, firstLine};
        }
    }
    const std::string_view fileName = fileName_;
    SkippedLines& skipped = skipped_;
    // Reused for every game. The two parsers together set all six fields before `take` sees it, so
    // nothing of an earlier game remains.
    GameRecord record;
    std::string_view line;
    bool reread = false; // the line after a lone player line is looked at again
    while (reread || lines.next(line)) {
        reread = false;
        if (lines.overlong) {
            skipped.add(fileName, lines.number, "a line longer than 64 KiB");
            skippingLine_ = !lines.passRestOfLine();
            if (skippingLine_) {
                return {lines.at, lines.number + 1};
            }
            continue;
        }
        // Comes before the test for a missing line end, so a head line that closes the file
        // without one is not reported.
        if (line.empty() || isHeadLine(line)) {
            continue;
        }
        if (lines.unended) {
            skipped.add(fileName, lines.number, noLineEndReason);
            break;
        }
        if (!line.starts_with(playerLabel)) {
            skipped.add(fileName, lines.number,
                        line.starts_with(dateLabel) ? "a date line without its player line"
                                                    : "not a line of the game log");
            continue;
        }
        // Saved now, because reading the date line overwrites both.
        const long playerLine = lines.number;
        const std::size_t playerStart = lines.lineStart;
        if (!parsePlayerLine(line, record)) {
            skipped.add(fileName, playerLine, "a damaged player line");
            continue;
        }
        if (!lines.next(line)) {
            if (!last) {
                // The date line is not whole yet, so the player line is given back too and the
                // next piece starts with the complete pair.
                return {playerStart, playerLine};
            }
            skipped.add(fileName, playerLine, "a player line without its date line");
            break;
        }
        if (lines.overlong || !line.starts_with(dateLabel)) {
            skipped.add(fileName, playerLine, "a player line without its date line");
            // The line in hand may be the next game's player line, so the loop judges it afresh
            // instead of reading on and losing that game as well.
            reread = true;
            continue;
        }
        if (lines.unended) {
            skipped.add(fileName, lines.number, noLineEndReason);
            break;
        }
        if (!parseDateLine(line, record)) {
            skipped.add(fileName, lines.number, "a damaged date line");
            continue;
        }
        // The day is known only once the date line has been parsed, so this test comes last.
        if (const std::string_view reason = days_.reasonAgainst(record.time.day); !reason.empty()) {
            skipped.add(fileName, lines.number, reason);
            continue;
        }
        take(record);
    }
    return {lines.at, lines.number + 1};
}

} // namespace zarnix::report
