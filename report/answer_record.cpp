#include "report/answer_record.h"

#include <array>
#include <charconv>
#include <string>

namespace zarnix::report {

namespace {

constexpr std::size_t columnCount = 13; // read; a newer game adds problem_id
constexpr int largestNumber = 1000000;
constexpr long longestTenths = 864000; // a day

// The fields of one CSV record; quoted fields are unescaped into `kept`.
struct Fields {
    std::array<std::string_view, columnCount> at;
    std::array<std::string, columnCount> kept;
    std::size_t count = 0;
    bool damaged = false; // a quote out of place, or an unclosed one
};

struct Cursor {
    std::string_view text;
    std::size_t at = 0;
    long line = 1;

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return text[at]; }
};

bool atRecordEnd(const Cursor& c) {
    return c.atEnd() || c.peek() == '\n' ||
           (c.peek() == '\r' && c.at + 1 < c.text.size() && c.text[c.at + 1] == '\n');
}

// Past the line end; false at the end of the text.
bool skipRecordEnd(Cursor& c) {
    if (!c.atEnd() && c.peek() == '\r') {
        ++c.at;
    }
    if (!c.atEnd() && c.peek() == '\n') {
        ++c.at;
        ++c.line;
        return true;
    }
    return false;
}

void keepField(Fields& fields, std::string_view value) {
    if (fields.count < columnCount) {
        fields.at[fields.count] = value;
    }
    ++fields.count;
}

// A quoted field from its opening quote to just past its closing one.
void readQuotedField(Cursor& c, Fields& fields) {
    std::string spare;
    std::string& value = fields.count < columnCount ? fields.kept[fields.count] : spare;
    value.clear();
    ++c.at;
    for (;;) {
        if (c.atEnd()) {
            fields.damaged = true;
            break;
        }
        const char ch = c.text[c.at++];
        if (ch == '"') {
            if (!c.atEnd() && c.peek() == '"') {
                value += '"';
                ++c.at;
                continue;
            }
            break;
        }
        if (ch == '\n') {
            ++c.line;
        }
        value += ch;
    }
    if (!atRecordEnd(c) && c.peek() != ',') {
        fields.damaged = true;
    }
    if (fields.count < columnCount) {
        fields.at[fields.count] = value;
    }
    ++fields.count;
}

void readPlainField(Cursor& c, Fields& fields) {
    const std::size_t start = c.at;
    const char* const text = c.text.data();
    std::size_t at = start;
    for (; at < c.text.size(); ++at) {
        const char ch = text[at];
        if (ch == ',' || ch == '\n' ||
            (ch == '\r' && at + 1 < c.text.size() && text[at + 1] == '\n')) {
            break;
        }
        if (ch == '"') {
            fields.damaged = true;
        }
    }
    c.at = at;
    keepField(fields, c.text.substr(start, at - start));
}

// One record from the cursor on, the cursor left past its line end;
// false when the end of the text ended it.
bool readRecord(Cursor& c, Fields& fields) {
    fields.count = 0;
    fields.damaged = false;
    for (;;) {
        if (!c.atEnd() && c.peek() == '"') {
            readQuotedField(c, fields);
        } else {
            readPlainField(c, fields);
        }
        if (atRecordEnd(c)) {
            return skipRecordEnd(c);
        }
        ++c.at; // the comma
    }
}

bool parseNumber(std::string_view text, int& value) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= -largestNumber &&
           value <= largestNumber;
}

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
    if (text.size() != 25 && text.size() != 20) {
        return false;
    }
    const auto day = parseIsoDate(text.substr(0, 10));
    const auto hour = parseDigits(text.substr(11, 2), 2);
    const auto minute = parseDigits(text.substr(14, 2), 2);
    const auto second = parseDigits(text.substr(17, 2), 2);
    if (!day || text[10] != 'T' || text[13] != ':' || text[16] != ':' || !hour || !minute ||
        !second || *hour > 23 || *minute > 59 || *second > 60) {
        return false;
    }
    if (text.size() == 20
            ? text[19] != 'Z'
            : (text[19] != '+' && text[19] != '-') || text[22] != ':' ||
                  !parseDigits(text.substr(20, 2), 2) || !parseDigits(text.substr(23, 2), 2)) {
        return false;
    }
    time = {*day, *hour * 3600 + *minute * 60 + *second};
    return true;
}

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
        return b != 0 && b * result == a;
    }
    return false;
}

