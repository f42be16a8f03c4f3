// SPDX-License-Identifier: GPL-3.0-or-later
// ZARNIX.CSV: with the database option, one row for every answer a child
// gives in a game, for a spreadsheet or a teacher's report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "answers/csv_text.h"
#include "core/answer_state.h"
#include "platform/kit.h"

namespace zarnix {

struct Program;

// One answer: the problem as the game put it and what the child did.
struct Answer {
    PosedProblem problem;
    std::string response; // the number reached or shot, "T" or "F"
    bool correct = false;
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

// The current problem (`p.problem`) as drawn just now and shown as `shown`,
// with an id of its own.
PosedProblem poseCurrentProblem(Program& p, std::string_view shown);

// Climber and Pede: the current problem has just appeared as `shown`.
void noteProblemShown(Program& p, std::string_view shown);
// Climber and Pede: the child answered the problem on the screen with
// `response`.
void recordCurrentAnswer(Program& p, std::string_view response, bool correct);

// Vaders: the current problem has just dropped into `column` (1..4) as
// `shown`. It can be shot, and its seconds run, once it is the column's
// bottom one.
void noteColumnProblemShown(Program& p, int column, std::string_view shown);
// Vaders: the number `n` fired at the bottom problem of `column`; a shot
// into an empty column is no answer.
void recordColumnShot(Program& p, int column, int n, bool correct);
// Vaders: the bottom problem of `column` is gone; the one above it can be
// shot from now on.
void noteColumnProblemGone(Program& p, int column);
// Vaders: the columns are emptied for a new game.
void forgetColumnProblems(Program& p);

// Appends the answer's row to ZARNIX.CSV when the database option is on and
// a child, not the self-play, gave it.
void recordAnswer(Program& p, const Answer& answer);

} // namespace zarnix
