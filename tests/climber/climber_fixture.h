// SPDX-License-Identifier: GPL-3.0-or-later
// A Program in graphics mode with the real pictures and fonts in memory and
// the sprites built, ready to play Climber steps on a scripted machine.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/keys.h"
#include "games/climber/climber.h"
#include "games/climber/climber_play.h"
#include "games/common/screens.h"
#include "games/common/sprites.h"
#include "platform/pictures.h"
#include "problems/problems.h"
#include "records/records.h"
#include "tests/support/built_assets.h"
#include "tests/support/machine_test.h"
#include "tests/support/temporary_folder.h"

namespace zarnix::testing {

using test_support::builtFonts;
using test_support::builtPictures;

class ClimberTest : public MachineTest {
  protected:
    ClimberTest() {
        program.config.dataDir = folder.string() + "/";
        program.config.scoreFilePath = program.config.dataDir + "ZARNIX.SCO";
        program.config.databaseFilePath = program.config.dataDir + "ZARNIX.DAT";
        program.records.playerName = "ANN";

        kit.setGraphicsMode(1);
        KitState& state = kit.state();
        // Numbers 0 to 28 become valid; a number whose built picture has no width gets no buffer.
        // The others get their own copy, so drawing into a buffer does not change the shared
        // pictures.
        state.buffers.resize(29);
        for (int k = 0; k <= picture::last; ++k) {
            const Picture& picture = builtPictures()[static_cast<size_t>(k)];
            if (picture.width > 0) {
                state.buffers[static_cast<size_t>(k)] = std::make_unique<Picture>(picture);
            }
        }
        for (int n = 1; n <= 3; ++n) {
            state.fonts[static_cast<size_t>(n)] =
                std::make_unique<Font>(builtFonts()[static_cast<size_t>(n)]);
        }
        buildSprites(program);
        loadScoreFile(program);
        program.game.currentGame = Game::climber;
        program.problem.operatorSet = "++++";
    }

    ClimberState& climber() { return program.climber; }

    // The kit's away key at every wait from now on, each change once; Esc
    // and Y quit soon after it first is the pause key.
    void watchAwayKeysAndQuit() {
        machine.onWait = [this](Kit&, std::int64_t) {
            if (awayKeys.empty() || awayKeys.back() != kit.awayKey()) {
                awayKeys.push_back(kit.awayKey());
                if (awayKeys.back() == keys::pause && awayKeys.size() <= 2) {
                    machine.keyAt(machine.hundredths() + 50, keys::esc);
                    machine.keyAt(machine.hundredths() + 150, "Y");
                }
            }
        };
    }
    std::vector<std::string> awayKeys;
    int pixel(int x, int y) const { return kit.pointColour(x, y); }

    // The play area of a problem with holes of our choosing, balls parked
    // where they stay out of the way unless a test moves them.
    void layOutPlayArea(int hole1, int hole2, int hole3) {
        kit.copyBufferToScreen(21, 0, 0, 24, 32, 295, 192);
        climberDrawn = false;
        for (bool& drawn : ballDrawn) {
            drawn = false;
        }
        ClimberState& c = climber();
        c.holeX = {hole1, hole2, hole3};
        for (int k = 1; k <= 3; ++k) {
            kit.fillBox(c.holeLeft(k), 32 * k + 36, c.holeLeft(k) + 15, 32 * k + 38, 0);
        }
        program.problem.firstOperand = 2;
        program.problem.secondOperand = 3;
        program.problem.operatorChar = "+";
        program.problem.correctAnswer = 5;
        c.answerSlot = 7;
        placeClimber(60, 154);
        c.climberDX = 3;
        c.bob = 0;
        c.bobStep = 2;
        for (int k = 1; k <= 4; ++k) {
            parkBall(k, k % 2 == 1 ? 250 : 200, 0);
        }
    }

    // Moves the climber (erased and redrawn) to stand on storey floorY.
    void placeClimber(int x, int floorY) {
        ClimberState& c = climber();
        if (climberDrawn) {
            // The erasing call must come before the new position is stored, as it works from the
            // old one.
            putClimber(program);
        }
        c.climberX = x;
        c.floorY = floorY;
        c.climberY = floorY - c.bob;
        putClimber(program);
        climberDrawn = true;
    }

    void parkBall(int k, int x, int speed) {
        ClimberState& c = climber();
        if (ballDrawn[k]) {
            putBall(program, k);
        }
        c.ballLeft(k) = x;
        c.ballStep(k) = speed;
        putBall(program, k);
        ballDrawn[k] = true;
    }

    // Must stay above folder, which is initialised from it, because members are built in the order
    // they are declared. The constructor body needs both before it sets the file paths.
    test_support::TemporaryFolder temporary;
    std::filesystem::path folder = temporary.path();
    bool climberDrawn = false;
    bool ballDrawn[5] = {};
};

} // namespace zarnix::testing
