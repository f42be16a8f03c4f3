// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/row_check.h"

#include "report/answer_record.h"
#include "report/game_log.h"

#include <vector>

namespace zarnix::server {

namespace {

// Decides whether a body of text is exactly one record, by running it through the report's own
// readers and counting what they find. checkRow picks the checker for the file; the checker splits
// the body into an optional head and the record, and a non-empty error means the row is refused.
// Both parts are views into the caller's text, so that text has to outlive the CheckedRow.
constexpr std::string_view lineEnd = "\r\n";

CheckedRow checkAnswerRow(std::string_view body) {
    const std::string header = std::string(report::answerHeader) + std::string(lineEnd);
    CheckedRow row;
    if (body.starts_with(header)) {
        row.head = body.substr(0, header.size());
        body.remove_prefix(header.size());
    }
    row.record = body;
    report::SkippedLines skipped;
    int answers = 0;
    report::readAnswerRecord(body, "row", skipped, [&](const report::Answer&) { ++answers; });
    // A head of another form (an older game's) would land in the middle.
    if (!body.ends_with(lineEnd) || skipped.count > 0 || answers != 1 ||
        body.starts_with("time,")) {
        row.error = skipped.first.empty() ? "not one answer" : skipped.first.front().reason;
    }
    return row;
}

// A game's record is an empty line, the player line and the date line.
CheckedRow checkGameRow(std::string_view body) {
    CheckedRow row;
    // Each entry is where a line starts, and the closing line end adds the body's size as the last
    // one. Three lines so give four entries: "\r\nAB\r\nCD\r\n" gives 0, 2, 6 and 10, and the
    // fourth from the end is the start of the record.
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t at = body.find(lineEnd); at != std::string_view::npos;
         at = body.find(lineEnd, at + lineEnd.size())) {
        lineStarts.push_back(at + lineEnd.size());
    }
    if (!body.ends_with(lineEnd) || lineStarts.size() < 4) {
        row.error = "not a game's three lines";
        return row;
    }
    const std::size_t start = lineStarts[lineStarts.size() - 4];
    row.head = body.substr(0, start);
    row.record = body.substr(start);
    report::SkippedLines skipped;
    int heads = 0;
    report::readGameLog(row.head, "head", skipped, [&](const report::GameRecord&) { ++heads; });
    int games = 0;
    report::readGameLog(row.record, "row", skipped, [&](const report::GameRecord&) { ++games; });
    if (skipped.count > 0 || heads != 0 || games != 1 || !row.record.starts_with(lineEnd)) {
        row.error = skipped.first.empty() ? "not one game" : skipped.first.front().reason;
    }
    return row;
}

} // namespace

CheckedRow checkRow(RowFile file, std::string_view body) {
    CheckedRow row = file == RowFile::answers ? checkAnswerRow(body) : checkGameRow(body);
    // Either part may be exactly 1024 bytes long; 1025 is refused. An earlier error keeps its own
    // reason.
    if (row.error.empty() && (row.record.size() > longestRow || row.head.size() > longestHead)) {
        row.error = "longer than a row";
    }
    return row;
}

} // namespace zarnix::server
