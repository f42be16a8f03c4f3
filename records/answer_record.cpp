// ZARNIX.CSV: one RFC 4180 row an answer, appended under the folder's lock
// like ZARNIX.DAT, whole or not at all; a row that cannot be written costs a
// line on standard error, never the game.
#include "records/answer_record.h"

#include "answers/answer_columns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program.h"
#include "problems/practise.h"
#include "problems/problems.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

const char* const lineEnd = "\r\n";

std::string gameColumn(Game game) {
    switch (game) {
    case Game::pede:
        return "Pede";
    case Game::vaders:
        return "Vaders";
    default:
        return "Climber";
    }
}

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
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

int byteAt(std::string_view record, std::size_t k) {
    return static_cast<unsigned char>(record[k]);
}

} // namespace

std::string answerHeader() {
    return std::string(answers::answerHeader) + lineEnd;
}

std::string isoLocalTime(const LocalDateTime& when) {
    const int offset = std::abs(when.utcOffsetSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", when.date.year,
                  when.date.month, when.date.day, when.time.hour, when.time.minute,
                  when.time.second, when.utcOffsetSeconds < 0 ? '-' : '+', offset / 3600,
                  offset / 60 % 60);
    return text;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string answerRow(const Program& p, const Answer& answer, const LocalDateTime& when,
                      std::int64_t micros) {
    const std::vector<std::string> fields{
        isoLocalTime(when),
        printable(p.records.playerName),
        gameColumn(p.game.currentGame),
        p.problem.operatorSet,
        std::to_string(p.problem.highestNumber),
        std::to_string(answer.a),
        answer.op,
        std::to_string(answer.b),
        std::to_string(answer.result),
        answer.shown,
        answer.response,
        answer.correct ? "1" : "0",
        tenthsText(micros),
    };
    std::string row;
    for (const std::string& field : fields) {
        row += (row.empty() ? "" : ",") + csvField(field);
    }
    return row + lineEnd;
}

std::int64_t answerClockMicros(const Program& p) {
    return p.kit.nowMicros() - p.answers.heldMicros;
}

AnswerClockHold::AnswerClockHold(Program& p) : p_(p), start_(p.kit.nowMicros()) {}

AnswerClockHold::~AnswerClockHold() {
    p_.answers.heldMicros += p_.kit.nowMicros() - start_;
}

void noteProblemShown(Program& p) {
    p.answers.problemShownAt = answerClockMicros(p);
}

void recordCurrentAnswer(Program& p, std::string_view response, bool correct) {
    const ProblemState& q = p.problem;
    const std::string shown =
        p.game.currentGame == Game::pede ? trueFalseText(p) : resultFormText(p);
    recordAnswer(p,
                 Answer{q.firstOperand, q.operatorChar, q.secondOperand, q.correctAnswer,
                        trimmed(shown), std::string(response), correct, p.answers.problemShownAt});
}

void noteColumnProblemShown(Program& p, int column) {
    const auto k = static_cast<std::size_t>(column - 1);
    auto& times = p.answers.columnShownAt.at(k);
    times.push_back(answerClockMicros(p));
    // A column emptied for a new game still holds the old game's times.
    const std::size_t problems = p.vaders.columnQueue.at(k).size() / invading::recordSize;
    while (times.size() > problems) {
        times.pop_front();
    }
}

void recordVadersShot(Program& p, int n) {
    const auto k = static_cast<std::size_t>(p.vaders.shooterColumn - 1);
    const std::string& queue = p.vaders.columnQueue.at(k);
    if (queue.size() < static_cast<std::size_t>(invading::recordSize)) {
        return;
    }
    auto& times = p.answers.columnShownAt.at(k);
    const std::string_view record = std::string_view(queue).substr(0, invading::recordSize);
    const int missing = byteAt(record, 0);
    const Answer answer{byteAt(record, 1),
                        std::string(1, record[2]),
                        missing,
                        byteAt(record, 3),
                        trimmed(missingNumberText(record)),
                        std::to_string(n),
                        n == missing,
                        times.empty() ? answerClockMicros(p) : times.front()};
    if (answer.correct && !times.empty()) {
        times.pop_front();
    }
    recordAnswer(p, answer);
}

void recordAnswer(Program& p, const Answer& answer) {
    if (!p.config.databaseOn || p.game.autoPlay) {
        return;
    }
    const std::int64_t micros = answerClockMicros(p) - answer.shownAt;
    const std::string row = answerRow(p, answer, p.kit.localDateTime(), micros);
    p.kit.appendFile(p.config.answerFilePath, bytesOf(row), bytesOf(answerHeader()));
    notePractisedAnswer(p, gameColumn(p.game.currentGame), answer.op.at(0), answer.a, answer.b,
                        answer.result, answer.correct, micros);
}

} // namespace zarnix
