// ZARNIX.CSV: with the database option, one row for every answer a child
// gives in a game, for a spreadsheet or a teacher's report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "answers/csv_text.h"
#include "platform/kit.h"

namespace zarnix {

struct Program;

// One answer: the true equation behind the problem, what the game put to
// the child and what the child did.
struct Answer {
    int a = 0;
    std::string op; // "+", "-", "x" or "/"
    int b = 0;
    int result = 0;
    std::string shown;    // "6 x 3 = ?", "7 + 5 = 14", "8+_=12"
    std::string response; // the number reached or shot, "T" or "F"
    bool correct = false;
    std::int64_t shownAt = 0; // answer clock when the problem appeared
};

// The first line of a new ZARNIX.CSV, CR LF included.
std::string answerHeader();
// One row, CR LF included; `seconds` in microseconds.
std::string answerRow(const Program& p, const Answer& answer, const LocalDateTime& when,
                      std::int64_t micros);
// "2026-12-21T14:03:07+01:00".
std::string isoLocalTime(const LocalDateTime& when);
using answers::csvField;

// Microseconds on the answer clock (see AnswerClock).
std::int64_t answerClockMicros(const Program& p);
// Keeps the time spent while it lives off the answer clock.
class AnswerClockHold {
  public:
    explicit AnswerClockHold(Program& p);
    ~AnswerClockHold();
    AnswerClockHold(const AnswerClockHold&) = delete;
    AnswerClockHold& operator=(const AnswerClockHold&) = delete;

  private:
    Program& p_;
    std::int64_t start_;
};

// Climber and Pede: the current problem has just appeared.
void noteProblemShown(Program& p);
// Climber and Pede: the child answered the current problem with `response`.
void recordCurrentAnswer(Program& p, std::string_view response, bool correct);
// Vaders: a problem has just dropped into `column` (1..4).
void noteColumnProblemShown(Program& p, int column);
// Vaders: the number `n` fired at the bottom problem of the shooter's
// column; an empty column is no answer.
void recordVadersShot(Program& p, int n);
// Appends the answer's row to ZARNIX.CSV when the database option is on and
// a child, not the self-play, gave it.
void recordAnswer(Program& p, const Answer& answer);

} // namespace zarnix
