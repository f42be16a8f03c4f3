// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/answer_record.h"

#include <charconv>
#include <cstring>
#include <string>

#include "answers/csv_text.h"

namespace zarnix::report {

namespace {

// Turns the text of an answer record into Answer values, one CSV record at a time. A Cursor walks
// the piece while readRecord fills a reused Fields; isHeader picks out the lines that set the
// column places anew, and parseAnswer checks the other rows and gives a reason when one fails.
// AnswerRecordReader::read drives this loop and returns the place and line where the next piece
// must start, so a record cut by the end of a piece is read again whole. Between calls the column
// places and two flags carry the state.
constexpr std::size_t mostFields = 64;
// A sound record is a few hundred bytes; one that runs on past this holds a
// quote that is never closed, and is left out before the rest of the file
// is read into it.
constexpr std::size_t longestRecord = 64 * 1024;
constexpr int largestNumber = 1000000;
constexpr long longestTenths = 864000; // a day
constexpr std::size_t longestName = 64;

// The fields of one CSV record; quoted fields are unescaped into `kept`.
struct Fields {
    // Views into the piece being read, or into `kept` for a quoted field, so they hold only until
    // the next record is read. Slots from `count` on may still show an earlier record.
    std::array<std::string_view, mostFields> at;
    // Owns the text that views in `at` point to: the views of a copied Fields would still look
    // into the original.
    std::array<std::string, mostFields> kept;
    std::size_t count = 0;
    bool damaged = false; // a quote out of place, or an unclosed one

    // There is no bounds check, so a column place of `none` must be ruled out before it is used
    // here.
    std::string_view operator[](std::size_t k) const { return at[k]; }
};

struct Cursor {
    std::string_view text;
    std::size_t at = 0;
    long line = 1;
    std::size_t limit = 0; // where the record being read grows too long

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return text[at]; }
    // A limit at the end of the text is just the end of the piece; only a limit with text beyond
    // it means that the record is too long.
    bool atLimit() const { return at >= limit && limit < text.size(); }
};

// How a record ended: at its line end, at the end of the text (the last
// piece), cut by the end of a piece that is not the last, or too long.
enum class RecordEnd { line, text, cut, tooLong };

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// A \r\n counts once, at its \n, and a lone \r counts by itself: "a\r\nb\rc" gives 2.
long lineBreaksIn(std::string_view text) {
    long lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines;
}

// Counts on past the last slot without storing, so that the field count still tells when a record
// holds more than there is room for.
void keepField(Fields& fields, std::string_view value) {
    if (fields.count < mostFields) {
        fields.at[fields.count] = value;
    }
    ++fields.count;
}

// A quoted field from its opening quote to just past its closing one.
void readQuotedField(Cursor& c, Fields& fields) {
    std::string spare;
    // A field past the last slot must still be read to move the cursor over it. Its text goes to a
    // string that is thrown away, and keepField stores no view of that.
    std::string& value = fields.count < mostFields ? fields.kept[fields.count] : spare;
    value.clear();
    ++c.at;
    bool closed = false;
    while (c.at < c.limit) {
        // The search stops at the limit, so an unclosed quote is not followed through the whole
        // rest of a large piece.
        const void* found = std::memchr(c.text.data() + c.at, '"', c.limit - c.at);
        const std::size_t quote =
            found == nullptr
                ? c.limit
                : static_cast<std::size_t>(static_cast<const char*>(found) - c.text.data());
        const std::string_view chunk = c.text.substr(c.at, quote - c.at);
        value += chunk;
        c.line += lineBreaksIn(chunk);
        c.at = quote;
        if (quote == c.limit) {
            break;
        }
        // A doubled quote stands for one quote in the text: "a ""b""" reads as a "b". A quote that
        // is the last character of a piece counts as closing; if more is to come, the record is
        // then handed back as cut and read again with its next character in view.
        if (quote + 1 < c.text.size() && c.text[quote + 1] == '"') {
            value += '"';
            c.at += 2;
            continue;
        }
        ++c.at;
        closed = true;
        break;
    }
    // After the closing quote only a comma, a line break or the end may follow: "ab"c is damaged.
    if (!closed || (!c.atEnd() && c.peek() != ',' && !isLineBreak(c.peek()))) {
        fields.damaged = true;
    }
    keepField(fields, value);
}

void readPlainField(Cursor& c, Fields& fields) {
    const std::size_t start = c.at;
    const char* const text = c.text.data();
    std::size_t at = start;
    for (; at < c.limit; ++at) {
        const char ch = text[at];
        if (ch == ',' || isLineBreak(ch)) {
            break;
        }
        // A quote inside an unquoted field marks the record but does not stop it, so the cursor
        // still gets to the end of the line.
        if (ch == '"') {
            fields.damaged = true;
        }
    }
    c.at = at;
    keepField(fields, c.text.substr(start, at - start));
}

// One record from the cursor on, the cursor left past its line end.
RecordEnd readRecord(Cursor& c, Fields& fields, bool last) {
    fields.count = 0;
    fields.damaged = false;
    c.limit = std::min(c.text.size(), c.at + longestRecord);
    for (;;) {
        if (!c.atEnd() && c.peek() == '"') {
            readQuotedField(c, fields);
        } else {
            readPlainField(c, fields);
        }
        // Must come before the look at the next character: a field stopped by the limit may stand
        // in the middle of its text, where no comma or line end is due.
        if (c.atLimit()) {
            return RecordEnd::tooLong;
        }
        if (c.atEnd()) {
            return last ? RecordEnd::text : RecordEnd::cut;
        }
        if (c.peek() == ',') {
            ++c.at;
            continue;
        }
        // Reached at a line break, or at stray text behind a closing quote, when the record is
        // already marked as damaged.
        const LineEnd end = findLineEnd(c.text, c.at, last);
        if (end.next == std::string_view::npos) {
            return RecordEnd::cut;
        }
        c.at = end.next;
        ++c.line;
        return RecordEnd::line;
    }
}

// The whole text must be the number. `value` may be changed even when the answer is false: "12x"
// leaves 12 in it.
bool parseNumber(std::string_view text, int& value) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= -largestNumber &&
           value <= largestNumber;
}

