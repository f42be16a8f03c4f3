// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <string>
#include <vector>

#include "problems/explain.h"
#include "tests/explain/explain_fixture.h"

namespace zarnix::testing {
namespace {

// The z after the space bar is not meant for the explanation; runOverAGame reads it back to see
// whether the game still gets it.
const std::string spaceAtPrompt = "@\"PRESS SPACEBAR\" +50 SPACE z\n";

struct GameCase {
    const char* name;
    std::function<void(Program&)> setUp;
    std::vector<std::string> lines; // rows 8, 11, ... as the game words them
    std::string heading;            // row 2 during the lesson
};

void climberSixTimesThree(Program& p) {
    p.game.currentGame = Game::climber;
    setProblem(p, 6, "x", 3, 18);
}

void pedeFalseSevenPlusFive(Program& p) {
    p.game.currentGame = Game::pede;
    setProblem(p, 7, "+", 5, 12);
    // The game shows 14 while the correct answer is 12, so the opening lines must quote the false
    // result and the lesson must not.
    p.problem.shownResult = 14;
}

// The shooter aiming at a problem that is not the one in the problem
// variables.
void vadersAimingAt(Program& p, std::string aimed) {
    p.game.currentGame = Game::vaders;
    // 9 - 2 = 7 is a decoy: an explanation that used these variables instead of the aimed record
    // would word the wrong problem.
    setProblem(p, 9, "-", 2, 7);
    p.problem.aimedRecord = aimed;
}

// In the two aimed records the missing number comes first, then the first operand, the operator
// and the result: 3, 4, x, 12 is worded as 4 x ? = 12.
const GameCase gameCases[] = {
    {"Climber",
     climberSixTimesThree,
     {" 6 x 3 = ?", "WHAT DOES THIS EQUAL ???", "LET'S FIND OUT !!!"},
     " 6 x 3 = ?"},
    {"PedeFalseEquation",
     pedeFalseSevenPlusFive,
     {" 7 + 5 = 14",
      "IS THIS TRUE OR FALSE ???",
      "WHAT DOES 7 + 5 REALLY EQUAL ???",
      "LET'S FIND OUT !!!"},
     " 7 + 5 = ?"},
    {"VadersMultiplication",
     [](Program& p) { vadersAimingAt(p, std::string("\x03\x04x\x0c")); },
     {" 4 x ? = 12",
      "THIS IS A MULTIPLICATION PROBLEM",
      "THE MISSING NUMBER IS 3",
      "THE COMPLETE EQUATION IS 4 x 3 = 12",
      "LET'S TAKE A LOOK AT HOW THIS WORKS!"},
     " 4 x 3 = 12"},
    {"VadersDivisionNamesTheDivisor",
     [](Program& p) { vadersAimingAt(p, std::string("\x04\x14/\x05")); },
     {" 20 / ? = 5",
      "THIS IS A DIVISION PROBLEM",
      "THE MISSING NUMBER IS 4",
      "THE COMPLETE EQUATION IS 20 / 4 = 5",
      "LET'S TAKE A LOOK AT HOW THIS WORKS!"},
     " 20 / 4 = 5"},
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const GameCase& game, std::ostream* out) {
    *out << game.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one of ExplainTest.
class ExplainGameTest : public ExplainTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(ExplainGameTest, StatesTheProblemAndGivesTheGameItsScreenBack) {
    const GameCase& game = GetParam();
    runOverAGame(spaceAtPrompt, game.setUp, explainProblem);

    EXPECT_TRUE(drewExactly("E  X  P  L  A  N  A  T  I  O  N  !"));
    for (const std::string& line : game.lines) {
        // Whole strings are compared, so the blank in front of an equation counts.
        EXPECT_TRUE(drewExactly(line)) << line;
    }
    EXPECT_TRUE(drewExactly(game.heading));
    // The fixture's members start with values that fail here, false for the screen and true for
    // the marker, so a run that never reached its end cannot pass.
    EXPECT_TRUE(screenGivenBack);
    EXPECT_EQ(countEffect(effectNumber(Effect::backToGame)), 1);
    EXPECT_EQ(pendingKey, "z") << "a key typed meanwhile is the game's";
    EXPECT_FALSE(markerAfter);
}

// The names become part of the test names: letters, digits and underscores only, and no two alike.
INSTANTIATE_TEST_SUITE_P(Games, ExplainGameTest, ::testing::ValuesIn(gameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplainTest, PedeExplainsTheTrueResult) {
    run(spaceAtPrompt, pedeFalseSevenPlusFive, explainProblem);
    EXPECT_TRUE(drewExactly(" 7 + 5 = 12"));
}

TEST_F(ExplainTest, VadersExplainsTheDecodedBottomProblem) {
    ProblemState explained;
    run(
        spaceAtPrompt,
        [](Program& p) { vadersAimingAt(p, std::string("\x03\x04x\x0c")); },
        [&](Program& p) {
            explainProblem(p);
            // Copied inside the callback, where the Program is at hand. explainProblem has
            // replaced the decoy 9 - 2 = 7 with the aimed problem by then.
            explained = p.problem;
        });
    EXPECT_EQ(explained.firstOperand, 4);
    EXPECT_EQ(explained.secondOperand, 3);
    EXPECT_EQ(explained.operatorChar, "x");
    EXPECT_EQ(explained.correctAnswer, 12);
}

TEST_F(ExplainTest, AnEmptyVadersColumnGetsTheJokeScreen) {
    runOverAGame(
        spaceAtPrompt, [](Program& p) { vadersAimingAt(p, ""); }, explainProblem);
    // These are letters O, not zeros, and the exact comparison tells them apart.
    for (const char* line : {"YOU ARE UNDER A BLANK COLUMN",
                             "THERE IS NOTHING TO EXPLAIN!",
                             "O + O = O",
                             "O - O = O",
                             "O x O = O",
                             "O / O IS ILLEGAL"}) {
        EXPECT_TRUE(drewExactly(line)) << line;
    }
    EXPECT_FALSE(drew("E  X  P  L  A  N"));
    // Neither the usual title nor a lesson on the decoy in the problem variables may appear, and
    // the return to the game makes no sound effect.
    EXPECT_FALSE(drew("PROBLEM"));
    EXPECT_TRUE(screenGivenBack);
    EXPECT_EQ(countEffect(effectNumber(Effect::backToGame)), 0);
}

} // namespace
} // namespace zarnix::testing
