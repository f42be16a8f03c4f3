// SPDX-License-Identifier: GPL-3.0-or-later
// A Program ready to play Zarnixpede steps on the real pictures and fonts,
// with helpers that lay out the field: the snake, the blocks and the
// equation, so a test can start from a position of its own.
#pragma once

#include <array>
#include <string>

#include "core/keys.h"
#include "games/pede/pede.h"
#include "games/pede/pede_play.h"
#include "tests/climber/climber_fixture.h"

namespace zarnix::testing {

// Blocks parked in the top-left corner, far from the row the snake starts on.
constexpr PixelPoint parkedTrue{10, 30};
constexpr PixelPoint parkedFalse{20, 30};

class PedeTest : public ClimberTest {
  protected:
    PedeTest() {
        program.game.currentGame = Game::pede;
        showPicture(program, PictureCode::pedeMenu);
        startPedeGame(program);
        setEquation(3, "+", 4, 7, 7);
        placeBlocks(parkedTrue, parkedFalse);
    }

    PedeState& pede() { return program.pede; }
    int pixel(PixelPoint at) const { return kit.pointColour(at.x, at.y); }
    int bodyLength() const { return static_cast<int>(program.pede.body.size()); }
    PixelPoint head() const { return pixelOf(program.pede.body.back()); }
    // The cell `steps` cells right of the head.
    PixelPoint aheadOfHead(int steps) const {
        return {head().x + pedeField::cellSize * steps, head().y};
    }

    void setEquation(int first, const std::string& op, int second, int correct, int shown) {
        ProblemState& q = program.problem;
        q.firstOperand = first;
        q.operatorChar = op;
        q.secondOperand = second;
        q.correctAnswer = correct;
        q.shownResult = shown;
        pede().truth = correct == shown ? Truth::isTrue : Truth::isFalse;
    }

    void putImageAt(PedeImage image, PixelPoint at) {
        kit.putImage(at.x, at.y, program.sprites.pede[static_cast<size_t>(image)], PutMode::Pset);
    }

    // Erases the blocks on the field and puts T and F where the test wants
    // them, with no bonus block.
    void placeBlocks(PixelPoint trueAt, PixelPoint falseAt) {
        PedeState& s = pede();
        if (s.trueCell.x >= pedeField::left) {
            eraseCell(program.kit, s.trueCell);
            eraseCell(program.kit, s.falseCell);
        }
        if (s.bonusCell) {
            eraseCell(program.kit, *s.bonusCell);
            s.bonusCell.reset();
        }
        s.trueCell = trueAt;
        s.falseCell = falseAt;
        putImageAt(pedeTrueImage, trueAt);
        putImageAt(pedeFalseImage, falseAt);
    }

    // A snake of one cell, on an empty field.
    void keepOnlyHeadAt(PedeCell cell) {
        clearField(program.kit);
        pede().body = {cell};
        putSegment(program, cell);
        placeBlocks(parkedTrue, parkedFalse);
    }

    void placeBonus(PixelPoint at) {
        pede().bonusCell = at;
        putImageAt(pedeBonusImage, at);
    }

    // One tick with `key` typed before it (none when empty).
    PedeOutcome tickWith(const std::string& key = "") {
        if (!key.empty()) {
            kit.pushKey(key);
        }
        return pedeTick(program);
    }

    PedeOutcome ticks(int n) {
        PedeOutcome outcome = PedeOutcome::going;
        for (int i = 0; i < n && outcome == PedeOutcome::going; ++i) {
            outcome = tickWith();
        }
        return outcome;
    }

    const ScoreTable& pedeTable() const { return program.records.scoreTables[1]; }
};

} // namespace zarnix::testing