// Rounds to tenths by the second decimal alone: "3.46" becomes 34, then 35, while "3.449" stays
// 34, and "9.95" carries over to 100. Both "5." and ".5" are refused. The six digits allowed
// before the point keep the sum small enough for an int.
bool parseSeconds(std::string_view text, int& tenths) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (whole.empty() || whole.size() > 6 ||
        (point != std::string_view::npos && fraction.empty())) {
        return false;
    }
    long value = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    for (char c : fraction) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    value = value * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
    if (fraction.size() > 1 && fraction[1] >= '5') {
        ++value;
    }
    tenths = static_cast<int>(value);
    return value <= longestTenths;
}

// 2026-12-21T14:03:07+01:00 (or Z for UTC): the local day and time.
bool parseTime(std::string_view text, Moment& time) {
    // The length test comes first because the fixed positions read below rely on it.
    if (text.size() != 25 && text.size() != 20) {
        return false;
    }
    const auto day = parseIsoDate(text.substr(0, 10));
    const auto hour = parseDigits(text.substr(11, 2), 2);
    const auto minute = parseDigits(text.substr(14, 2), 2);
    const auto second = parseDigits(text.substr(17, 2), 2);
    // Second 60 is let through for a leap second, so a Moment can hold 86400 seconds, one more
    // than the last ordinary second of a day.
    if (!day || text[10] != 'T' || text[13] != ':' || text[16] != ':' || !hour || !minute ||
        !second || *hour > 23 || *minute > 59 || *second > 60) {
        return false;
    }
    // The offset is checked for its form only and then dropped, since the time kept is the local
    // one: 14:03:07+01:00 gives second 50587 of its day.
    if (text.size() == 20
            ? text[19] != 'Z'
            : (text[19] != '+' && text[19] != '-') || text[22] != ':' ||
                  !parseDigits(text.substr(20, 2), 2) || !parseDigits(text.substr(23, 2), 2)) {
        return false;
    }
    time = {*day, *hour * 3600 + *minute * 60 + *second};
    return true;
}

// The index of the name is taken as the value of the enum, so gameNames must stand in the order of
// Game. The match is exact, capitals included.
bool parseGame(std::string_view text, Game& game) {
    for (std::size_t i = 0; i < gameCount; ++i) {
        if (gameNames[i] == text) {
            game = static_cast<Game>(i);
            return true;
        }
    }
    return false;
}

bool holdsTrue(const Answer& answer) {
    const long a = answer.a;
    const long b = answer.b;
    const long result = answer.result;
    switch (answer.operation) {
    case Operation::add:
        return a + b == result;
    case Operation::subtract:
        return a - b == result;
    case Operation::multiply:
        return a * b == result;
    case Operation::divide:
        // Multiplying back refuses a division with a remainder: 7 / 2 = 3 fails because 2 * 3 is
        // 6.
        return b != 0 && b * result == a;
    }
    return false;
}

bool isResponse(std::string_view text) {
    int number = 0;
    return text == "T" || text == "F" || parseNumber(text, number);
}

