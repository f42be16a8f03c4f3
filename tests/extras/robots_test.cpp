// SPDX-License-Identifier: GPL-3.0-or-later
// The robots and the pause, one call at a time on a small machine.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/hotkeys.h"
#include "core/keys.h"
#include "extras/robots.h"
#include "games/common/screens.h"
#include "tests/extras/extras_fixture.h"

namespace zarnix {
namespace {

using extras_testing::ExtrasTest;

// Runs the robots and the pause on a test machine whose keys, clock and lists of drawn pictures
// and texts the tests set or read. A test seeds the random numbers or queues keys with typeIn,
// makes a call into the program, then checks what was recorded or what the screen holds. The lists
// grow from call to call within a test, so loops over seeds clear them or compare sizes. The name
// and pause suites derive from this class and reuse its helpers.
class Robots : public ExtrasTest {
  protected:
    // The number of the right answer after which the first robot came out,
    // 0 when none did within `answers`.
    int firstRobotAnswer(int answers) {
        // A robot is noticed by the picture list growing during one robotReward call, so pictures
        // left from earlier calls do no harm. The loop stops at the first robot.
        for (int answer = 1; answer <= answers; ++answer) {
            const size_t before = machine.pictures.size();
            robotReward(program);
            if (machine.pictures.size() != before) {
                return answer;
            }
        }
        return 0;
    }

    void paintSomething() {
        kit.fillBox(0, 0, 319, 199, 1);
        kit.fillBox(30, 40, 200, 150, 2);
        kit.line(0, 199, 319, 0, 3);
    }
};

TEST_F(Robots, NeverOnTheFirstFourRightAnswersAndSurelyOnTheEleventh) {
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        program.random.seed(seed);
        program.game.idleCount = 0;
        const int answer = firstRobotAnswer(11);
        EXPECT_GE(answer, 5) << seed;
        EXPECT_LE(answer, 11) << seed;
        EXPECT_EQ(program.game.idleCount, 0) << seed; // counting starts afresh
        seen.insert(answer);
    }
    // Answers 5 to 11 are seven possible values. Over 60 seeds the earliest must turn up and at
    // least four different ones in all, so a fixed answer number fails even though it passes the
    // range checks.
    EXPECT_TRUE(seen.count(5) == 1 && seen.size() >= 4); // it is left to chance
}

TEST_F(Robots, EveryKindOfRobotComesOutInTime) {
    std::set<int> kinds;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        program.random.seed(seed);
        machine.pictures.clear();
        ASSERT_NE(firstRobotAnswer(11), 0);
        // The kind is told from the pictures drawn since the clear above. A robot with none of the
        // three pictures gives -1, which the comparison with {0, 1, 2} rejects.
        kinds.insert(picturesOf(picture::robotBalloon) > 0    ? 0
                     : picturesOf(picture::tallRobot) > 0     ? 1
                     : picturesOf(picture::firstSmallCar) > 0 ? 2
                                                              : -1);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

TEST_F(Robots, WithRobotsOffNoRewardAndNoMessage) {
    program.config.robotsOn = false;
    // Thirty answers is well past the eleventh, by which a robot is sure to come with the switch
    // on, so 0 here cannot be put down to chance.
    EXPECT_EQ(firstRobotAnswer(30), 0);
    messageRobot(program, RobotMode::nag);
    EXPECT_TRUE(machine.pictures.empty());
    EXPECT_TRUE(machine.texts.empty());
}

// The tall robot and the car come out with robots off too (Alt-5, Alt-6).
TEST_F(Robots, TheTallRobotAndTheCarDoNotAskTheSwitch) {
    program.config.robotsOn = false;
    showTallRobot(program);
    EXPECT_EQ(picturesOf(picture::tallRobot), 160);
    showCarRobot(program);
    EXPECT_EQ(picturesOf(picture::firstSmallCar) + picturesOf(picture::firstSmallCar + 1) +
                  picturesOf(picture::firstSmallCar + 2),
              3 * 75);
}

TEST_F(Robots, EachRobotLeavesTheScreenAsItFoundIt) {
    paintSomething();
    const auto before = kit.state().screen;
    messageRobot(program, RobotMode::praise);
    EXPECT_EQ(kit.state().screen, before);
    showTallRobot(program);
    EXPECT_EQ(kit.state().screen, before);
    showCarRobot(program);
    EXPECT_EQ(kit.state().screen, before);
}

struct NameCase {
    std::string name;
    std::string line;
};

class BalloonName : public Robots, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BalloonName, IsCentredInSixteenCharactersOrCut) {
    EXPECT_EQ(centredName(GetParam().name), GetParam().line);
    program.records.playerName = GetParam().name;
    messageRobot(program, RobotMode::praise);
    EXPECT_TRUE(drewText(GetParam().line));
}

// The line is 16 characters wide and an odd spare space goes to the left: ANN leaves 13, so 7
// before and 6 after. With 15 letters the single space stands in front, 16 fill the line, and with
// 17 the last letter is dropped. An empty name gives 16 spaces.
INSTANTIATE_TEST_SUITE_P(Names, BalloonName,
                         ::testing::Values(NameCase{"ANN", "       ANN      "},
                                           NameCase{"JO", "       JO       "},
                                           NameCase{"", "                "},
                                           NameCase{"ABCDEFGHIJKLMNO", " ABCDEFGHIJKLMNO"},
                                           NameCase{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
                                           NameCase{"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"}));

// The balloon always lies on the screen, its lines inside it.
TEST_F(Robots, TheBalloonLandsOnTheScreen) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        program.random.seed(seed);
        machine.pictures.clear();
        machine.texts.clear();
        messageRobot(program, RobotMode::praise);
        ASSERT_FALSE(machine.pictures.empty());
        const auto& balloon = machine.pictures.front();
        EXPECT_EQ(balloon.buffer, picture::robotBalloon);
        EXPECT_GE(balloon.x, 0);
        EXPECT_GE(balloon.y, 0);
        // The balloon is taken as 200 by 59 pixels, its last column at x + 199 and last row at y +
        // 58. On the 320 by 200 screen that allows x up to 120 and y up to 141.
        EXPECT_LE(balloon.x + 199, 319);
        EXPECT_LE(balloon.y + 58, 199);
        EXPECT_EQ(machine.texts.front().x, balloon.x + 24);
        EXPECT_EQ(machine.texts.front().y, balloon.y + 17);
    }
}

