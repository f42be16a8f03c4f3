// SPDX-License-Identifier: GPL-3.0-or-later
// The special greetings: which names get which drawing, and that every
// other name passes without a pause or a sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "extras/greetings.h"
#include "tests/extras/extras_fixture.h"

namespace zarnix {
namespace {

using extras_testing::ExtrasTest;

// Greets players by chosen names and works out which drawing ran from its traces: the time that
// passed on the machine's clock, the effects and tones recorded, and the pixels left on the
// screen. A table pairs names with the expected drawing, and one test turns that into tick counts
// and durations. Separate tests then look at silence, the closing tones, the edges of the panel
// and the robots' own greetings.
enum class Drawing { none, panels, bead, rocket };

struct GreetingCase {
    std::string name;
    Drawing drawing;
};

class Greeting : public ExtrasTest, public ::testing::WithParamInterface<GreetingCase> {
  protected:
    int ticks() const {
        return static_cast<int>(std::count(machine.effects.begin(), machine.effects.end(), 1029));
    }
};

// The drawings tell themselves apart by their ticks: one for every line
// of the three panels, one for every turn of the bead, none for the rocket.
TEST_P(Greeting, RunsTheDrawingOfTheNameItStartsWith) {
    // The fixture starts with the sound off, and without sound there would be no ticks to count.
    program.config.soundOn = true;
    const double start = nowHundredths();
    // Names match by their beginning, in either case: "zixi" counts as ZIX, while "ZAMP" is one
    // letter short and a leading space spoils the match.
    greetSpecialPlayer(program, GetParam().name, true);
    const double took = nowHundredths() - start;
    switch (GetParam().drawing) {
    case Drawing::none:
        // Exact equality works because both readings are the same number when no wait has moved
        // the clock.
        EXPECT_EQ(took, 0);
        EXPECT_TRUE(machine.effects.empty());
        EXPECT_TRUE(machine.tones.empty());
        break;
    case Drawing::panels:
        EXPECT_EQ(ticks(), 300);
        break;
    case Drawing::bead:
        EXPECT_EQ(ticks(), 10);
        break;
    case Drawing::rocket:
        EXPECT_EQ(ticks(), 0);
        // No ticks would also fit a name without a drawing, so the rocket is known by its length:
        // at least 1060 hundredths, over ten seconds.
        EXPECT_GE(took, 53 * 20);
        break;
    }
    if (GetParam().drawing != Drawing::none) {
        EXPECT_EQ(machine.effects.front(), 1007);
        EXPECT_GT(took, 300);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names,
    Greeting,
    ::testing::Values(
        GreetingCase{"ZIX", Drawing::panels},
        GreetingCase{"zixi", Drawing::panels},
        GreetingCase{"QIB", Drawing::bead},
        GreetingCase{"Qibble the Great", Drawing::bead},
        GreetingCase{"ZAMPO", Drawing::rocket},
        GreetingCase{"zampolino", Drawing::rocket},
        GreetingCase{"ANN", Drawing::none},
        GreetingCase{"ZI", Drawing::none},
        GreetingCase{"ZAMP", Drawing::none},
        GreetingCase{"", Drawing::none},
        GreetingCase{" ZIX", Drawing::none}));
// clang-format on

TEST_F(ExtrasTest, WithTheSoundOffTheGreetingIsSilent) {
    greetSpecialPlayer(program, "QIB", false);
    EXPECT_TRUE(machine.effects.empty());
    EXPECT_TRUE(machine.tones.empty());
}

TEST_F(ExtrasTest, TheEndingSweepsRiseAndFall) {
    program.config.soundOn = true;
    greetSpecialPlayer(program, "ZAMPO", true);
    // Guards the step back of 177 from the end, which needs that many tones.
    ASSERT_GE(machine.tones.size(), 177u);
    const auto sweep =
        std::vector<test_support::Tone>(machine.tones.end() - 177, machine.tones.end());
    EXPECT_EQ(sweep.front().frequency, 100);
    // Tones 0 to 90 climb from 100 to 1000, which is 10 a step if even. The other 86 fall from 900
    // to 50, again 10 a step, and 91 + 86 = 177.
    EXPECT_EQ(sweep[90].frequency, 1000);
    EXPECT_EQ(sweep[91].frequency, 900);
    EXPECT_EQ(sweep.back().frequency, 50);
}

// The bead's trail and the rocket stay inside the black panel: around it
// both leave the same checked background and frame.
TEST_F(ExtrasTest, TheDrawingsStayInsideTheirPanel) {
    auto drawing = [&](const std::string& name) {
        // Both drawings start from a black screen, so the first leaves nothing behind for the
        // second. The screen is returned as a copy and outlives the next call.
        kit.fillBox(0, 0, 319, 199, 0);
        greetSpecialPlayer(program, name, false);
        return kit.state().screen;
    };
    const auto bead = drawing("QIB");
    const auto rocket = drawing("ZAMPO");
    int beadInside = 0;
    int rocketInside = 0;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const size_t at = static_cast<size_t>(y * screenWidth + x);
            // Both ends are inclusive, so the panel is 286 wide and 186 high.
            if (x >= 16 && x <= 301 && y >= 6 && y <= 191) {
                beadInside += bead[at] != 0 ? 1 : 0;
                rocketInside += rocket[at] != 0 ? 1 : 0;
            } else {
                // Outside the panel the two screens are compared with each other, so a pixel
                // strayed from one drawing shows as a difference.
                ASSERT_EQ(bead[at], rocket[at]) << x << "," << y;
            }
        }
    }
    // Keeps an empty panel from passing: the bead has to leave more than 5980 pixels that are not
    // black.
    EXPECT_GT(beadInside, 299 * 20);
    EXPECT_GT(rocketInside, 400);
}

TEST_F(ExtrasTest, TheRobotFriendsAreGreetedByTheMessageRobot) {
    program.records.playerName = "klonkers";
    greetRobotFriends(program);
    EXPECT_TRUE(drewText("BEEP BOOP, KLONK"));
    EXPECT_FALSE(drewText("HOWDY, WOBBLIX! "));

    // Clearing the texts stops an earlier greeting from satisfying the next check.
    machine.texts.clear();
    program.records.playerName = "Wobblix";
    greetRobotFriends(program);
    EXPECT_TRUE(drewText("HOWDY, WOBBLIX! "));

    machine.texts.clear();
    program.records.playerName = "KLON";
    greetRobotFriends(program);
    EXPECT_TRUE(machine.texts.empty());
}

} // namespace
} // namespace zarnix
