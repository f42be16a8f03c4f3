// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "problems/explain.h"
#include "tests/explain/explain_fixture.h"

namespace zarnix::testing {
namespace {

class LevelMenuTest : public ExplainTest {
  protected:
    int openAt(int value, const std::string& script, bool inGame = false) {
        int result = 0;
        run(
            script,
            [&](Program& p) {
                p.problem.highestNumber = value;
                p.keys.inGameMarker = inGame;
            },
            [&](Program& p) {
                showLevelMenu(p);
                result = p.problem.highestNumber;
                // Kept in the fixture because openAt already returns the limit.
                soundAfter = p.config.soundOn;
            });
        return result;
    }
    // The colour of the top of the marker frame for value n, at its left
    // or its right corner (neighbouring frames share a corner column).
    int frameColour(long time, int n, bool right = false) const {
        // Frames are 24 pixels apart and share a corner column: the right corner of 2 is at 24 * 2
        // + 2 = 50, and the left corner of 3 at 24 * 3 - 22 = 50.
        return screenAt(time).at(right ? 24 * n + 2 : 24 * n - 22, 51);
    }

    bool showedEquationsOf(int n) const {
        for (std::string_view equation : limitEquations(n)) {
            if (!drewExactly(std::string(equation))) {
                return false;
            }
        }
        return true;
    }

    bool soundAfter = true;
};

TEST_F(LevelMenuTest, OpensOnTheCurrentValue) {
    // The shot is taken before the first key at 300, so it shows the menu as it opened.
    shotTimes = {250};
    EXPECT_EQ(openAt(7, "300 SPACE\n"), 7);
    EXPECT_TRUE(showedEquationsOf(7));
    EXPECT_TRUE(drewExactly("   7 x 7 = 49 "));
    EXPECT_EQ(frameColour(250, 7), 1);
    EXPECT_EQ(countEffect(effectNumber(Effect::tick)), 0);
}

TEST_F(LevelMenuTest, TwoShowsItsOwnEquations) {
    openAt(2, "300 SPACE\n");
    for (const char* equation :
         {"   2 + 2 = 4  ", "   2 - 2 = 0  ", "   2 x 2 = 4  ", "   4 / 2 = 2  "}) {
        EXPECT_TRUE(drewExactly(equation)) << equation;
    }
}

struct Step {
    int from;
    const char* key;
    int to;
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.from << " " << step.key;
}

class LevelMenuStepTest : public LevelMenuTest, public ::testing::WithParamInterface<Step> {};

// The shot at 400 falls between the arrow key at 300 and the space bar at 500, when the marker has
// moved and the menu is still open.
TEST_P(LevelMenuStepTest, MovesTheMarkerAndWraps) {
    const Step step = GetParam();
    shotTimes = {400};
    EXPECT_EQ(openAt(step.from, std::string("300 ") + step.key + "\n500 SPACE\n"), step.to);
    EXPECT_EQ(frameColour(400, step.to), 1);
    // The old frame is probed at the corner the new one doesn't share. Going from 6 to 5, column
    // 122 belongs to both, so the right corner of 6 at 146 is read.
    EXPECT_EQ(frameColour(400, step.from, step.to < step.from), 0);
    EXPECT_TRUE(showedEquationsOf(step.to));
    EXPECT_EQ(countEffect(effectNumber(Effect::tick)), 1);
}

// The range runs from 2 to 12, and the first two steps cross its ends.
INSTANTIATE_TEST_SUITE_P(Keys, LevelMenuStepTest,
                         ::testing::Values(Step{12, "RIGHT", 2}, Step{2, "LEFT", 12},
                                           Step{6, "LEFT", 5}, Step{6, "RIGHT", 7}));

TEST_F(LevelMenuTest, OtherKeysChangeNothingAndPlayNothing) {
    // S and s must not switch the sound here, and a typed digit must not choose a level.
    const int value = openAt(9, "300 ESC ENTER UP DOWN HOME F1 a Z S s X L H Q ! 2\n500 SPACE\n");
    EXPECT_EQ(value, 9);
    EXPECT_TRUE(soundAfter);
    // The keys start at 300, so 299 leaves out the effects from the menu's opening.
    EXPECT_EQ(effectsAfter(299), 0);
    EXPECT_GT(keyTime("Q"), 0) << "the keys were read";
}

TEST_F(LevelMenuTest, FromAGameGivesTheScreenBackAndLeavesTypedKeys) {
    runOverAGame(
        "300 RIGHT\n400 SPACE z\n", [](Program& p) { p.problem.highestNumber = 4; }, showLevelMenu);
    EXPECT_TRUE(screenGivenBack);
    EXPECT_EQ(countEffect(effectNumber(Effect::backToGame)), 1);
    EXPECT_EQ(pendingKey, "z");
    EXPECT_FALSE(markerAfter);
}

TEST_F(LevelMenuTest, TheNextProblemKeepsWithinTheNewLimit) {
    ProblemState onScreen;
    ProblemState afterMenu;
    std::vector<int> operands;
    run(
        "300 LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT\n500 SPACE\n",
        [](Program& p) {
            // With nothing but x in the set, each problem is a multiplication and its operands can
            // be held directly against the limit.
            p.problem.operatorSet = "xxxx";
            p.keys.inGameMarker = true;
        },
        [&](Program& p) {
            generateProblem(p);
            onScreen = p.problem;
            showLevelMenu(p);
            afterMenu = p.problem;
            for (int i = 0; i < 200; ++i) {
                generateProblem(p);
                operands.push_back(std::max(p.problem.firstOperand, p.problem.secondOperand));
            }
        });
    EXPECT_EQ(afterMenu.highestNumber, 3);
    // The menu changes the limit alone; the problem still on the game's screen keeps its operands.
    EXPECT_EQ(afterMenu.firstOperand, onScreen.firstOperand);
    EXPECT_EQ(afterMenu.secondOperand, onScreen.secondOperand);
    // Equality checks both sides: no operand passes 3, and 3 itself does turn up among the 200
    // problems.
    EXPECT_EQ(*std::max_element(operands.begin(), operands.end()), 3);
}

} // namespace
} // namespace zarnix::testing
