// SPDX-License-Identifier: GPL-3.0-or-later
// The lessons of multiplication (groups of boxes, then every box counted)
// and of division (the dividend split into groups, one group counted).
#include <string>

#include "core/helpers.h"
#include "core/program.h"
#include "problems/explain.h"
#include "problems/lesson_parts.h"
#include "problems/problem_sites.h"
#include "problems/problems.h"

namespace zarnix {

namespace {

// ---- Multiplication ----

void drawGroupBox(Program& p, int g, int m) {
    // Teaches multiplication and division with small boxes on a grid that matches the text: a box
    // column is three characters wide and a box row is one text row, so numbers and boxes can take
    // each other's place. Multiplication draws firstOperand rows of secondOperand boxes, then
    // counts them all. Division draws correctAnswer rows of secondOperand boxes, treats each
    // column as a group and counts the first. Both draw from the current problem and close with a
    // show that runs until the space bar is pressed.
    drawPatternedBox(p, 24 * m + 1, 8 * g + 65, 24 * m + 21, 8 * g + 70, 10);
}

std::string meaningSentence(const ProblemState& s) {
    return equationStart(s) + " MEANS" + numberText(s.firstOperand) +
           (s.firstOperand == 1 ? " GROUP OF" : " GROUPS OF") + numberText(s.secondOperand);
}

std::string groupSentence(int g, int boxes) {
    return "GROUP #" + numberText(g) + " HAS" + numberText(boxes) + counted(boxes, " BOX", "ES");
}

void buildGroups(Program& p) {
    const ProblemState& s = p.problem;
    for (int g = 1; g <= s.firstOperand; ++g) {
        // The sentence stands one row below its group, where the next group will go, so it is
        // blanked before the loop moves on.
        drawTextAt(p, g + 10, 4, groupSentence(g, s.secondOperand), 0);
        drawNumberAt(p, g + 9, 2, "  ", g);
        for (int m = 1; m <= s.secondOperand; ++m) {
            toggleSound(p);
            drawNumberAt(p, 9, 3 * m + 2, "  ", m);
            drawGroupBox(p, g, m);
            playNote(p, "MF MS T255 L64 N=", 4 * g + m + 10);
            playNote(p, "MF MS T255 L64 N=", 4 * g + m + 5);
        }
        pause(p, 100, site::multiplicationDelay);
        printBlanks(p, g + 10, 3, 36);
    }
}

// Larger products count faster: 72 hundredths a box for 1 x 1, 1 for 144.
int countingPause(int product) {
    // Starting from 146 keeps the pause above zero at the largest product: 144 gives 1, while 12
    // gives 67.
    return cint((146.0 - product) / 2.0);
}

void countAllBoxes(Program& p) {
    const ProblemState& s = p.problem;
    int k = 0;
    for (int g = 1; g <= s.firstOperand; ++g) {
        for (int m = 1; m <= s.secondOperand; ++m) {
            toggleSound(p);
            // One pixel larger than the box on the left and top, so the outline goes too before
            // the number is written in its place.
            p.kit.fillBox(24 * m, 8 * g + 64, 24 * m + 22, 8 * g + 70, 0);
            ++k;
            drawNumberAt(p, g + 9, 3 * m + 1, "   ", k);
            playTone(p, 600 - 3 * k, 0.5);
            pause(p, countingPause(s.correctAnswer), site::multiplicationDelay);
            // The last box isn't drawn again, so its number, the product, stays on screen as the
            // result.
            const bool last = g == s.firstOperand && m == s.secondOperand;
            if (!last) {
                // The blanks cover the text cells the box lies in, so they have to be written
                // before the box is redrawn.
                drawTextAt(p, g + 9, 3 * m + 1, "   ", 3);
                drawGroupBox(p, g, m);
            }
        }
    }
}

// The two rows of the result drift to and fro within x 4..104, y 175..180.
void runMultiplicationShow(Program& p) {
    Kit& kit = p.kit;
    ImageStore& rows = p.scratch.image;
    kit.getImage(54, 175, 265, 191, rows);
    int x = 54;
    int y = 175;
    int dx = 2;
    int dy = 1;
    flushKeys(p);
    while (!spaceBarPressed(p)) {
        pause(p, 10, site::multiplicationDelay);
        x += dx;
        y += dy;
        kit.putImage(x, y, rows, PutMode::Pset);
        // The turn is tested by equality, which works because x starts at an even 54 and moves by
        // 2, so it lands on 4 and 104 exactly. A start or step that missed them would let the
        // image run off.
        if (x == 4 || x == 104) {
            playEffect(p, Effect::stepsUp);
            dx = -dx;
        }
        if (y == 175 || y == 180) {
            playEffect(p, Effect::singleG);
            dy = -dy;
        }
        toggleSound(p);
    }
}

// ---- Division ----

void layOutDividend(Program& p) {
    const ProblemState& s = p.problem;
    int k = 0;
    // For 12 / 3 this makes 4 rows of 3, so the three columns are the groups and each holds the
    // answer, 4. k ends at the dividend when the division is exact.
    for (int r = 1; r <= s.correctAnswer; ++r) {
        for (int m = 1; m <= s.secondOperand; ++m) {
            toggleSound(p);
            ++k;
            drawNumberAt(p, r + 9, 3 * m, "   ", k);
            playTone(p, 600 - 3 * k, 0.5);
            pause(p, 10, site::divisionDelay);
            drawTextAt(p, r + 9, 3 * m, "   ", 3);
            drawPatternedBox(p, 24 * m - 6, 8 * r + 65, 24 * m + 12, 8 * r + 70, 10);
        }
    }
}

std::string divideSentence(const ProblemState& s) {
    return std::string("NOW, DIVIDE ") + (s.firstOperand == 1 ? "IT " : "THEM ") + "INTO" +
           numberText(s.secondOperand) + counted(s.secondOperand, " GROUP", "S");
}

void frameGroups(Program& p) {
    const ProblemState& s = p.problem;
    for (int e = 1; e <= s.secondOperand; ++e) {
        // Leaves two pixels around the column on every side: group 1 has boxes from x 18 to 36 and
        // a frame from 16 to 38.
        p.kit.box(24 * e - 8, 71, 24 * e + 14, 8 * s.correctAnswer + 72, 2);
        drawNumberAt(p, s.correctAnswer + 11, 3 * e + 1, "  ", e);
        toggleSound(p);
        playEffect(p, Effect::slowSweep);
        pause(p, 100, site::divisionDelay);
    }
}

// Every group but the first goes, line by line from the right.
void wipeOtherGroups(Program& p) {
    const ProblemState& s = p.problem;
    // Stops at 40, the left edge of the second group's frame; the first frame ends at 38 and
    // survives. With a single group the start is already 38 and nothing is wiped.
    for (int x = 24 * s.secondOperand + 14; x >= 40; --x) {
        p.kit.line(x, 71, x, 8 * s.correctAnswer + 72, 0);
        toggleSound(p);
        playTone(p, 100, 0.1);
    }
}

void countFirstGroup(Program& p) {
    for (int g = 1; g <= p.problem.correctAnswer; ++g) {
        // Column 6 lies just right of the first frame, on ground that wipeOtherGroups has cleared,
        // so the numbers stand beside the boxes.
        drawTextAt(p, g + 9, 6, numberText(g), 0);
        toggleSound(p);
        playEffect(p, Effect::busyScaleLow);
        playEffect(p, Effect::busyScaleHigh);
        pause(p, 100, site::divisionDelay);
    }
}

// Nested outlines in random colours close in around the prompt.
void runDivisionShow(Program& p) {
    flushKeys(p);
    for (;;) {
        for (int i = 0; i <= 45; ++i) {
            pause(p, 5, site::divisionDelay);
            // At i = 45 the outline runs from (114, 109) to (265, 145), still clear of the prompt
            // on rows 16 and 17; more steps would cut into the text. Colour 0 is among the draws,
            // so some outlines go dark.
            p.kit.box(69 + i, 64 + i, 310 - i, 190 - i, p.random.below(4));
            toggleSound(p);
            if (spaceBarPressed(p)) {
                return;
            }
        }
        playEffect(p, Effect::sweep);
    }
}

} // namespace

void explainMultiplication(Program& p) {
    const ProblemState& s = p.problem;
    flashText(p, 3, 0, operationSentence("x"));
    drawDoubleRule(p, 29);
    drawDoubleRule(p, 55);
    flashText(p, 6, 0, meaningSentence(s));
    buildGroups(p);
    flashText(p, 23, 0, "NOW, LET'S COUNT THE BOXES!");
    countAllBoxes(p);
    pause(p, 100, site::multiplicationDelay);
    drawCenteredText(p, 2, solvedEquation(s), 0);
    // Removes the question from row 23, which the shorter result line might not cover.
    printBlanks(p, 23, 2, 38);
    drawDoubleRule(p, 172);
    flashText(p, 23, 0, "SO," + solvedEquation(s));
    drawCenteredText(p, 24, continuePrompt, 0);
    runMultiplicationShow(p);
}

void explainDivision(Program& p) {
    const ProblemState& s = p.problem;
    flashText(p, 3, 0, operationSentence("/"));
    drawDoubleRule(p, 29);
    drawDoubleRule(p, 55);
    flashText(p, 6, 0,
              "YOU START WITH" + numberText(s.firstOperand) +
                  counted(s.firstOperand, " BOX", "ES"));
    layOutDividend(p);
    pause(p, 100, site::divisionDelay);
    printBlanks(p, 6, 2, 36);
    flashText(p, 6, 0, divideSentence(s));
    frameGroups(p);
    pause(p, 100, site::divisionDelay);
    printBlanks(p, 6, 2, 36);
    flashText(p, 6, 0, "HOW MANY BOXES ARE IN ONE GROUP ?");
    printBlanks(p, s.correctAnswer + 11, 2, 37);
    wipeOtherGroups(p);
    pause(p, 100, site::divisionDelay);
    countFirstGroup(p);
    printBlanks(p, 6, 2, 36);
    const std::string solved = solvedEquation(s);
    drawCenteredText(p, 2, solved, 0);
    drawCenteredText(p, 6, solved, 0);
    // Written before the show, which draws only around these two rows and never rewrites them.
    drawTextAt(p, 16, 16, "  PRESS SPACEBAR  ", 2);
    drawTextAt(p, 17, 16, "   TO  CONTINUE   ", 2);
    runDivisionShow(p);
}

} // namespace zarnix