TEST_F(Robots, TheNagSaysOneOfItsLinesAndTheEyesCountDownThreeTimes) {
    messageRobot(program, RobotMode::nag);
    const std::vector<std::string> firstLines{"HEY THERE, WHAT ",
                                              "   I  HAVEN'T   ",
                                              "HELLO?    HELLO!",
                                              "   IS  ANYONE   ",
                                              "I'M WAAAAAAAAAAA",
                                              "PPPPPPPPPPPPPPPP"};
    ASSERT_FALSE(machine.texts.empty());
    EXPECT_NE(std::find(firstLines.begin(), firstLines.end(), machine.texts.front().text),
              firstLines.end());
    EXPECT_EQ(countDrawn("9"), 6); // two eyes, three times
}

TEST_F(Robots, ASpecialNameModeGreetsBetweenBlankLinesOnce) {
    messageRobot(program, RobotMode::greetKlonk);
    ASSERT_GE(machine.texts.size(), 3u);
    EXPECT_EQ(machine.texts[0].text, std::string(16, ' '));
    EXPECT_EQ(machine.texts[1].text, "BEEP BOOP, KLONK");
    EXPECT_EQ(machine.texts[2].text, std::string(16, ' '));
    EXPECT_EQ(countDrawn("9"), 2);
}

TEST_F(Robots, STogglesTheSoundWhileTheCarDrives) {
    typeIn(200, "s");
    showCarRobot(program);
    EXPECT_TRUE(program.config.soundOn);
}

class Pause : public Robots {
  protected:
    // The effect kinds in the order the pause used them.
    std::vector<int> runPause() {
        std::vector<int> kinds;
        // The hook runs at the program's waits and notes the effect kind when it differs from the
        // last one noted, so many waits within one effect give one entry. It refers to the local
        // list and must be taken off before returning.
        machine.onWait = [&](Kit& k, std::int64_t) {
            if (kinds.empty() || kinds.back() != k.state().effectKind) {
                kinds.push_back(k.state().effectKind);
            }
        };
        program.keys.inGameMarker = true;
        program.keys.currentKey = "P";
        handleHotKey(program);
        machine.onWait = nullptr;
        return kinds;
    }
};

TEST_F(Pause, ShowsItsBoxThroughEveryEffectUntilTheSpaceBar) {
    paintSomething();
    const auto before = kit.state().screen;
    const double start = nowHundredths();
    typeIn(100, "x");
    typeIn(400, "P");
    // Other keys, P and Esc among them, must not end the pause. Had one done so by 700 hundredths,
    // far fewer than 11 effects would have been seen.
    typeIn(700, keys::esc);
    typeIn(4000, " ");
    const std::vector<int> kinds = runPause();
    // A new place every 3 seconds, after the effect has shown the box.
    ASSERT_GE(kinds.size(), 11u);
    // Forty seconds at 3 seconds a place gives about 13 boxes, and the time the effects take
    // brings that down.
    EXPECT_LE(kinds.size(), 13u);
    EXPECT_EQ(picturesOf(picture::pauseBox), static_cast<int>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i], static_cast<int>(i % 10));
    }
    std::set<std::pair<int, int>> places;
    for (const auto& placed : machine.pictures) {
        if (placed.buffer == picture::pauseBox) {
            EXPECT_GE(placed.x, 10);
            EXPECT_LE(placed.x, 240);
            EXPECT_GE(placed.y, 10);
            EXPECT_LE(placed.y, 150);
            places.insert({placed.x, placed.y});
        }
    }
    EXPECT_GT(places.size(), 6u);
    EXPECT_EQ(kit.state().screen, before);
    EXPECT_FALSE(program.keys.inGameMarker);
    EXPECT_TRUE(program.keys.currentKey.empty());
    EXPECT_GE(nowHundredths() - start, 4000 + 100); // and the wait of the way back
}

TEST_F(Pause, WorksWithRobotsOffButNotOutsideAGame) {
    program.config.robotsOn = false;
    typeIn(500, " ");
    runPause();
    EXPECT_EQ(picturesOf(picture::pauseBox), 2);

    machine.pictures.clear();
    // runPause has ended with the in-game marker cleared, and this time it is not set again, so P
    // must do nothing.
    program.keys.currentKey = "P";
    handleHotKey(program);
    EXPECT_TRUE(machine.pictures.empty());
}

} // namespace
} // namespace zarnix
