// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnixpede: the menu, the start of a game, the equations with their
// blocks, and the final screen with its clock-hand sweep.
#include "games/pede/pede.h"

#include <array>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "games/common/screens.h"
#include "games/pede/pede_play.h"
#include "games/pede/pede_sites.h"
#include "problems/problems.h"
#include "records/answer_record.h"

namespace zarnix {

namespace {

// ---- Menu ----

// The menu grid's selected cell sits at (24 speed + 57, 16 type + 37).
constexpr int pedeMenuCellLeft = 57;
// Speed 1 with type 1 thus puts the selected cell at (81, 53).
constexpr int pedeMenuCellTop = 37;

// ---- Final screen ----

// The title band, copied into the middle of the field.
void copyTitle(Program& p) {
    // The band is read from the screen each time, so the title at the top has to stay intact while
    // the sweep runs.
    p.kit.getImage(22, 4, 189, 21, p.scratch.image);
    p.kit.putImage(77, 89, p.scratch.image, PutMode::Pset);
}

// The title is copied after the line, so no line stays across it. One key poll for each line lets
// a key end the sweep between two lines.
FinalKey sweepStep(Program& p, int x1, int y1, int x2, int y2, int colour) {
    p.kit.line(x1, y1, x2, y2, colour);
    copyTitle(p);
    return pollFinalScreenKey(p);
}

// The lines turn about the centre of the field like the hand of a clock.
FinalKey sweepOnce(Program& p, int colour) {
    // The two ends add up to (318, 199), which makes every line pass through (159, 99.5). The
    // upper end runs from (10, 30) to (305, 30) while the lower one runs back from (308, 169) to
    // (13, 169).
    for (int x = 10; x <= 305; x += 5) {
        const FinalKey key = sweepStep(p, x, 30, 318 - x, 169, colour);
        if (key != FinalKey::wait) {
            return key;
        }
    }
    // Now the ends run along the sides, from (10, 169)-(309, 30) to (10, 31)-(309, 168), which
    // brings the hand round to where the next sweep starts.
    for (int y = 30; y <= 169; y += 3) {
        const FinalKey key = sweepStep(p, 10, 199 - y, 309, y, colour);
        if (key != FinalKey::wait) {
            return key;
        }
    }
    return FinalKey::wait;
}

// Colour 0 is left out, so each sweep paints over the last one instead of erasing it. It returns
// only with space or quit, never with wait.
FinalKey runSweep(Program& p) {
    while (true) {
        for (int colour = 1; colour <= 3; ++colour) {
            const FinalKey key = sweepOnce(p, colour);
            if (key != FinalKey::wait) {
                return key;
            }
        }
    }
}

} // namespace

// pixelOf adds no field offset, while placeBlock does. The snake can meet a block exactly only
// because the field's left and top edges are multiples of the cell size.
void putSegment(Program& p, PedeCell cell) {
    const PixelPoint at = pixelOf(cell);
    p.kit.putImage(at.x, at.y, p.sprites.pede[pedeSegmentImage], PutMode::Pset);
}

// Takes a pixel, not a cell: body cells go through pixelOf first, while the blocks are stored as
// pixels already.
void eraseCell(Kit& kit, PixelPoint at) {
    kit.fillBox(at.x, at.y, at.x + pedeField::cellSize - 1, at.y + pedeField::cellSize - 1, 0);
}

void clearField(Kit& kit) {
    kit.fillBox(pedeField::left, pedeField::top, pedeField::right, pedeField::bottom, 0);
}

void clearMessageArea(Kit& kit) {
    kit.fillBox(pedeField::left, pedeField::messageTop, pedeField::right, pedeField::messageBottom,
                0);
}

// A finished game leads back to the menu; quitting, in the menu or in a game, leaves altogether.
void playPede(Program& p) {
    enterGame(p, Game::pede);
    while (runPedeMenu(p)) {
        if (playPedeGame(p) == PedeOutcome::quit) {
            return;
        }
    }
}

bool runPedeMenu(Program& p) {
    showPicture(p, gameInfo(Game::pede).menuPicture);
    // Drops the keys typed before the picture was up, so that they don't choose a cell.
    flushKeys(p);
    return chooseOnBlinkingGrid(p, pedeMenuCellLeft, pedeMenuCellTop, site::pedeMenuBlink);
}

PedeOutcome playPedeGame(Program& p) {
    startPedeGame(p);
    // The result needs no test here, as the field has just been cleared and holds only the
    // starting snake.
    showPedeEquation(p);
    PedeOutcome outcome = PedeOutcome::going;
    {
        // The inner block ends this object's life before the crash and the final screen begin.
        const AwayKey pauses(p, keys::pause);
        while (outcome == PedeOutcome::going) {
            outcome = pedeTick(p);
        }
    }
    if (outcome == PedeOutcome::quit) {
        return PedeOutcome::quit;
    }
    const bool filled = outcome == PedeOutcome::filled;
    // Both endings can still return quit, because the player may leave while the length is
    // counted.
    if ((filled ? pedeFilledField(p) : pedeCrash(p)) == PedeOutcome::quit) {
        return PedeOutcome::quit;
    }
    return showPedeFinalScreen(p);
}

void startPedeGame(Program& p) {
    PedeState& s = p.pede;
    clearField(p.kit);
    clearMessageArea(p.kit);
    // Speed and skill are copied for the whole game: they set the pace and later multiply the
    // score.
    s.speed = p.problem.menuSpeed;
    s.skill = p.problem.problemType;
    p.game.gameScore = 0;
    s.anyCorrect = false;
    s.targetLength = 10;
    s.direction = PedeDirection::right;
    s.bonusCell.reset();
    s.body.clear();
    for (int i = 0; i < pedeField::startLength; ++i) {
        // The cells are pushed from left to right, so the back of the body is the head and the
        // front the tail, which fits the starting direction.
        s.body.push_back({pedeField::startFirstColumn + i, pedeField::startRow});
        putSegment(p, s.body.back());
    }
}

bool showPedeEquation(Program& p) {
    PedeState& s = p.pede;
    // Cleared first, so that a bonus block left over from the last equation can't be hit or erased
    // any more.
    s.bonusCell.reset();
    if (freeFieldCells(p.kit) < 2) {
        return false;
    }
    s.truth = generateTrueFalseProblem(p) == 1 ? Truth::isTrue : Truth::isFalse;
    drawCenteredText(p, pedeField::equationRow, trueFalseText(p), 0);
    noteProblemShown(p, trueFalseText(p));
    // placeBlock draws at once, so the F finds the T's cell taken and can't land on it.
    s.trueCell = placeBlock(p, p.sprites.pede[pedeTrueImage]);
    s.falseCell = placeBlock(p, p.sprites.pede[pedeFalseImage]);
    // A bonus block comes in about one equation in five, and only if a third cell is free.
    if (p.random.below(5, 1) == 5 && freeFieldCells(p.kit) > 0) {
        s.bonusCell = placeBlock(p, p.sprites.pede[pedeBonusImage]);
        drawCenteredText(p, pedeField::messageRow, "HIT BONUS BLOCK FOR EXTRA POINTS", 0);
    }
    pause(p, 100, site::pedeEquation);
    return true;
}

int freeFieldCells(Kit& kit) {
    int free = 0;
    for (int column = 0; column < pedeField::columns; ++column) {
        for (int row = 0; row < pedeField::rows; ++row) {
            free += kit.pointColour(column * pedeField::cellSize + pedeField::left,
                                    row * pedeField::cellSize + pedeField::top) == 0;
        }
    }
    return free;
}

// Tries random cells until one is free. With none free it would never return, so callers ask
// freeFieldCells first.
PixelPoint placeBlock(Program& p, const ImageStore& image) {
    PixelPoint at;
    do {
        at.x = p.random.below(pedeField::columns) * pedeField::cellSize + pedeField::left;
        at.y = p.random.below(pedeField::rows) * pedeField::cellSize + pedeField::top;
    } while (p.kit.pointColour(at.x, at.y) != 0);
    p.kit.putImage(at.x, at.y, image, PutMode::Pset);
    return at;
}

PedeOutcome showPedeFinalScreen(Program& p) {
    drawCenteredText(p, pedeField::equationRow, "SCORE =" + numberText(p.game.gameScore), 0);
    drawCenteredText(p, pedeField::messageRow, "SPACEBAR=CONTINUE  P=PRINT CERTIF!", 0);
    // Keys typed during the count are dropped, or a space among them would skip this screen.
    flushKeys(p);
    if (runSweep(p) == FinalKey::quit) {
        return PedeOutcome::quit;
    }
    passTurnIfTakingTurns(p);
    return PedeOutcome::going;
}

} // namespace zarnix
