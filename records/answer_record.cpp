// SPDX-License-Identifier: GPL-3.0-or-later
// ZARNIX.CSV: one RFC 4180 row an answer, appended under the folder's lock
// like ZARNIX.DAT, whole or not at all; a row that cannot be written costs a
// line on standard error, never the game.
#include "records/answer_record.h"

#include "answers/answer_columns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "core/program.h"
#include "problems/practise.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

// Times answers and writes each as a CSV row. Posing a problem gives it an id and a start time and
// keeps it in p.answers, either as the current problem or in the queue of its column. recordAnswer
// measures from that start, appends the row and then passes the answer on to the practice facts.
// The clock behind these times leaves out the spans covered by an AnswerClockHold.
const char* const lineEnd = "\r\n";

// Names come from the score file, which another program may have written:
// anything but printable ASCII becomes "?", so the file stays UTF-8.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    return out;
}

// Rounded to the nearest tenth: "0.0", "12.3".
std::string tenthsText(std::int64_t micros) {
    const std::int64_t tenths = answers::tenthsOfMicros(micros);
    // 123 tenths give "12.3".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::deque<PosedProblem>& columnOf(Program& p, int column) {
    // Columns count from 1; at() throws for a number outside the array.
    return p.answers.columns.at(static_cast<std::size_t>(column - 1));
}

// The run's random prefix and the number of the problem: the same for every
// try at one problem, never the same for two, whoever plays where.
std::string nextProblemId(AnswerState& answers) {
    if (answers.idPrefix.empty()) {
        answers.idPrefix = Kit::unguessableDigits();
    }
    // Incremented first, so the first problem of a run ends in "-1".
    return answers.idPrefix + "-" + std::to_string(++answers.problemsPosed);
}

} // namespace

std::string answerHeader() {
    return std::string(answers::answerHeader) + lineEnd;
}

std::string isoLocalTime(const LocalDateTime& when) {
    // The sign is printed on its own, so the parts need the plain size: -19800 seconds gives 5
    // hours and 330 % 60 = 30 minutes, written "-05:30".
    const int offset = std::abs(when.utcOffsetSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", when.date.year,
                  when.date.month, when.date.day, when.time.hour, when.time.minute,
                  when.time.second, when.utcOffsetSeconds < 0 ? '-' : '+', offset / 3600,
                  offset / 60 % 60);
    return text;
}

std::string answerRow(const Program& p, const Answer& answer, const LocalDateTime& when,
                      std::int64_t micros) {
    // The order must match the column names in answers::answerHeader.
    const std::vector<std::string> fields{
        isoLocalTime(when),
        answers::spreadsheetText(printable(p.records.playerName)),
        std::string(gameInfo(p.game.currentGame).recordName),
        answer.problem.operators,
        std::to_string(answer.problem.highestNumber),
        std::to_string(answer.problem.a),
        answer.problem.op,
        std::to_string(answer.problem.b),
        std::to_string(answer.problem.result),
        answers::spreadsheetText(answer.problem.shown),
        answer.response,
        answer.correct ? "1" : "0",
        tenthsText(micros),
        answer.problem.id,
    };
    std::string row;
    for (const std::string& field : fields) {
        // An empty row marks the first field, which works because the time that opens it is never
        // empty.
        row += (row.empty() ? "" : ",") + csvField(field);
    }
    return row + lineEnd;
}

std::int64_t answerClockMicros(const Program& p) {
    // heldMicros grows only when a hold ends, so a reading taken during one still includes its
    // time so far.
    return p.kit.nowMicros() - p.answers.heldMicros;
}

AnswerClockHold::AnswerClockHold(Program& p) : p_(p), start_(p.kit.nowMicros()) {}

AnswerClockHold::~AnswerClockHold() {
    // Overlapping holds would each add their full span and take the shared time off twice, so only
    // one should live at a time.
    p_.answers.heldMicros += p_.kit.nowMicros() - start_;
}

PosedProblem poseCurrentProblem(Program& p, std::string_view shown) {
    const ProblemState& q = p.problem;
    // Values are copied out of p.problem, so the next problem cannot change what is recorded for
    // this one.
    return {nextProblemId(p.answers), q.firstOperand, q.operatorChar, q.secondOperand,
            q.correctAnswer,          trimmed(shown), q.operatorSet,  q.highestNumber,
            answerClockMicros(p)};
}

void noteProblemShown(Program& p, std::string_view shown) {
    p.answers.current = poseCurrentProblem(p, shown);
}

void recordCurrentAnswer(Program& p, std::string_view response, bool correct) {
    if (p.answers.current.id.empty()) {
        return; // no problem has been shown
    }
    // The current problem stays in place, so a second try gives another row with the same id,
    // timed from the same start.
    recordAnswer(p, Answer{p.answers.current, std::string(response), correct});
}

void noteColumnProblemShown(Program& p, int column, std::string_view shown) {
    // New problems join at the back, which leaves the oldest, bottom one at the front.
    columnOf(p, column).push_back(poseCurrentProblem(p, shown));
}

void recordColumnShot(Program& p, int column, int n, bool correct) {
    // A shot only reads the queue; noteColumnProblemGone is what removes the problem, so a wrong
    // shot leaves it there.
    const auto& problems = columnOf(p, column);
    if (!problems.empty()) {
        recordAnswer(p, Answer{problems.front(), std::to_string(n), correct});
    }
}

void noteColumnProblemGone(Program& p, int column) {
    auto& problems = columnOf(p, column);
    if (!problems.empty()) {
        problems.pop_front();
    }
    if (!problems.empty()) {
        // Restarts the time, leaving out the wait above another problem: posed at 10 s, at the
        // bottom from 25 s and shot at 28 s, it counts 3 s.
        problems.front().since = answerClockMicros(p);
    }
}

void forgetColumnProblems(Program& p) {
    // Ids go on counting, since problemsPosed is not reset.
    for (auto& problems : p.answers.columns) {
        problems.clear();
    }
}

void recordAnswer(Program& p, const Answer& answer) {
    if (!p.config.databaseOn || p.game.autoPlay) {
        return;
    }
    // Read before the file is touched, so writing the row adds nothing to the child's time.
    const std::int64_t micros = answerClockMicros(p) - answer.problem.since;
    const std::string row = answerRow(p, answer, p.kit.localDateTime(), micros);
    p.kit.appendFile(p.config.answerFilePath, bytesOf(row), bytesOf(answerHeader()));
    const PosedProblem& q = answer.problem;
    // The sign is the first character of op, which must not be empty or at() throws.
    notePractisedAnswer(p, gameInfo(p.game.currentGame).recordName, q.op.at(0), q.a, q.b, q.result,
                        answer.correct, micros);
}

} // namespace zarnix
