// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers/practice_reader.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "answers/answer_columns.h"

namespace zarnix::answers {

namespace {

// Turns the text of the answer record into checked rows and gathers one player's rows into a
// FactBook. readFactRows splits off a record with readRecord, takes it as a header or passes it
// through rowOf, and hands each row that passes to the callback. The current Columns table links
// the two kinds of record: it starts as writtenColumns and is replaced at each header. factsOf is
// such a callback, filtering by nameKey.
constexpr int largestNumber = 1000000;
constexpr int longestTenths = 864000; // a day

// The columns a fact needs, in this order.
constexpr std::array<std::string_view, 8> wanted = {"player", "game",   "op",      "a",
                                                    "b",      "result", "correct", "seconds"};
using Columns = std::array<std::size_t, wanted.size()>;
// The largest size_t, which no position in a header reaches.
constexpr std::size_t absent = static_cast<std::size_t>(-1);

// One record from `at` on, its fields unquoted; `at` moves past its end.
// False when a quote is out of place or never closed.
bool readRecord(std::string_view text, std::size_t& at, std::vector<std::string>& fields) {
    // There is at least one field even for an empty line, so readFactRows may look at fields[0]
    // unchecked.
    fields.assign(1, "");
    bool sound = true;
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '\n') {
            break;
        }
        if (c == ',') {
            fields.emplace_back();
        } else if (c == '"' && fields.back().empty()) {
            for (;;) {
                if (at >= text.size()) {
                    return false;
                }
                const char q = text[at++];
                // A lone quote closes the field. A doubled one stands for a single quote, and the
                // step below skips its second half, so "a""b" reads as a"b. Commas and line ends
                // in here are plain text.
                if (q == '"' && (at >= text.size() || text[at] != '"')) {
                    break;
                }
                at += q == '"' ? 1 : 0;
                fields.back() += q;
            }
            sound = sound &&
                    (at >= text.size() || text[at] == ',' || text[at] == '\r' || text[at] == '\n');
        } else if (c != '\r' || (at < text.size() && text[at] != '\n')) {
            // A carriage return is dropped only before a line feed or at the end of the text;
            // elsewhere it belongs to the field. A quote inside an unquoted field spoils the
            // record, but reading goes on to its end.
            sound = sound && c != '"';
            fields.back() += c;
        }
    }
    return sound;
}

// A spreadsheet's guard before a field that would read as a formula.
std::string_view unguarded(std::string_view field) {
    // A guarded "'-" becomes "-" and so passes rowOf's test for a one-character sign.
    if (field.size() >= 2 && field[0] == '\'' &&
        std::string_view("=+-@\t\r").find(field[1]) != std::string_view::npos) {
        field.remove_prefix(1);
    }
    return field;
}

// The result is indexed like `wanted`, and the first of two equal names wins. A name not found
// stays `absent`, which makes rowOf refuse the rows under that header.
Columns columnsOf(const std::vector<std::string>& header) {
    Columns columns;
    columns.fill(absent);
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        for (std::size_t f = 0; f < header.size(); ++f) {
            if (header[f] == wanted[k]) {
                columns[k] = f;
                break;
            }
        }
    }
    return columns;
}

// With the present answerHeader this gives 1, 2, 6, 5, 7, 8, 11, 12. A plain split is enough as
// long as no column name holds a comma or a quote.
Columns writtenColumns() {
    std::vector<std::string> header(1);
    for (const char c : answerHeader) {
        if (c == ',') {
            header.emplace_back();
        } else {
            header.back() += c;
        }
    }
    return columnsOf(header);
}

bool wholeNumber(std::string_view text, int least, int most, int& value) {
    // from_chars takes no leading blank or plus sign and reports overflow as an error; comparing
    // `end` refuses trailing characters, as in "12x". `value` may already be changed when the
    // range test fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= least &&
           value <= most;
}

// "12.3", "4", "0.25" as whole tenths, rounded.
bool tenthsOf(std::string_view text, int& tenths) {
    const std::size_t point = text.find('.');
    int whole = 0;
    if (!wholeNumber(text.substr(0, point), 0, longestTenths / 10, whole)) {
        return false;
    }
    tenths = whole * 10;
    if (point == std::string_view::npos) {
        return true;
    }
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    const int first = fraction[0] - '0';
    // The second decimal alone decides the rounding, and a carry needs no special case: "9.96" is
    // 90 + 9 + 1 = 100 tenths. ".5" and "5." are both refused.
    const bool up = fraction.size() > 1 && fraction[1] >= '5';
    tenths += first + (up ? 1 : 0);
    return true;
}

bool rowOf(const std::vector<std::string>& fields, const Columns& columns, FactRow& row) {
    std::array<std::string_view, wanted.size()> at;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (columns[k] == absent || columns[k] >= fields.size()) {
            return false;
        }
        at[k] = unguarded(fields[columns[k]]);
    }
    // These views point into the strings of `fields`, which the next readRecord overwrites. On
    // failure the row may be half filled, so it must not be used.
    row.player = at[0];
    row.game = at[1];
    int correct = 0;
    if (at[2].size() != 1 || !operationOfSign(at[2][0]) ||
        !wholeNumber(at[3], 0, largestNumber, row.a) ||
        !wholeNumber(at[4], 0, largestNumber, row.b) ||
        !wholeNumber(at[5], 0, largestNumber, row.result) || !wholeNumber(at[6], 0, 1, correct) ||
        !tenthsOf(at[7], row.tenths)) {
        return false;
    }
    row.sign = at[2][0];
    row.correct = correct == 1;
    return true;
}

} // namespace

void readFactRows(std::string_view text, const std::function<void(const FactRow&)>& take) {
    Columns columns = writtenColumns();
    std::vector<std::string> fields;
    std::size_t at = 0;
    FactRow row;
    while (at < text.size()) {
        // Kept because an unclosed quote lets readRecord run to the end of the text; reading
        // resumes after the first line feed from here.
        const std::size_t start = at;
        if (!readRecord(text, at, fields)) {
            // A stray quote costs its line, not the rest of the file.
            const std::size_t lineEnd = text.find('\n', start);
            at = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
            continue;
        }
        if (fields[0] == "time") {
            columns = columnsOf(fields);
        } else if (rowOf(fields, columns, row)) {
            take(row);
        }
    }
}

FactBook factsOf(std::string_view text, std::string_view name) {
    const std::string key = nameKey(name);
    FactBook book;
    // Rows arrive in file order, which the book's quick runs depend on.
    readFactRows(text, [&](const FactRow& row) {
        if (nameKey(row.player) == key) {
            book.add(row.game, row.sign, row.a, row.b, row.result, row.correct, row.tenths);
        }
    });
    return book;
}

} // namespace zarnix::answers
