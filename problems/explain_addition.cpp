// SPDX-License-Identifier: GPL-3.0-or-later
// The lessons of addition (balls dropped into a counted pile) and of
// subtraction (boxes pointed at by arrows and slid away).
#include <string>

#include "core/helpers.h"
#include "core/program.h"
#include "problems/explain.h"
#include "problems/lesson_parts.h"
#include "problems/problem_sites.h"
#include "problems/problems.h"

namespace zarnix {

namespace {

// ---- Addition ----

constexpr int ballRadius = 10;

// Animates the lessons of addition and subtraction from the operands of the current problem, one
// ball or box to each 24-pixel column. Addition lays out two rows of balls, lifts each from the
// screen as an image and drops it into a pile with a running count. Subtraction draws numbered
// boxes, points arrows at the last ones and slides them down. Both keep their captured images in
// p.scratch, where a new capture replaces the old, and both end in a show that repeats until the
// space bar is pressed.
int ballCentreX(int b) {
    return 24 * b - 1;
}

void drawPatternedBall(Program& p, int b, int centreY) {
    p.kit.circle(ballCentreX(b), centreY, ballRadius, 3);
    // The fill starts at the centre and stops at colour 3, so the circle has to be drawn first in
    // that colour; otherwise the pattern would spread over the screen.
    p.kit.tileFill(ballCentreX(b), centreY, makeRandomText(p, 20), 3);
}

void sayBallPlaced(Program& p, int b) {
    if (p.config.soundOn) {
        playMusic(p, "MF ML T255");
        playNote(p, "L24 N=", b + 24);
        playNote(p, "L64 N=", b + 22);
        playNote(p, "L64 N=", b + 20);
    } else {
        // With the sound off, a pause stands in for the time the three notes would take.
        pause(p, 20, site::additionDelay);
    }
}

void layOutBalls(Program& p, int row, const std::string& sentence, int count, int centreY) {
    flashText(p, row, 2, sentence);
    for (int b = 1; b <= count; ++b) {
        drawPatternedBall(p, b, centreY);
        sayBallPlaced(p, b);
        pause(p, 50, site::additionDelay);
        toggleSound(p);
    }
    pause(p, 100, site::additionDelay);
}

// One row of balls falls, ball by ball, to its place in the pile.
struct BallRow {
    int count;
    int top;
    int destination;
    int countRow;
};

// k is the count so far and belongs to the caller, so the second row goes on where the first
// stopped: 3 + 4 balls are numbered 1 to 3, then 4 to 7.
void dropBalls(Program& p, const BallRow& row, int& k) {
    Kit& kit = p.kit;
    ImageStore& cell = p.scratch.image;
    for (int b = 1; b <= row.count; ++b) {
        ++k;
        // The cell is the ball's whole column, 24 pixels wide: ball 1 has its centre at 23 and its
        // cell from 12 to 35.
        const int x = 24 * b - 12;
        kit.getImage(x, row.top, 24 * b + 11, row.top + 19, cell);
        // XOR of an image with itself gives 0, so this wipes the ball from its starting place.
        kit.putImage(x, row.top, cell, PutMode::Xor);
        // From top 46 to destination 136 the ball shows at 47, 49, ... 135. The steps of 2 miss
        // the destination itself, so the resting ball is drawn after the loop.
        for (int y = row.top + 1; y <= row.destination; y += 2) {
            kit.putImage(x, y, cell, PutMode::Xor);
            playNote(p, "MFMST255L64N=", k + 20);
            pause(p, 2, site::additionDelay);
            // The second XOR at the same place restores what was there, which lets a ball of the
            // second row fall through the first pile without damaging it.
            kit.putImage(x, y, cell, PutMode::Xor);
            toggleSound(p);
        }
        kit.putImage(x, row.destination, cell, PutMode::Xor);
        playEffect(p, Effect::scaleDown);
        drawNumberAt(p, row.countRow, 3 * b, "  ", k);
        pause(p, 10, site::additionDelay);
    }
}

void clearUpperArea(Program& p) {
    // Fifteen strips of 8 lines, the last from 115 to 122, each flash in colour 2 before going
    // dark. They end above the first count on row 17, so the pile stays.
    for (int y = 3; y <= 115; y += 8) {
        toggleSound(p);
        playEffect(p, Effect::arpeggioUp);
        p.kit.fillBox(3, y, 316, y + 7, 2);
        pause(p, 20, site::additionDelay);
        p.kit.fillBox(3, y, 316, y + 7, 0);
    }
}

void showAdditionResult(Program& p) {
    Kit& kit = p.kit;
    kit.box(2, 95, 317, 97, 3);
    kit.box(2, 117, 317, 119, 3);
    // Each box above is 3 lines high and so looks like a pair of rules; this dark box passes
    // between them and opens their ends.
    kit.box(1, 96, 318, 118, 0);
    const std::string solved = solvedEquation(p.problem);
    for (int row : {2, 5, 8, 11}) {
        drawCenteredText(p, row, solved, 0);
    }
    drawCenteredText(p, 14, continuePrompt, 0);
}

// One sweep of the woven grid in colour c over the two top corners; false
// when the space bar came.
bool weaveCorners(Program& p, int c) {
    Kit& kit = p.kit;
    for (int e = 6; e <= 91; e += 5) {
        kit.line(e, 6, e, 91, c);
        kit.line(6, e, 91, e, c);
        // The right-hand grid mirrors the left: e = 6 gives x = 313 and e = 91 gives x = 228, the
        // same limits its horizontal lines use.
        kit.line(319 - e, 6, 319 - e, 91, c);
        kit.line(228, 97 - e, 313, 97 - e, c);
        toggleSound(p);
        if (spaceBarPressed(p)) {
            return false;
        }
        pause(p, 10, site::additionDelay);
    }
    return true;
}

// The melody wanders one step at a time within notes 21..40.
struct WanderingMelody {
    int note = 37;
    int previous = 0;