// The answer in the fields, or the reason why they hold none.
std::string_view parseAnswer(const Fields& f, const ColumnPlaces& places, const DayRange& days,
                             Answer& answer) {
    const auto at = [&](Column column) { return f[places[column]]; };
    if (!parseTime(at(Column::time), answer.time)) {
        return "the time is not like 2026-12-21T14:03:07+01:00";
    }
    if (const std::string_view reason = days.reasonAgainst(answer.time.day); !reason.empty()) {
        return reason;
    }
    answer.player = answers::unguardedText(at(Column::player));
    // The length is counted in bytes, so a name with accented letters reaches the limit with fewer
    // characters.
    if (answer.player.empty() || answer.player.size() > longestName ||
        !isCleanText(answer.player)) {
        return "no readable player name";
    }
    if (!parseGame(at(Column::game), answer.game)) {
        return "the game is none of Climber, Pede, Vaders";
    }
    if (at(Column::operators).size() > 4 ||
        !parseOperationSet(at(Column::operators), answer.operators)) {
        return "the operators are not a set of + - x /";
    }
    if (!parseNumber(at(Column::highestNumber), answer.highestNumber) || answer.highestNumber < 2 ||
        answer.highestNumber > 12) {
        return "the highest number is not 2 to 12";
    }
    const std::string_view op = at(Column::op);
    if (op.size() != 1 || !operationOfSign(op[0], answer.operation)) {
        return "the operation is none of + - x /";
    }
    if (!parseNumber(at(Column::a), answer.a) || !parseNumber(at(Column::b), answer.b) ||
        !parseNumber(at(Column::result), answer.result) || !holdsTrue(answer)) {
        return "the equation is not a true one";
    }
    answer.shown = answers::unguardedText(at(Column::shown));
    answer.response = at(Column::response);
    if (!isCleanText(answer.shown, true) || !isResponse(answer.response)) {
        return "the response is neither a number nor T or F";
    }
    const std::string_view correct = at(Column::correct);
    if (correct != "0" && correct != "1") {
        return "correct is neither 1 nor 0";
    }
    answer.correct = correct == "1";
    if (!parseSeconds(at(Column::seconds), answer.tenths)) {
        return "the seconds are not a number like 3.5";
    }
    // A header without the column gives `none`, the largest size there is, so this one comparison
    // covers both a missing column and a row that leaves the field off. The id is then empty.
    const std::size_t idAt = places[Column::problemId];
    answer.problemId = idAt < f.count ? f[idAt] : std::string_view();
    if (answer.problemId.size() > longestName || !isCleanText(answer.problemId)) {
        return "the problem id is not readable";
    }
    return {};
}

// A header names the columns: it holds at least the time and the player.
bool isHeader(const Fields& fields) {
    if (!fields[0].empty() && fields[0][0] >= '0' && fields[0][0] <= '9') {
        return false; // a row's time, the common case
    }
    bool time = false;
    bool player = false;
    // The names may stand in any order and among others, but must match exactly. The count is
    // capped because it can run past the slots.
    for (std::size_t i = 0; i < std::min(fields.count, mostFields); ++i) {
        time = time || fields[i] == columnNames[0];
        player = player || fields[i] == columnNames[1];
    }
    return time && player;
}

std::vector<std::string_view> namesOf(const Fields& fields) {
    return {fields.at.begin(),
            fields.at.begin() + static_cast<long>(std::min(fields.count, mostFields))};
}

// Splits at each comma and knows no quotes, which is enough for the plain header constant it is
// used on. An empty text gives one empty name.
std::vector<std::string_view> namesOf(std::string_view header) {
    std::vector<std::string_view> names;
    for (std::size_t at = 0;;) {
        const std::size_t comma = header.find(',', at);
        names.push_back(header.substr(at, comma - at));
        if (comma == std::string_view::npos) {
            return names;
        }
        at = comma + 1;
    }
}

bool isBlank(const Fields& fields) {
    return fields.count == 1 && fields.at[0].empty();
}

// The cursor past the line that starts at `start`, numbered `line`; false
// when that line goes on past a piece that is not the `last`.
bool passLine(Cursor& c, std::size_t start, long line, bool last) {
    // The line number is set before the end of the line is known, so callers that get false return
    // their own number for the line instead.
    c.at = start;
    c.line = line + 1;
    return passLineEnd(c.text, c.at, last);
}

} // namespace

