// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnixvaders: a shot flying up its column, the hit or the miss, and the
// score with the status line.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/helpers.h"
#include "core/program.h"
#include "core/random.h"
#include "extras/robots.h"
#include "games/common/screens.h"
#include "games/vaders/vaders_play.h"
#include "games/vaders/vaders_sites.h"
#include "records/answer_record.h"
#include "records/records.h"

namespace zarnix {

namespace {

// Carries one shot from firing to score. fireNumber reads the number wanted by the shooter's
// column, records the shot and lets it fly; only then does it judge the hit, and scoreShot books
// the result. A hit alone changes the column: its depth and its queue shrink together, and both
// must keep describing the same problems. Messages share one row, which is blanked before each
// flight.
constexpr int messageRow = 23;
constexpr int firstFiringFrame = 4; // of the shooter's six
constexpr int lastFiringFrame = 6;

void blankMessageRow(Kit& kit) {
    kit.printText(messageRow, 3, std::string(35, ' '));
}

void threeTones(Program& p, int first, int second, int third) {
    // The order of the pitches tells the player the result: falling for too low, rising for too
    // high, down and up again for an empty column.
    for (const int hertz : {first, second, third}) {
        playTone(p, hertz, 2);
    }
}

// The number rises from row 20 to just below the column's bottom problem
// while the shooter flashes its firing frames.
void flyShot(Program& p, int n) {
    VadersState& v = p.vaders;
    const int column = shotTextColumn(v.shooterColumn);
    // Padded to two characters, so that the two blanks that erase it below always cover the whole
    // number.
    const std::string digits = n < 10 ? " " + std::to_string(n) : std::to_string(n);
    int frame = firstFiringFrame;
    // The loop stops one row below the bottom problem, so the shot never overwrites it. The tone
    // climbs by 4 Hz with each row.
    for (int row = invading::fullDepth; row > depthOf(v, v.shooterColumn); --row) {
        drawTextAt(p, row, column, digits, 2);
        playTone(p, 800 - 4 * row, 0.5);
        pause(p, 1, site::vadersShot);
        showPicture(p, shooterCode(frame));
        frame = frame == lastFiringFrame ? firstFiringFrame : frame + 1;
        p.kit.printText(row, column, "  ");
    }
}

// The bottom problem counts down from nine to nought and vanishes.
void destroyBottomProblem(Program& p) {
    VadersState& v = p.vaders;
    praiseLine(p, PraiseLength::shortLine);
    drawCenteredText(p, messageRow, p.game.messageLine, 0);
    // A reference into the game's state: the assignment below moves the column's real bottom up.
    int& depth = depthOf(v, v.shooterColumn);
    const int column = problemTextColumn(v.shooterColumn);
    const std::string blanks(8, ' ');
    p.kit.printText(depth, column, blanks);
    for (char digit = '9'; digit >= '0'; --digit) {
        drawTextAt(p, depth, column, std::string(7, digit), 2);
        pause(p, 1, site::vadersHit);
        playTone(p, cint(p.random.rnd() * 100 + 100), 0.2);
    }
    // Blanked while depth still names the problem's own row; after the decrease this would wipe
    // the row above.
    p.kit.printText(depth, column, blanks);
    depth = std::max(invading::emptyDepth, depth - 1);
    // The oldest record stands first in the queue and belongs to the bottom problem. Removing it
    // makes the next problem the new target.
    queueOf(v, v.shooterColumn).erase(0, invading::recordSize);
    noteColumnProblemGone(p, v.shooterColumn);
}

void scoreShot(Program& p, bool right) {
    VadersState& v = p.vaders;
    // A hit earns twice what a miss costs: problem type 2 on level 3 gives 30 points, so a hit
    // adds 60 and a miss takes 30.
    const int points = p.problem.problemType * v.vadersLevel * 5;
    if (right) {
        ++v.rightCount;
        p.game.gameScore += 2 * points;
    } else {
        ++v.wrongCount;
        p.game.gameScore -= points;
        // Drops shots typed ahead, so that one mistake does not run into the next.
        flushKeys(p);
    }
    // The score never goes below zero: a miss worth 30 at a score of 20 leaves 0.
    p.game.gameScore = std::max<std::int32_t>(p.game.gameScore, 0);
    drawVadersStatus(p);
    if (right && v.vadersLevel < 4) {
        robotReward(p);
    }
}

} // namespace

void fireNumber(Program& p, int n) {
    VadersState& v = p.vaders;
    const int target = missingNumberOf(v, v.shooterColumn);
    // Recorded before the hit is handled, while the problem shot at is still first in the queue.
    recordColumnShot(p, v.shooterColumn, n, n == target);
    blankMessageRow(p.kit);
    flyShot(p, n);
    bool right = false;
    // The empty column must be tested first: its target 0 is below every number fired and would
    // otherwise be reported as too high. It still counts as a wrong shot.
    if (target == 0) {
        drawCenteredText(p, messageRow, "WHAT ARE YOU SHOOTING AT ???", 0);
        threeTones(p, 100, 40, 100);
    } else if (n == target) {
        destroyBottomProblem(p);
        right = true;
    } else if (target > n) {
        drawCenteredText(p, messageRow, "THAT'S TOO LOW !!!", 0);
        threeTones(p, 100, 70, 40);
    } else {
        drawCenteredText(p, messageRow, "THAT'S TOO HIGH !!!", 0);
        threeTones(p, 40, 70, 100);
    }
    scoreShot(p, right);
}

void drawVadersStatus(Program& p) {
    const VadersState& v = p.vaders;
    drawCenteredText(p, 24,
                     " RIGHT=" + std::to_string(v.rightCount) +
                         " WRONG=" + std::to_string(v.wrongCount) +
                         " SCORE=" + std::to_string(p.game.gameScore) + " ",
                     0);
}

} // namespace zarnix
