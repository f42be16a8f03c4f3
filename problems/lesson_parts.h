// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces the explanation screens share: the equation texts, blanks over
// text cells, the double rule, patterned boxes and the notes of the lessons.
#pragma once

#include <string>
#include <string_view>

namespace zarnix {

struct Program;
struct ProblemState;

// " 8 - 3 = 5" for the current problem, whatever shownResult says.
std::string solvedEquation(const ProblemState& s);
// " 8 - 3 ? = 5": the Vaders question with the second operand missing.
std::string missingNumberEquation(const ProblemState& s);
// "THIS IS AN ADDITION PROBLEM" and its likes for "-", "x" and "/".
std::string operationSentence(std::string_view operatorChar);
// word, and the suffix when n is more than one: " BOX" "ES", " GROUP" "S".
std::string counted(int n, std::string_view word, std::string_view suffix);

bool spaceBarPressed(const Program& p);
void printBlanks(Program& p, int row, int column, int count);
void drawDoubleRule(Program& p, int h);
// A box outline in colour 3, its inside filled with a tile of `tileRows`
// random bytes: every box gets its own pattern.
void drawPatternedBox(Program& p, int x1, int y1, int x2, int y2, int tileRows);
// Note n after a music-macro prefix ending in "N=", only with the sound on.
void playNote(Program& p, std::string_view prefix, int n);

} // namespace zarnix
