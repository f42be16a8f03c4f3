// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include "problems/problems.h"
#include "tests/support/machine_test.h"

namespace zarnix::testing {
namespace {

// Sends keys to the game menu one at a time and checks the problem type, speed and operator set
// they leave in the program. Each test first picks the current game, because that decides how far
// the speed runs. The fake machine records tones and effects, so the tests can also count what was
// sounded. Tests that set no type or speed rely on the fixture's starting values.
class GameMenuTest : public MachineTest {
  protected:
    void press(const std::string& key) {
        kit.pushKey(key);
        handleGameMenuKey(program);
    }
};

TEST_F(GameMenuTest, MovementKeysWrapByGame) {
    struct Case {
        Game game;
        int type, speed;
        std::string key;
        int newType, newSpeed;
    };
    // Types run 1 to 7 in each game; speeds run 1 to 3 in the Climber and Vaders, 1 to 9 in Pede.
    // Home, PgUp, End and PgDn move both at once, and each value wraps by itself: PgUp in the
    // Climber takes type 1 to 7 and speed 3 to 1.
    const Case cases[] = {
        {Game::climber, 1, 1, keys::up, 7, 1},
        {Game::climber, 7, 1, keys::down, 1, 1},
        {Game::climber, 3, 3, keys::right, 3, 1},
        {Game::climber, 3, 1, keys::left, 3, 3},
        {Game::climber, 1, 1, keys::home, 7, 3},
        {Game::climber, 1, 3, keys::pageUp, 7, 1},
        {Game::climber, 7, 3, keys::pageDown, 1, 1},
        {Game::climber, 7, 1, keys::end, 1, 3},
        {Game::climber, 4, 2, keys::pageDown, 5, 3},
        {Game::vaders, 2, 3, keys::right, 2, 1},
        {Game::vaders, 2, 1, keys::left, 2, 3},
        {Game::pede, 2, 3, keys::right, 2, 4},
        {Game::pede, 2, 9, keys::right, 2, 1},
        {Game::pede, 2, 1, keys::left, 2, 9},
        {Game::pede, 1, 1, keys::home, 7, 9},
        {Game::pede, 5, 9, keys::pageUp, 4, 1},
        {Game::pede, 6, 5, keys::end, 7, 4},
    };
    for (const Case& c : cases) {
        // The movement keys differ in their second character, shown as a number because it need
        // not be printable.
        SCOPED_TRACE(std::string(gameName(c.game)) + " " + std::to_string(c.type) + "/" +
                     std::to_string(c.speed) + " key " + std::to_string(c.key[1]));
        program.game.currentGame = c.game;
        program.problem.problemType = c.type;
        program.problem.menuSpeed = c.speed;
        press(c.key);
        EXPECT_EQ(program.problem.problemType, c.newType);
        EXPECT_EQ(program.problem.menuSpeed, c.newSpeed);
        EXPECT_EQ(program.keys.currentKey, c.key);
    }
}

TEST_F(GameMenuTest, EnterFixesTheOperatorSetOfTheType) {
    program.game.currentGame = Game::climber;
    // In the order of the types, so type 1 is sets[0]; a mixed type fills its four places by
    // repeating its operators.
    const char* sets[] = {"++++", "----", "xxxx", "////", "+-+-", "x/x/", "+-x/"};
    for (int type = 1; type <= 7; ++type) {
        program.problem.problemType = type;
        press(keys::enter);
        EXPECT_EQ(program.problem.operatorSet, sets[type - 1]);
        EXPECT_EQ(program.problem.problemType, type);
        EXPECT_EQ(program.keys.currentKey, keys::enter);
    }
    // One effect 1012 for each of the seven presses of Enter.
    EXPECT_EQ(std::count(machine.effects.begin(), machine.effects.end(), 1012), 7);
}

TEST_F(GameMenuTest, EachMoveSoundsTheTwoNotesOfItsCell) {
    program.game.currentGame = Game::pede;
    program.problem.problemType = 1;
    program.problem.menuSpeed = 8;
    press(keys::pageDown); // type 2, speed 9: D in octave 2, then D in octave 5
    std::vector<double> sounded;
    // Tones of frequency 0 are left out, so that only the notes themselves are counted.
    for (const Tone& tone : machine.tones) {
        if (tone.frequency > 0) {
            sounded.push_back(tone.frequency);
        }
    }
    ASSERT_EQ(sounded.size(), 2u);
    EXPECT_NEAR(sounded[0], 73.42, 0.5);
    EXPECT_NEAR(sounded[1], 587.33, 2.0);
}

TEST_F(GameMenuTest, OtherKeysChangeNothingAndAreSilent) {
    program.game.currentGame = Game::climber;
    program.problem.problemType = 3;
    program.problem.menuSpeed = 2;
    const std::string keys[] = {"", "A", "Z", "7", "\t", std::string{'\0', 'S'}};
    for (const std::string& key : keys) {
        // For the empty string nothing is pushed: the menu is then called with no key waiting, and
        // must change nothing either.
        if (!key.empty()) {
            kit.pushKey(key);
        }
        handleGameMenuKey(program);
        EXPECT_EQ(program.problem.problemType, 3);
        EXPECT_EQ(program.problem.menuSpeed, 2);
    }
    EXPECT_TRUE(machine.tones.empty());
    // Still empty, so none of these keys was taken for Enter.
    EXPECT_TRUE(program.problem.operatorSet.empty());
}

TEST_F(GameMenuTest, NoNotesWithTheSoundOff) {
    program.game.currentGame = Game::climber;
    program.config.soundOn = false;
    press(keys::down);
    // The move itself still happens, from type 1 to type 2; only its notes are missing.
    EXPECT_EQ(program.problem.problemType, 2);
    EXPECT_TRUE(machine.tones.empty());
}

TEST_F(GameMenuTest, LowerCaseSIsTheSoundHotKey) {
    program.game.currentGame = Game::climber;
    press("s");
    EXPECT_FALSE(program.config.soundOn);
    // The hot key is used up before it can act as a menu move: the type stays at 1.
    EXPECT_EQ(program.problem.problemType, 1);
}

} // namespace
} // namespace zarnix::testing
