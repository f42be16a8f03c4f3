// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnixpede: the tick of movement with its tests, the T and F blocks, the
// bonus spiral, the crash with its flash and the count of the length.
#include <array>
#include <string>
#include <string_view>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "extras/colours.h"
#include "extras/robots.h"
#include "games/pede/pede_play.h"
#include "games/pede/pede_sites.h"
#include "problems/problems.h"
#include "records/answer_record.h"
#include "records/records.h"

namespace zarnix {

namespace {

// Moves the snake one cell a tick and carries out what the new cell leads to. pedeTick waits,
// takes a key, pushes the new head onto the back of p.pede.body and only then tests for wall,
// blocks and body, in that order. A right block lengthens the snake and brings the next equation;
// a wrong block, a wall or the body ends the game with the reason on the message row. A crash
// after a right answer and a filled field both end in the count, which walks the body from the
// tail and records the score.
void blankMessageRow(Program& p) {
    drawCenteredText(p, pedeField::messageRow, std::string(32, ' '), 0);
}

// ---- Moving ----

// An arrow turns the snake, unless it would reverse it.
void steer(PedeState& s, const std::string& key) {
    using enum PedeDirection;
    // The key is compared with the current direction, and a tick takes only one key before the
    // snake moves. Two quick turns are therefore spread over two moves, and the head can't fold
    // back onto the cell behind it.
    if (key == keys::up && s.direction != down) {
        s.direction = up;
    } else if (key == keys::right && s.direction != left) {
        s.direction = right;
    } else if (key == keys::down && s.direction != up) {
        s.direction = down;
    } else if (key == keys::left && s.direction != right) {
        s.direction = left;
    }
}

// The cell may lie outside the field; the caller tests that before it reads or draws there.
PedeCell nextCell(PedeCell cell, PedeDirection direction) {
    switch (direction) {
    case PedeDirection::up:
        return {cell.x, cell.y - 1};
    case PedeDirection::right:
        return {cell.x + 1, cell.y};
    case PedeDirection::down:
        return {cell.x, cell.y + 1};
    case PedeDirection::left:
        return {cell.x - 1, cell.y};
    }
    return cell;
}

// Compares the top-left pixels of cells, so lastCellX and lastCellY are still inside.
bool inWall(PixelPoint at) {
    return at.x < pedeField::left || at.x > pedeField::lastCellX || at.y < pedeField::top ||
           at.y > pedeField::lastCellY;
}

// Only shows the reason and returns the outcome. The flash and the count follow later, when
// playPedeGame calls pedeCrash.
PedeOutcome crashWith(Program& p, std::string_view message) {
    drawCenteredText(p, pedeField::messageRow, message, 0);
    return PedeOutcome::crashed;
}

// The head moves on; the tail follows once the snake is long enough.
void stepForward(Program& p, PedeCell head) {
    PedeState& s = p.pede;
    putSegment(p, head);
    if (p.config.soundOn) {
        // The pitch rises with the length, the new head included: 218 for six cells, 230 for ten.
        playTone(p, 3.0 * static_cast<double>(s.body.size()) + 200.0, 0.1);
    }
    pause(p, 1, site::pedeTick);
    // pedeTick has already added the head. With a target of 10 the snake keeps its tail until the
    // tenth cell is added, then loses one cell a tick and so settles at nine.
    if (static_cast<int>(s.body.size()) >= s.targetLength) {
        eraseCell(p.kit, pixelOf(s.body.front()));
        s.body.pop_front();
    }
}

// ---- Blocks ----

void eraseBlocks(Program& p) {
    const PedeState& s = p.pede;
    eraseCell(p.kit, s.trueCell);
    eraseCell(p.kit, s.falseCell);
    // The bonus cell is empty once the block was hit or if none was placed.
    if (s.bonusCell) {
        eraseCell(p.kit, *s.bonusCell);
    }
}

std::string wrongTrueMessage(const ProblemState& q) {
    return "SORRY," + numberText(q.firstOperand) + " " + q.operatorChar +
           numberText(q.secondOperand) + " IS REALLY" + numberText(q.correctAnswer) + " !!!";
}

// Rings widen around the head, their notes rising with them.
void ringsAround(Program& p, PixelPoint head) {
    for (int radius = 4; radius <= 40; ++radius) {
        // The added 2 moves the centre from the cell's corner to the middle of the 5 x 5 image.
        // Radius 4 gives colour 1, 5 gives 2, 6 gives 3, and 7 starts again with 1.
        p.kit.circle(head.x + 2, head.y + 2, radius, (radius - 4) % 3 + 1);
        if (p.config.soundOn) {
            playMusic(p, "MF MN T255 L64 N=" + std::to_string(radius));
        }
        pause(p, 4, site::pedeCircles);
    }
}

void celebrateRightBlock(Program& p) {
    PedeState& s = p.pede;
    const PixelPoint head = pixelOf(s.body.back());
    praiseLine(p, PraiseLength::longLine);
    drawCenteredText(p, pedeField::messageRow, p.game.messageLine, 0);
    // Saved after the praise is written, so the restore removes the rings but keeps the message.
    saveScreen(p);
    ringsAround(p, head);
    pause(p, 10, site::pedeCircles);
    restoreScreen(p);
    // The restored picture still shows the old blocks, so they are erased after it. The head
    // stands on one of them and is drawn again next; stepForward doesn't run in this tick.
    eraseBlocks(p);
    putSegment(p, s.body.back());
    robotReward(p);
    s.targetLength += 5;
    clearMessageArea(p.kit);
    // From now on a crash is scored; without a right answer pedeCrash gives 0.
    s.anyCorrect = true;
}

// ---- Bonus ----

constexpr std::array<std::string_view, 28> spiralStrokes{
    "R6 ", "D8 ", "L8 ", "U10", "R10", "D12", "L12", "U14", "R14", "D16",
    "L16", "U18", "R18", "D20", "L20", "U22", "R22", "D24", "L24", "U26",
    "R26", "D28", "L28", "U30", "R30", "D32", "L32", "U32"};

int randomInk(Random& random) {
    return random.below(3, 1);
}

void drawSpiral(Program& p, PixelPoint block) {
    // The path goes on from this point, two pixels above the block. With R6, D8, L8 and U10 it
    // closes round the block, and each further turn lies two pixels outside the last.
    p.kit.plot(block.x, block.y - 2, randomInk(p.random));
    for (std::string_view stroke : spiralStrokes) {
        p.kit.drawPath(stroke);
        // The colour set here is for the next stroke; the first one is drawn before any such
        // setting.
        p.kit.drawPath("C" + std::to_string(randomInk(p.random)));
        playEffect(p, Effect::chordUp);
        pause(p, 10, site::pedeBonusSpiral);
    }
}

// ---- Crash ----

// Thirty-two colour settings with a noise; with the switch only the waits.
void crashFlash(Program& p) {
    for (int background = 0; background <= 15; ++background) {
        for (int palette = 0; palette <= 1; ++palette) {
            if (!p.config.noCrashFlash) {
                checkKit(p, p.kit.setCgaPalette(background, palette), site::pedeCrashPalette);
                randomTone(p, 100, 37, 0.1);
            }
            // The wait stands outside the test, so the crash lasts through the same 32 waits
            // without the flash.
            pause(p, 1, site::pedeCrashFlash);
        }
    }
}

void drawCountLines(Program& p, int length) {
    const PedeState& s = p.pede;
    drawCenteredText(p, pedeField::equationRow,
                     "LENGTH" + numberText(length) + " x SPEED" + numberText(s.speed) + " x SKILL" +
                         numberText(s.skill),
                     1);
    drawCenteredText(p, pedeField::messageRow, "SCORE =" + numberText(length * s.speed * s.skill),
                     1);
}

// The body is erased from the tail, one cell a step, while the length and
// the score it gives are counted up.
PedeOutcome countLength(Program& p) {
    const PedeState& s = p.pede;
    const int length = static_cast<int>(s.body.size());
    // Stops one short, so the last cell isn't erased here: after a crash it is the head that was
    // pushed but not drawn. With six cells, five are erased and the shown length goes from 2 to 6.
    for (int n = 1; n <= length - 1; ++n) {
        if (p.config.soundOn) {
            playTone(p, n + 50, 1.3);
        }
        eraseCell(p.kit, pixelOf(s.body[static_cast<size_t>(n - 1)]));
        p.keys.currentKey = readKeyUpper(p.kit);
        handleHotKey(p);
        if (p.keys.quitAnswer) {
            // Leaving here skips the recording of the game.
            return PedeOutcome::quit;
        }
        pause(p, 8, site::pedeCount);
        drawCountLines(p, n + 1);
    }
    return PedeOutcome::going;
}

// The length counted up and the game recorded.
PedeOutcome scoreTheSnake(Program& p) {
    const PedeState& s = p.pede;
    clearMessageArea(p.kit);
    if (countLength(p) == PedeOutcome::quit) {
        return PedeOutcome::quit;
    }
    // The size still counts the cell where the snake crashed, since the count erases only on the
    // screen. Ten cells at speed 3 and skill 2 give 60. The score must be set before
    // recordGameResult below.
    p.game.gameScore = static_cast<std::int32_t>(s.body.size()) * s.speed * s.skill;
    pause(p, 100, site::pedeCount);
    clearField(p.kit);
    clearMessageArea(p.kit);
    recordGameResult(p);
    return PedeOutcome::going;
}

} // namespace

PedeOutcome pedeTick(Program& p) {
    PedeState& s = p.pede;
    // Waiting comes before reading, so a key pressed during the wait steers this very move.
    pause(p, pedeTickHundredths(s.speed), site::pedeTick);
    p.keys.currentKey = readKeyUpper(p.kit);
    // The marker is up only for the hot keys of running play and must be down again before the
    // tick goes on.
    p.keys.inGameMarker = true;
    handleHotKey(p);
    p.keys.inGameMarker = false;
    if (p.keys.quitAnswer) {
        return PedeOutcome::quit;
    }
    steer(s, p.keys.currentKey);

    const PedeCell head = nextCell(s.body.back(), s.direction);
    // Pushed before the tests: the celebration takes the head from the back of the body, and the
    // final count includes this cell.
    s.body.push_back(head);
    const PixelPoint at = pixelOf(head);
    if (inWall(at)) {
        return crashWith(p, "YOUR ZARNIXPEDE RAN INTO THE WALL!");
    }
    // The T and F images have colour 3 at their corner, so they must be recognised before the
    // colour test below, which would take them for the snake.
    if (at == s.trueCell) {
        return reachBlock(p, PedeBlock::trueBlock);
    }
    if (at == s.falseCell) {
        return reachBlock(p, PedeBlock::falseBlock);
    }
    // No return here: the bonus block is no answer, and the snake moves on over it in the same
    // tick.
    if (s.bonusCell && at == *s.bonusCell) {
        bonusSpiral(p);
    }
    // The screen itself tells where the body is. The tail is erased only in stepForward, so the
    // cell it is about to leave still counts as a crash.
    if (p.kit.pointColour(at.x, at.y) == 3) {
        return crashWith(p, "YOUR ZARNIXPEDE RAN INTO ITSELF!");
    }
    stepForward(p, head);
    return PedeOutcome::going;
}

PedeOutcome reachBlock(Program& p, PedeBlock block) {
    blankMessageRow(p);
    const bool saidTrue = block == PedeBlock::trueBlock;
    // Right when block and equation agree, so the F on a false equation counts too: false ==
    // false.
    const bool right = saidTrue == (p.pede.truth == Truth::isTrue);
    // Recorded before anything else, because a right answer soon brings a new equation in place of
    // this one.
    recordCurrentAnswer(p, saidTrue ? "T" : "F", right);
    if (right) {
        celebrateRightBlock(p);
        return showPedeEquation(p) ? PedeOutcome::going : PedeOutcome::filled;
    }
    if (saidTrue) {
        return crashWith(p, wrongTrueMessage(p.problem));
    }
    return crashWith(p, "SORRY, THE EQUATION IS TRUE!");
}

void bonusSpiral(Program& p) {
    PedeState& s = p.pede;
    drawCenteredText(p, pedeField::messageRow, "  YOU HIT THE BONUS BLOCK !!!!  ", 0);
    playEffect(p, Effect::busyScaleLow);
    playEffect(p, Effect::busyScaleHigh);
    saveScreen(p);
    // Needs the bonus cell, which is why it is reset only at the end.
    drawSpiral(p, s.bonusCell.value());
    pause(p, 50, site::pedeBonusSpiral);
    playEffect(p, Effect::longArpeggio);
    pause(p, 50, site::pedeBonusSpiral);
    restoreScreen(p);
    // The saved screen still holds the bonus message, so it has to be blanked after the restore.
    blankMessageRow(p);
    s.targetLength += 10;
    // Without this, eraseBlocks would later wipe a cell where the snake may lie by then.
    s.bonusCell.reset();
}

PedeOutcome pedeCrash(Program& p) {
    crashFlash(p);
    // The flash leaves its last colour setting behind, so the player's colours are set again.
    applyColours(p);
    eraseBlocks(p);
    pause(p, 50, site::pedeCrashFlash);
    playEffect(p, Effect::dirge);
    pause(p, 200, site::pedeCrashFlash);
    // A game without a right answer is not recorded, but still goes on to the final screen with a
    // score of 0.
    if (!p.pede.anyCorrect) {
        clearField(p.kit);
        clearMessageArea(p.kit);
        p.game.gameScore = 0;
        return PedeOutcome::going;
    }
    return scoreTheSnake(p);
}

// The field is full after a right block, so the game ends as a win: a
// fanfare instead of the crash, then the count and the score.
PedeOutcome pedeFilledField(Program& p) {
    drawCenteredText(p, pedeField::messageRow, "YOUR ZARNIXPEDE FILLS THE FIELD!", 0);
    pause(p, 50, site::pedeCrashFlash);
    playEffect(p, Effect::fanfare);
    pause(p, 200, site::pedeCrashFlash);
    return scoreTheSnake(p);
}

} // namespace zarnix