ColumnPlaces placesOf(const std::vector<std::string_view>& header) {
    // The game adds its new columns to the rows of an older file without
    // writing its header again: the start of its own header stands for all of it.
    const std::vector<std::string_view> own = namesOf(answerHeader);
    // Only a shorter header that matches name for name from the start counts as older; one with a
    // name changed or moved is taken as it stands.
    const bool older =
        header.size() < own.size() && std::equal(header.begin(), header.end(), own.begin());
    const std::vector<std::string_view>& names = older ? own : header;
    ColumnPlaces places;
    places.fields = names.size();
    for (std::size_t k = 0; k < columnKinds; ++k) {
        places.at[k] = ColumnPlaces::none;
        for (std::size_t i = 0; i < std::min(names.size(), mostFields); ++i) {
            if (names[i] == columnNames[k]) {
                places.at[k] = i;
                // The first of two equal names wins.
                break;
            }
        }
        if (!isRequired(static_cast<Column>(k))) {
            continue;
        }
        if (places.at[k] == ColumnPlaces::none) {
            // Points at the constant name, not into the header, so the places stay good after the
            // piece and its fields are gone.
            places.missing = places.missing.empty() ? columnNames[k] : places.missing;
        } else {
            // With the columns in the order of columnNames, seconds is at 12, so a row needs 13
            // fields and may have 14.
            places.fewestFields = std::max(places.fewestFields, places.at[k] + 1);
        }
    }
    return places;
}

// The file name is kept as a view and the skipped lines as a reference: both must outlive the
// reader.
AnswerRecordReader::AnswerRecordReader(std::string_view fileName, SkippedLines& skipped,
                                       DayRange days)
    : fileName_(fileName), skipped_(skipped), days_(days),
      places_(placesOf(namesOf(answerHeader))) {}

ReadProgress AnswerRecordReader::read(std::string_view piece, long firstLine, bool last,
                                      const std::function<void(const Answer&)>& take) {
    Cursor c{piece, 0, firstLine};
    if (!started_) {
        // A first piece too short to tell whether it starts with a byte order mark, an empty one
        // included, is handed back unread.
        if (!last && piece.size() < byteOrderMark.size() && byteOrderMark.starts_with(piece)) {
            return {0, firstLine};
        }
        c.at = piece.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
        started_ = true;
    }
    if (skippingLine_) {
        // The line being passed has not ended yet, so it keeps its number from piece to piece
        // until its end is found.
        skippingLine_ = !passLine(c, c.at, firstLine, last);
        if (skippingLine_) {
            return {c.at, firstLine};
        }
    }
    Fields fields;
    Answer answer;
    std::string reason;
    while (!c.atEnd()) {
        const std::size_t start = c.at;
        const long line = c.line;
        const RecordEnd end = readRecord(c, fields, last);
        if (end == RecordEnd::cut) {
            // Nothing is reported or taken for a cut record. The caller must come back with text
            // from its start, with more behind it.
            return {start, line};
        }
        if (end == RecordEnd::tooLong) {
            skipped_.add(fileName_, line,
                         "a record longer than 64 KiB: a quote that is never closed?");
            // Only the first line of the overlong record is passed, so the lines its quote had
            // swallowed are read as records of their own. If that line does not end in this piece,
            // the flag makes the next call go on passing it.
            skippingLine_ = !passLine(c, start, line, last);
            if (skippingLine_) {
                return {c.at, line};
            }
            continue;
        }
        if (isBlank(fields)) {
            continue;
        }
        if (isHeader(fields)) {
            // The new places are taken even when a column is missing: the rows that follow are
            // then refused one by one until another header comes.
            places_ = placesOf(namesOf(fields));
            if (!places_.missing.empty()) {
                skipped_.add(fileName_, line,
                             "a header without the column " + std::string(places_.missing) +
                                 ": the rows after it are left out");
            }
            continue;
        }
        reason.clear();
        // The order matters: damaged fields say nothing reliable about columns, and parseAnswer
        // looks up its columns unchecked, so it must come last. A final row without a line end may
        // be half written and is refused even if it looks whole.
        if (fields.damaged) {
            reason = "a quote out of place";
        } else if (end == RecordEnd::text) {
            reason = noLineEndReason;
        } else if (!places_.missing.empty()) {
            reason = "its header has no column " + std::string(places_.missing);
        } else if (fields.count < places_.fewestFields || fields.count > places_.fields) {
            reason = "not the fields its header names";
        } else {
            reason = parseAnswer(fields, places_, days_, answer);
        }
        if (reason.empty()) {
            // The same Answer is filled again for the next row, so `take` must copy what it wants
            // to keep.
            take(answer);
            continue;
        }
        skipped_.add(fileName_, line, reason);
        if (c.line > line + 1) {
            passLine(c, start, line, true);
        }
    }
    return {c.at, c.line};
}

void readAnswerRecord(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                      const std::function<void(const Answer&)>& take) {
    AnswerRecordReader(fileName, skipped).read(text, 1, true, take);
}

} // namespace zarnix::report
