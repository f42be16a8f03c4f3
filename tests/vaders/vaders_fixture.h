// SPDX-License-Identifier: GPL-3.0-or-later
// A Program with the real pictures and fonts, ready to play Zarnixvaders
// steps on a scripted machine, with helpers that fill the columns.
#pragma once

#include <string>
#include <string_view>

#include "core/helpers.h"
#include "games/vaders/vaders.h"
#include "games/vaders/vaders_play.h"
#include "problems/problems.h"
#include "tests/climber/climber_fixture.h"

namespace zarnix::testing {

class VadersTest : public ClimberTest {
  protected:
    VadersTest() {
        program.game.currentGame = Game::vaders;
        program.problem.operatorSet = "+-x/";
        program.problem.problemType = 7;
    }

    VadersState& vaders() { return program.vaders; }

    // The menu picture with the field set up at menu speed `speed`, without
    // the level start.
    void setUpField(int speed) {
        showPicture(program, PictureCode::vadersMenu);
        program.problem.menuSpeed = speed;
        setUpVadersField(program);
        ++vaders().vadersLevel;
    }

    // Puts `count` new problems into column `column` as if waves had dropped
    // them there: the oldest at the bottom.
    void fillColumn(int column, int count) {
        int& depth = depthOf(vaders(), column);
        std::string& queue = queueOf(vaders(), column);
        for (int k = 0; k < count; ++k) {
            generateProblem(program);
            queue += missingNumberRecord(program);
            ++depth;
        }
        for (int row = depth, k = 0; row >= 5; --row, ++k) {
            kit.printText(row, problemTextColumn(column), "        ");
            drawTextAt(program,
                       row,
                       problemTextColumn(column),
                       missingNumberText(std::string_view(queue).substr(4 * static_cast<size_t>(k), 4)),
                       0);
        }
    }

    void standUnder(int column) {
        vaders().shooterColumn = column;
        program.vaders.shooterX = vaders().columnX[static_cast<size_t>(column - 1)];
    }

    int bottomNumber() { return missingNumberOf(vaders(), vaders().shooterColumn); }

    // Any pixel other than the background in the text cells of a row.
    bool cellsDrawn(int row, int column, int width) const {
        for (int y = 8 * (row - 1); y < 8 * row; ++y) {
            for (int x = 8 * (column - 1); x < 8 * (column - 1 + width); ++x) {
                if (pixel(x, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    // Runs main-loop passes until one ends the play or `passes` have run.
    VadersOutcome runPasses(int passes) {
        VadersOutcome outcome = VadersOutcome::Going;
        for (int k = 0; k < passes && outcome == VadersOutcome::Going; ++k) {
            outcome = vadersPass(program);
        }
        return outcome;
    }
};

} // namespace zarnix::testing