bool isResponse(std::string_view text) {
    int number = 0;
    return text == "T" || text == "F" || parseNumber(text, number);
}

// The answer in the fields, or the reason why they hold none.
std::string_view parseAnswer(const Fields& f, Answer& answer) {
    const auto& at = f.at;
    if (!parseTime(at[0], answer.time)) {
        return "the time is not like 2026-12-21T14:03:07+01:00";
    }
    answer.player = at[1];
    if (answer.player.empty() || answer.player.size() > 64 || !isCleanText(answer.player)) {
        return "no readable player name";
    }
    if (!parseGame(at[2], answer.game)) {
        return "the game is none of Climber, Pede, Vaders";
    }
    if (at[3].size() > 4 || !parseOperationSet(at[3], answer.operators)) {
        return "the operators are not a set of + - x /";
    }
    if (!parseNumber(at[4], answer.highestNumber) || answer.highestNumber < 2 ||
        answer.highestNumber > 12) {
        return "the highest number is not 2 to 12";
    }
    if (at[6].size() != 1 || !operationOfSign(at[6][0], answer.operation)) {
        return "the operation is none of + - x /";
    }
    if (!parseNumber(at[5], answer.a) || !parseNumber(at[7], answer.b) ||
        !parseNumber(at[8], answer.result) || !holdsTrue(answer)) {
        return "the equation is not a true one";
    }
    answer.shown = at[9];
    answer.response = at[10];
    if (!isCleanText(answer.shown, true) || !isResponse(answer.response)) {
        return "the response is neither a number nor T or F";
    }
    if (at[11] != "0" && at[11] != "1") {
        return "correct is neither 1 nor 0";
    }
    answer.correct = at[11] == "1";
    if (!parseSeconds(at[12], answer.tenths)) {
        return "the seconds are not a number like 3.5";
    }
    return {};
}

bool hasColumnCount(const Fields& fields) {
    return fields.count == columnCount || fields.count == columnCount + 1;
}

bool isHeader(const Fields& fields) {
    if (!hasColumnCount(fields) || fields.at[0] != "time") {
        return false;
    }
    std::string_view rest = answerHeader;
    for (std::size_t i = 0; i < columnCount; ++i) {
        const std::size_t comma = rest.find(',');
        if (fields.at[i] != rest.substr(0, comma)) {
            return false;
        }
        rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
    return true;
}

bool isBlank(const Fields& fields) {
    return fields.count == 1 && fields.at[0].empty();
}

// The cursor past the physical line a record started on.
void skipToLineAfter(Cursor& c, std::size_t start, long line) {
    const std::size_t end = c.text.find('\n', start);
    c.at = end == std::string_view::npos ? c.text.size() : end + 1;
    c.line = line + 1;
}

} // namespace

void readAnswerRecord(std::string_view text, std::string_view fileName, SkippedLines& skipped,
                      const std::function<void(const Answer&)>& take) {
    readAnswerRecord(text, 1, true, fileName, skipped, take);
}

ReadProgress readAnswerRecord(std::string_view piece, long firstLine, bool last,
                              std::string_view fileName, SkippedLines& skipped,
                              const std::function<void(const Answer&)>& take) {
    Cursor c{piece, 0, firstLine};
    Fields fields;
    Answer answer;
    while (!c.atEnd()) {
        const std::size_t start = c.at;
        const long line = c.line;
        if (!readRecord(c, fields) && !last) {
            return {start, line};
        }
        if (isBlank(fields) || isHeader(fields)) {
            continue;
        }
        std::string_view reason;
        if (fields.damaged) {
            reason = "a quote out of place";
        } else if (!hasColumnCount(fields)) {
            reason = "not 13 or 14 fields";
        } else {
            reason = parseAnswer(fields, answer);
        }
        if (reason.empty()) {
            take(answer);
            continue;
        }
        skipped.add(fileName, line, reason);
        if (c.line > line + 1) {
            skipToLineAfter(c, start, line);
        }
    }
    return {c.at, c.line};
}

} // namespace zarnix::report
