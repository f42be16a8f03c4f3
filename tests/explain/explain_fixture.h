// SPDX-License-Identifier: GPL-3.0-or-later
// Runs an explanation or the level menu on a real headless Program (the
// pictures and fonts of build/zarnix) and reads back what it drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/effect_table.h"
#include "problems/problems.h"
#include "tests/support/screen_test.h"

namespace zarnix::testing {

inline void setProblem(Program& p, int a, const std::string& op, int b, int c) {
    p.problem.firstOperand = a;
    p.problem.operatorChar = op;
    p.problem.secondOperand = b;
    p.problem.correctAnswer = c;
}

class ExplainTest : public ScreenTest {
  protected:
    // True when a string equal to `text` was drawn.
    bool drewExactly(const std::string& text) const {
        const auto lines = linesOf("text");
        return std::any_of(lines.begin(), lines.end(), [&](const Event& line) {
            return line.fields.back() == text;
        });
    }
    int effectsAfter(long time) const {
        const auto lines = linesOf("effect");
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const Event& line) { return line.time > time; }));
    }

    // Runs `screen` from inside a game over a drawn game screen; afterwards
    // screenGivenBack says whether that screen came back pixel for pixel and
    // pendingKey holds the first key left for the game.
    void runOverAGame(const std::string& script, const std::function<void(Program&)>& setUp,
                      const std::function<void(Program&)>& screen) {
        run(
            script,
            [&](Program& p) {
                setUp(p);
                p.keys.inGameMarker = true;
                drawGameScreen(p);
            },
            [&](Program& p) {
                const auto& pixels = p.kit.state().screen;
                const std::vector<std::uint8_t> before(pixels.begin(), pixels.end());
                screen(p);
                screenGivenBack = std::equal(before.begin(), before.end(), pixels.begin());
                pendingKey = p.kit.readKey();
                markerAfter = p.keys.inGameMarker;
            });
    }

    bool screenGivenBack = false;
    std::string pendingKey;
    bool markerAfter = true;

    // Something to give back: stripes of all four colours.
    static void drawGameScreen(Program& p) {
        for (int y = 0; y < 200; y += 8) {
            p.kit.fillBox(0, y, 319, y + 7, (y / 8) % 4);
        }
        p.kit.circle(160, 100, 50, 3);
    }
};

} // namespace zarnix::testing
