// SPDX-License-Identifier: GPL-3.0-or-later
// Problem generation, presentation texts and the game-menu key step.
#pragma once

#include <string>
#include <string_view>

namespace zarnix {

struct Program;
struct ProblemState;

void generateProblem(Program& p);
void handleGameMenuKey(Program& p);
// The blinking-cell menu grid: keys move the selected cell, whose 21 x 13
// box at (24 speed + left, 16 type + top) blinks after every step. True on
// Enter, false once a quit is confirmed.
bool chooseOnBlinkingGrid(Program& p, int left, int top, int callSite);

// The operator characters drawn for problem type 1..7 ("++++" .. "+-x/").
std::string operatorSetFor(int problemType);

// A number as the problem texts write it: a non-negative one gets a leading
// blank (" 7", " 144"), a negative one its minus sign.
std::string numberText(long n);

// " 6 x 3": the first operand, the operator and the second operand.
std::string equationStart(const ProblemState& s);

// Result form: " 6 x 3 = ?".
std::string resultFormText(const Program& p);
// Solved form: "   6 x 3 = 18  ".
std::string solvedFormText(const Program& p);

// True-or-false form: draws a problem and the result to show (the right one,
// or one off by 1..5), redrawing until every number is at least 1. Returns 1
// when the equation shown is true, 2 when it is false.
int generateTrueFalseProblem(Program& p);
// " 7 + 5 = 14" for the current problem and its shownResult.
std::string trueFalseText(const Program& p);

// Missing-number form: the four-character record of the current problem
// (characters whose codes are secondOperand, firstOperand, then operatorChar,
// then the character whose code is correctAnswer), and its reverse, which
// makes the oldest record of a column the current problem again.
std::string missingNumberRecord(const Program& p);
void loadMissingNumberRecord(Program& p, const std::string& record);
// A record as a column shows it: " 3+_=7", "12x_=144".
std::string missingNumberText(std::string_view record);

} // namespace zarnix
