// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of the problem on screen: the framed introduction in the
// words of each game, then the lesson of its operator.
#include "problems/explain.h"

#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/program.h"
#include "problems/lesson_parts.h"
#include "problems/problem_sites.h"
#include "problems/problems.h"

namespace zarnix {

namespace {

// Colour-1 ground dotted with colour 3, four pixels a row.
constexpr std::string_view frameTile = "\x55\x77\x5d\x77";

// Takes over the screen to explain the current problem and gives it back afterwards.
// explainProblem saves the screen, draws the frame, states the problem in banded lines, then
// clears the inside for the lesson that operatorChar selects. The text and the lessons read
// p.problem, so under Vaders the aimed record has to be loaded before either runs. Without such a
// record a notice takes the lesson's place and waits for the space bar.
void drawFrame(Program& p) {
    Kit& kit = p.kit;
    for (int inset = 0; inset <= 3; ++inset) {
        // Each fill lies one pixel inside the last, so colours 3, 0, 3 remain as one-pixel rings
        // around a ground of 0.
        kit.fillBox(inset, inset, 319 - inset, 199 - inset, inset % 2 == 0 ? 3 : 0);
        playEffect(p, Effect::chordDown);
    }
    kit.tileFill(3, 3, frameTile, 3);
    // The tile fill spreads up to the colour-3 ring at inset 2 and covers the outermost ground
    // pixels; this puts a dark edge back at inset 3.
    kit.box(3, 3, 316, 196, 0);
}

// The lines of rows 8, 11, 14, ... that state the problem in the game's words.
std::vector<std::string> introductionLines(const Program& p) {
    const ProblemState& s = p.problem;
    switch (p.game.currentGame) {
    case Game::climber:
        return {resultFormText(p), "WHAT DOES THIS EQUAL ???", "LET'S FIND OUT !!!"};
    case Game::pede:
        return {trueFalseText(p), "IS THIS TRUE OR FALSE ???",
                "WHAT DOES" + equationStart(s) + " REALLY EQUAL ???", "LET'S FIND OUT !!!"};
    case Game::vaders:
        return {missingNumberEquation(s), operationSentence(s.operatorChar),
                "THE MISSING NUMBER IS" + numberText(s.secondOperand),
                "THE COMPLETE EQUATION IS" + solvedEquation(s),
                "LET'S TAKE A LOOK AT HOW THIS WORKS!"};
    }
    __builtin_unreachable();
}

// The problem as it stays on row 2 during the lesson.
std::string lessonHeading(const Program& p) {
    switch (p.game.currentGame) {
    case Game::climber:
    case Game::pede:
        return resultFormText(p);
    case Game::vaders:
        return solvedEquation(p.problem);
    }
    __builtin_unreachable();
}

void showBandedLine(Program& p, int row, const std::string& text) {
    drawBand(p, row);
    flashText(p, row, 0, text);
}

// Vaders explains the problem the game handed over as aimed at; false under
// a blank column.
bool loadAimedProblem(Program& p) {
    const std::string& record = p.problem.aimedRecord;
    if (record.size() < 4) {
        return false;
    }
    loadMissingNumberRecord(p, record.substr(0, 4));
    return true;
}

} // namespace

void drawBand(Program& p, int row) {
    Kit& kit = p.kit;
    const int a = 8 * row;
    kit.fillBox(2, a - 17, 317, a + 7, 3);
    kit.fillBox(3, a - 16, 316, a + 6, 0);
    kit.fillBox(4, a - 15, 315, a + 5, 2);
    kit.fillBox(5, a - 14, 314, a + 4, 0);
    kit.line(3, a - 18, 316, a - 18, 0);
    kit.line(3, a + 8, 316, a + 8, 0);
}

void explainOperation(Program& p) {
    const std::string& op = p.problem.operatorChar;
    if (op == "+") {
        explainAddition(p);
    } else if (op == "-") {
        explainSubtraction(p);
    } else if (op == "x") {
        explainMultiplication(p);
    } else {
        // Any operator other than "+", "-" and "x" ends up here.
        explainDivision(p);
    }
}

void explainProblem(Program& p) {
    playEffect(p, Effect::popUp);
    saveScreen(p);
    drawFrame(p);
    if (p.game.currentGame == Game::vaders && !loadAimedProblem(p)) {
        explainBlankColumn(p);
        // The key last read by the notice is emptied before control goes back to the caller.
        p.keys.currentKey.clear();
        restoreScreen(p);
        return;
    }
    showBandedLine(p, 5, "E  X  P  L  A  N  A  T  I  O  N  !");
    int row = 8;
    for (const std::string& line : introductionLines(p)) {
        showBandedLine(p, row, line);
        // Vaders has the most lines, five, on rows 8 to 20; the bands three rows apart just meet.
        row += 3;
    }
    pause(p, 100, site::explainDelay);
    // Clears the inside of the frame, bands included, since the lesson draws over the same area.
    fadeBox(p, 3, 3, 316, 196);
    drawCenteredText(p, 2, lessonHeading(p), 0);
    explainOperation(p);
    p.keys.currentKey.clear();
    resumeScreen(p);
}

void explainBlankColumn(Program& p) {
    showBandedLine(p, 4, "YOU ARE UNDER A BLANK COLUMN");
    showBandedLine(p, 7, "THERE IS NOTHING TO EXPLAIN!");
    static constexpr std::string_view zeroEquations[] = {"O + O = O", "O - O = O", "O x O = O",
                                                         "O / O IS ILLEGAL"};
    // The four texts take rows 10, 13, 16 and 19, which leaves row 22 for the prompt's band.
    int row = 10;
    for (std::string_view text : zeroEquations) {
        drawBand(p, row);
        drawCenteredText(p, row, text, 2);
        row += 3;
    }
    drawBand(p, 22);
    // Flushed before the wait, so that a space typed during the drawing doesn't dismiss the notice
    // unread.
    flushKeys(p);
    for (;;) {
        p.keys.currentKey = readKeyUpper(p.kit);
        if (spaceBarPressed(p)) {
            return;
        }
        drawCenteredText(p, 22, continuePrompt, 0);
        pause(p, 10, site::explainDelay);
    }
}

} // namespace zarnix