    void step(Program& p) {
        do {
            note += p.random.below(3) - 1;
        } while (note == previous);
        previous = note;
        if (note == 20) {
            // The range is closed into a ring: one step below 21 comes out at 40, and one above 40
            // at 21.
            note = 40;
        } else if (note == 41) {
            note = 21;
        }
        playNote(p, "MB ML L64 T255 N=", note);
    }
};

void runAdditionShow(Program& p) {
    WanderingMelody melody;
    flushKeys(p);
    for (;;) {
        for (int half = 2; half <= 7; ++half) {
            // Halves 2 to 7 give colours 1, 0, 2, 0, 3, 0, so each coloured grid is erased by a
            // dark sweep before the next.
            const int colour = half % 2 == 0 ? half / 2 : 0;
            if (!weaveCorners(p, colour)) {
                return;
            }
        }
        melody.step(p);
    }
}

// ---- Subtraction ----

void drawTakeAwayBox(Program& p, int g) {
    Kit& kit = p.kit;
    const std::string tile = makeRandomText(p, 20);
    kit.box(24 * g - 11, 61, 24 * g + 9, 89, 3);
    // The inner box splits the outer one into three parts: the top and bottom are patterned, and
    // the middle stays dark for the number on row 10.
    kit.box(24 * g - 11, 69, 24 * g + 9, 81, 3);
    kit.tileFill(24 * g - 10, 62, tile, 3);
    kit.tileFill(24 * g - 10, 82, tile, 3);
    drawNumberAt(p, 10, 3 * g, "  ", g);
}

// The arrow under box A - g + 1: from the shared stem on the left, 2 pixels
// higher than the one before.
void drawArrow(Program& p, int x, int h) {
    Kit& kit = p.kit;
    kit.line(57, 131, 13, 131, 3);
    kit.line(13, 131, 13, h, 3);
    kit.line(13, h, x, h, 3);
    kit.line(x, h, x, 95, 3);
    kit.line(x, 95, x - 3, 98, 3);
    kit.line(x, 95, x + 3, 98, 3);
}

void slideAwayTakenBoxes(Program& p) {
    const ProblemState& s = p.problem;
    Kit& kit = p.kit;
    ImageStore& boxes = p.scratch.image;
    ImageStore& arrows = p.scratch.secondImage;
    // One pixel left of the first box taken: for 5 - 2 this is 84, and box 4 starts at 85. The
    // right edge, 298, takes in a twelfth box, which ends at 297.
    const int left = (s.firstOperand - s.secondOperand) * 24 + 12;
    kit.getImage(left, 59, 298, 90, boxes);
    // Takes in the arrows and also the sentence on row 17, so the text slides down with them.
    kit.getImage(9, 93, 292, 143, arrows);
    for (int y = 59; y <= 107; y += 2) {
        // Each image starts two blank lines above its drawing, and each step is two lines, so the
        // blank lines erase the trail and Pset needs no separate clearing.
        kit.putImage(left, y, boxes, PutMode::Pset);
        kit.putImage(9, y + 34, arrows, PutMode::Pset);
        toggleSound(p);
        playNote(p, "MB ML T100 L64 N=", 120 - y);
        pause(p, 10, site::subtractionDelay);
    }
}

std::string leftOverSentence(const ProblemState& s) {
    const std::string howMany = s.correctAnswer == 1 ? "IS 1" : "ARE" + numberText(s.correctAnswer);
    return "THERE " + howMany + " LEFT, SO" + solvedEquation(s);
}

void runSubtractionShow(Program& p) {
    const std::string texts[] = {leftOverSentence(p.problem), std::string(continuePrompt)};
    const Effect sounds[] = {Effect::windingUp, Effect::windingDown};
    flushKeys(p);
    int k = 1;
    for (;;) {
        for (int v = 0; v < 2; ++v) {
            playEffect(p, sounds[v]);
            p.kit.fillBox(5, 93, 314, 105, 0);
            drawCenteredText(p, 13, texts[v], 0);
            for (int i = 0; i < 50; ++i) {
                pause(p, 5, site::subtractionDelay);
                // Runs 2, 3, 1, 2, ... and skips 0, so the frame changes colour without vanishing.
                k = k % 3 + 1;
                p.kit.box(4, 92, 315, 106, k);
                toggleSound(p);
                if (spaceBarPressed(p)) {
                    return;
                }
            }
        }
    }
}

} // namespace

void explainAddition(Program& p) {
    const ProblemState& s = p.problem;
    flashText(p, 3, 0, operationSentence("+"));
    p.kit.line(2, 27, 317, 27, 3);
    layOutBalls(p, 5, "FIRST TAKE" + numberText(s.firstOperand), s.firstOperand, 55);
    layOutBalls(p, 10, "THEN TAKE" + numberText(s.secondOperand), s.secondOperand, 95);
    flashText(p, 15, 2, "NOW ADD THEM TOGETHER");
    int k = 0;
    // The tops lie 9 lines above the centres 55 and 95 given to layOutBalls; a change to one needs
    // the same change to the other, or the cells cut the balls.
    dropBalls(p, {s.firstOperand, 46, 136, 17}, k);
    dropBalls(p, {s.secondOperand, 86, 168, 21}, k);
    pause(p, 100, site::additionDelay);
    clearUpperArea(p);
    showAdditionResult(p);
    runAdditionShow(p);
}

void explainSubtraction(Program& p) {
    const ProblemState& s = p.problem;
    Kit& kit = p.kit;
    flashText(p, 3, 0, operationSentence("-"));
    kit.line(2, 29, 317, 29, 3);
    kit.line(1, 30, 318, 30, 0);
    kit.line(2, 31, 317, 31, 3);
    flashText(p, 6, 2,
              equationStart(s) + " MEANS YOU" + " START WITH" + numberText(s.firstOperand));
    for (int g = 1; g <= s.firstOperand; ++g) {
        drawTakeAwayBox(p, g);
        toggleSound(p);
        playEffect(p, Effect::octavesUp);
        pause(p, 100, site::subtractionDelay);
    }
    flashText(p, 17, 9, "NOW YOU MUST TAKE AWAY" + numberText(s.secondOperand));
    int h = 126;
    for (int g = 1; g <= s.secondOperand; ++g) {
        h -= 2;
        // Works from the right: for 5 - 2 the arrows point at x = 120 and 96, under boxes 5 and 4.
        // Each has its own height, so their horizontal lines stay apart.
        drawArrow(p, 24 * (s.firstOperand - g) + 24, h);
        toggleSound(p);
        playEffect(p, Effect::triadOctaves);
        pause(p, 100, site::subtractionDelay);
    }
    slideAwayTakenBoxes(p);
    pause(p, 100, site::subtractionDelay);
    drawCenteredText(p, 2, solvedEquation(s), 0);
    runSubtractionShow(p);
}

} // namespace zarnix
