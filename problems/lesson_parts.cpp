// SPDX-License-Identifier: GPL-3.0-or-later
#include "problems/lesson_parts.h"

#include "core/helpers.h"
#include "core/program.h"
#include "problems/problems.h"

namespace zarnix {

// Builds the short texts and small drawings that lesson screens are put together from. The
// equation texts lean on numberText for the blank before a number, and the drawing helpers go
// straight to the kit. Nothing is remembered here between calls.
std::string solvedEquation(const ProblemState& s) {
    return equationStart(s) + " =" + numberText(s.correctAnswer);
}

std::string missingNumberEquation(const ProblemState& s) {
    return numberText(s.firstOperand) + " " + s.operatorChar + " ? =" + numberText(s.correctAnswer);
}

std::string operationSentence(std::string_view operatorChar) {
    if (operatorChar == "+") {
        return "THIS IS AN ADDITION PROBLEM";
    }
    if (operatorChar == "-") {
        return "THIS IS A SUBTRACTION PROBLEM";
    }
    if (operatorChar == "x") {
        return "THIS IS A MULTIPLICATION PROBLEM";
    }
    // Reached by every other string, not just "/".
    return "THIS IS A DIVISION PROBLEM";
}

std::string counted(int n, std::string_view word, std::string_view suffix) {
    std::string text(word);
    // Zero keeps the bare word too, as one does.
    if (n > 1) {
        text += suffix;
    }
    return text;
}

bool spaceBarPressed(const Program& p) {
    return p.keys.currentKey == " ";
}

void printBlanks(Program& p, int row, int column, int count) {
    // A negative count would become a huge length in the cast.
    p.kit.printText(row, column, std::string(static_cast<size_t>(count), ' '));
}

void drawDoubleRule(Program& p, int h) {
    p.kit.box(2, h, 317, h + 2, 3);
    // Runs one pixel past the box on both sides, cutting its uprights so that two separate lines
    // remain.
    p.kit.line(1, h + 1, 318, h + 1, 0);
}

void drawPatternedBox(Program& p, int x1, int y1, int x2, int y2, int tileRows) {
    const std::string tile = makeRandomText(p, tileRows);
    p.kit.box(x1, y1, x2, y2, 3);
    // Starts just inside the corner, so the outline has to be drawn first.
    p.kit.tileFill(x1 + 1, y1 + 1, tile, 3);
}

void playNote(Program& p, std::string_view prefix, int n) {
    if (p.config.soundOn) {
        playMusic(p, std::string(prefix) + std::to_string(n));
    }
}

} // namespace zarnix
