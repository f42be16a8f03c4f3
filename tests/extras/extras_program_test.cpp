// SPDX-License-Identifier: GPL-3.0-or-later
// The extras in whole runs of the program: the idle nag in the title and
// the main menu, /R, the hidden robot keys, the pause in a game, the
// greetings at start-up and the choice of colour menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace zarnix {
namespace {

using test_support::ProgramRun;
using test_support::RunResult;
using test_support::titleWaitStart;
using test_support::toMainMenu;

// Plays a script of keys into a complete run of the program, stops at a time limit and judges the
// run by its log of timed events. Times are in hundredths of a second; a script line gives its
// time outright, after a plus sign, or from a text on the screen. Nags are recognised by the first
// line of their message, and the arrival of the main menu is the mark that other times are
// measured against.
const std::vector<std::string> nagFirstLines{"HEY THERE, WHAT ",
                                             "   I  HAVEN'T   ",
                                             "HELLO?    HELLO!",
                                             "   IS  ANYONE   ",
                                             "I'M WAAAAAAAAAAA",
                                             "PPPPPPPPPPPPPPPP"};

// When the first nag was drawn, -1 when none was.
std::int64_t firstNag(const RunResult& result) {
    for (const auto* e : result.all("text")) {
        // The whole line must match, padding included, so a changed space in a message would make
        // its nag invisible here.
        if (std::find(nagFirstLines.begin(), nagFirstLines.end(), e->field(4)) !=
            nagFirstLines.end()) {
            return e->time;
        }
    }
    return -1;
}

// The end of the menu's scroll-in: its last full-screen frame.
std::int64_t menuShown(const RunResult& result) {
    std::int64_t last = -1;
    for (const auto* e : result.all("picture")) {
        // The first event of buffer 13 fixes the time and later ones are passed over: pictures at
        // 700 and 710 give 751.
        if (e->field(0) == "13" && last < 0) {
            last = e->time;
        }
    }
    return last + 51;
}

TEST(IdleNag, TheMainMenuNagsAfterAboutTenSeconds) {
    ProgramRun run;
    const RunResult result = run.run(toMainMenu(), "", 6000);
    const std::int64_t nag = firstNag(result);
    // Rules out the -1 of a run without a nag before the subtraction below.
    ASSERT_GT(nag, 0);
    const std::int64_t waited = nag - menuShown(result);
    EXPECT_GE(waited, 1000);
    EXPECT_LE(waited, 1300);
}

TEST(IdleNag, AnyKeyInTheMainMenuStartsTheCountAgain) {
    ProgramRun run;
    // Each gap of 700 is shorter than the thousand a nag needs at least. Without a restart the nag
    // would be due by 1300, before the second key at 1400. The run has to end before a full wait
    // has passed since the last key.
    const RunResult result = run.run(toMainMenu() + "+700 x\n+700 x\n+700 x\n+700 x\n", "", 4500);
    EXPECT_EQ(firstNag(result), -1);
}

TEST(IdleNag, TheTitleNagsAndOtherKeysDoNotRestartTheCount) {
    const std::int64_t wait = titleWaitStart();
    ProgramRun run;
    // The x comes 500 into the wait. If it restarted the count, the nag could come no earlier than
    // 1500, after this run has ended at 1400.
    const RunResult result = run.run(std::to_string(wait + 500) + " x ENTER\n", "", wait + 1400);
    const std::int64_t nag = firstNag(result);
    ASSERT_GT(nag, 0);
    EXPECT_LT(nag - wait, 1250);
}

TEST(IdleNag, NoRobotsMeansNoNag) {
    // The start of the wait is asked for with the same option the run gets, so that both refer to
    // the same title.
    const std::int64_t wait = titleWaitStart("/R");
    ProgramRun title;
    EXPECT_EQ(firstNag(title.run("", "/R", wait + 1400)), -1);
    ProgramRun menu;
    EXPECT_EQ(firstNag(menu.run(toMainMenu("/R"), "/R", 6000)), -1);
}

int picturesOf(const RunResult& result, const std::string& buffer) {
    const auto pictures = result.all("picture");
    // Fields are text and must be equal as a whole, so buffer 2 does not also count 12.
    return static_cast<int>(std::count_if(
        pictures.begin(), pictures.end(), [&](const auto* e) { return e->field(0) == buffer; }));
}

TEST(HiddenKeys, AltFiveAndAltSixShowTheirRobotsEvenWithRobotsOff) {
    ProgramRun run;
    const RunResult result = run.run(toMainMenu("/R") + "+150 ALT-5\n+2500 ALT-6\n", "/R", 8000);
    EXPECT_EQ(picturesOf(result, "2"), 160);
    // The three buffers are summed: 75 pictures from each would give the 225.
    EXPECT_EQ(picturesOf(result, "6") + picturesOf(result, "7") + picturesOf(result, "8"), 225);
}

// P in a game of Climber, with robots off: the box hops about until the
// space bar.
TEST(PauseInAGame, PPausesItEvenWithRobotsOff) {
    ProgramRun run;
    // The two tests that enter a game name the program to run; the others keep the default of
    // ProgramRun.
    run.exePath = std::string(ZARNIX_BUILD_DIR) + "/zarnix";
    const RunResult result =
        run.run(toMainMenu("/R") + "+150 ENTER\n@\"PRESS SPACEBAR\" +100 SPACE\n"
                                   "+300 ENTER\n@\"SCORE=\" +800 P\n+1000 x SPACE\n",
                "/R /N",
                12000);
    // The pause lasts about 1000 and the box moves every 300 or a little more, as its effect takes
    // time too. Places at 0, 300, 600 and perhaps 900 make three or four.
    EXPECT_GE(picturesOf(result, "11"), 3);
    EXPECT_LE(picturesOf(result, "11"), 4);
}

// A self-playing Climber (Alt-V on the boss screen's F14) answers right
// again and again; robots come out now and then, none with /R.
TEST(Rewards, TheClimberCallsOutRobotsForRightAnswers) {
    for (const std::string commandLine : {"/N", "/N /R"}) {
        ProgramRun run;
        run.exePath = std::string(ZARNIX_BUILD_DIR) + "/zarnix";
        const RunResult result =
            run.run(toMainMenu(commandLine) +
                        "+300 B\n@\"/ = Commands\" +10 RIGHT RIGHT RIGHT RIGHT RIGHT DOWN ALT-V "
                        "SPACE\n+200 ENTER\n@\"PRESS SPACEBAR\" +100 SPACE\n+300 ENTER\n",
                    commandLine,
                    20000);
        const int robots =
            picturesOf(result, "0") + picturesOf(result, "2") + picturesOf(result, "6");
        // One check serves both runs: with /N alone some robot must come, with /R added none may.
        EXPECT_EQ(robots > 0, commandLine == "/N") << commandLine;
    }
}

TEST(StartUp, ARobotFriendIsGreetedBeforeTheMenu) {
    ProgramRun run;
    const std::string script =
        std::to_string(titleWaitStart() + 5) + " SPACE\n@\"ANYWHERE!\" +10 \"KLONK\" ENTER\n";
    const RunResult result = run.run(script, "", 4000);
    // Must stop the test on failure, since the next line takes the first of these texts.
    ASSERT_TRUE(result.drew("BEEP BOOP, KLONK"));
    EXPECT_LT(result.texts("BEEP BOOP, KLONK").front()->time, menuShown(result));
}

TEST(StartUp, AGreetedNameGetsItsDrawingBeforeTheMenu) {
    ProgramRun run;
    const std::string script =
        std::to_string(titleWaitStart() + 5) + " SPACE\n@\"ANYWHERE!\" +10 \"ZIX\" ENTER\n";
    const RunResult result = run.run(script, "", 5000);
    const auto ticks = result.all("effect");
    const std::int64_t menu = menuShown(result);
    // Ticks after the menu has come are left out, so the count belongs to the greeting alone.
    EXPECT_EQ(std::count_if(ticks.begin(),
                            ticks.end(),
                            [&](const auto* e) { return e->field(0) == "1029" && e->time < menu; }),
              300);
}

// The text in shows has to be one that just the expected menu draws, because the test looks for
// its presence and not for the absence of the other.
struct MenuCase {
    int adapter;
    std::string commandLine;
    std::string shows;
};

class ColourMenuChoice : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ColourMenuChoice, FollowsTheAdapterAndTheCgaOption) {
    ProgramRun run;
    run.adapter = GetParam().adapter;
    const std::string commandLine = GetParam().commandLine + " /R";
    const RunResult result = run.run(toMainMenu(commandLine) + "+150 C\n", commandLine, 4000);
    EXPECT_TRUE(result.drew(GetParam().shows));
}

// Four different colours out of sixteen, in order, give 16 * 15 * 14 * 13 = 43,680, the number in
// the four-list menu. The third row shows /CGA overriding an adapter that gets that menu in the
// first row.
INSTANTIATE_TEST_SUITE_P(Adapters, ColourMenuChoice,
                         ::testing::Values(MenuCase{5, "", "43,680 COLOR COMBOS"},
                                           MenuCase{3, "", "43,680 COLOR COMBOS"},
                                           MenuCase{5, "/CGA", "PRESS SPACEBAR WHEN FINISHED"},
                                           MenuCase{2, "", "PRESS SPACEBAR WHEN FINISHED"},
                                           MenuCase{4, "", "PRESS SPACEBAR WHEN FINISHED"}));

} // namespace
} // namespace zarnix
