// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <string>
#include <vector>

#include "pede_fixture.h"

namespace zarnix::testing {
namespace {

using Outcome = PedeOutcome;

// The middle of menu cell (speed, type).
PixelPoint menuCellMiddle(int speed, int type) {
    // The blinked cell spans x from 24 * speed + 57 to 24 * speed + 77 and y from 16 * type + 37
    // to 16 * type + 49, so these offsets give its centre. Cell (3, 2) gives (139, 75).
    return {24 * speed + 67, 16 * type + 43};
}

TEST_F(PedeTest, TheMenuBlinksTheChosenCellAndEnterStarts) {
    program.problem.menuSpeed = 1;
    program.problem.problemType = 1;
    std::vector<int> blink;
    program.config.soundOn = false;
    // One colour is sampled per wait, on the cell that ends up chosen. While the cursor is still
    // on an earlier cell, the samples come from this same pixel, so the front of the list says
    // nothing about the blink.
    machine.onWait = [&](Kit&, std::int64_t) { blink.push_back(pixel(menuCellMiddle(3, 2))); };
    const double start = machine.hundredths(); // the menu flushes keys typed before it
    machine.keyAt(start + 10, keys::right);
    machine.keyAt(start + 20, keys::right);
    machine.keyAt(start + 30, keys::down);
    machine.keyAt(start + 40, keys::enter);
    ASSERT_TRUE(runPedeMenu(program));
    EXPECT_EQ(program.problem.menuSpeed, 3);
    EXPECT_EQ(program.problem.problemType, 2);
    EXPECT_EQ(program.problem.operatorSet, "----");
    // Two passes on the cell (3, 2): the Down key's and the Enter's.
    const std::vector<int> expected{3, 2, 1, 0, 3, 2, 1, 0};
    // The hook holds a reference to the local vector and would go on sampling during the second
    // menu run below, so it is taken off before the results are judged.
    machine.onWait = nullptr;
    EXPECT_EQ(pixel(menuCellMiddle(3, 2)), 0);
    // The next check steps back eight entries from the end; with fewer samples that iterator would
    // lie before the beginning.
    ASSERT_GE(blink.size(), 8u);
    EXPECT_EQ(std::vector<int>(blink.end() - 8, blink.end()), expected);

    // The second run checks the other way out: Esc, then a confirming key 90 hundredths later,
    // makes the menu return false and leaves the quit answer set.
    machine.keyAt(machine.hundredths() + 10, keys::esc);
    machine.keyAt(machine.hundredths() + 100, "y");
    EXPECT_FALSE(runPedeMenu(program));
    EXPECT_TRUE(program.keys.quitAnswer);
}

TEST_F(PedeTest, AQuitInTheGameRecordsNothing) {
    // Both keys hang on the same equation text. The larger number on the second one makes the Y
    // follow the Esc, so it answers the quit question.
    machine.keyOnText(" = ", keys::esc, 300);
    machine.keyOnText(" = ", "Y", 400);
    EXPECT_EQ(playPedeGame(program), Outcome::quit);
    EXPECT_TRUE(program.keys.quitAnswer);
    EXPECT_FALSE(machine.drew("RAN INTO"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ZARNIX.SCO"));
}

// While the snake runs, a player who leaves the page gets P typed for him
// (the game pauses); on a hot key's screen, the quit question, and after
// the game nothing is.
TEST_F(PedeTest, ThePauseKeyIsTheAwayKeyOnlyWhileTheSnakeRuns) {
    watchAwayKeysAndQuit();
    EXPECT_EQ(playPedeGame(program), Outcome::quit);
    EXPECT_EQ(awayKeys, (std::vector<std::string>{"", keys::pause, ""}));
    EXPECT_EQ(kit.awayKey(), "");
}

TEST_F(PedeTest, AQuitDuringTheCountRecordsNothing) {
    const ScoreTable tableBefore = pedeTable();
    // One right block has to be hit before the crash: a crash on the first equation scores nothing
    // and shows no LENGTH line, so there would be no count to quit from.
    placeBlocks(aheadOfHead(1), parkedFalse);
    ASSERT_EQ(tickWith(), Outcome::going);
    placeBlocks(parkedTrue, parkedFalse);
    ASSERT_EQ(ticks(100), Outcome::crashed);
    // The blank after the 3 keeps this from matching a longer number such as LENGTH 30, so the
    // quit comes early in the count, before the final score exists.
    machine.keyOnText("LENGTH 3 ", keys::esc);
    machine.keyOnText("LENGTH 3 ", "Y", 200);
    EXPECT_EQ(pedeCrash(program), Outcome::quit);
    EXPECT_EQ(pedeTable(), tableBefore);
    EXPECT_FALSE(machine.drew(" HIGH SCORES"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ZARNIX.SCO"));
}

TEST_F(PedeTest, TheFinalScreenSweepsAroundTheTitleUntilTheSpaceBar) {
    program.game.gameScore = 42;
    clearField(program.kit);
    clearMessageArea(program.kit);
    machine.keyOnText("SPACEBAR=CONTINUE  P=PRINT CERTIF!", " ", 300);
    EXPECT_EQ(showPedeFinalScreen(program), Outcome::going);
    const DrawnText* score = machine.lastText("SCORE =");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, "SCORE = 42");
    // Text row 23 starts at pixel 8 * 23 - 8 = 176.
    EXPECT_EQ(score->y, 8 * 23 - 8);
    // The title band stands in the middle of the field, the lines around it.
    for (int y = 0; y <= 17; ++y) {
        for (int x = 0; x <= 167; ++x) {
            // The band of 168 by 18 pixels at (22, 4) is compared point by point with its copy at
            // (77, 89), a shift of 55 to the right and 85 down. A sweep line crossing the copy
            // would show here as a difference.
            ASSERT_EQ(pixel({77 + x, 89 + y}), pixel({22 + x, 4 + y})) << x << "," << y;
        }
    }
    // Points near two opposite corners of the cleared field now carry ink, which shows that the
    // sweep reached the edges and did not stay near the title.
    EXPECT_NE(pixel({10, 30}), 0);
    EXPECT_NE(pixel({308, 168}), 0);
    EXPECT_FALSE(machine.drew("CERTIFICATE"));
}

TEST_F(PedeTest, POnTheFinalScreenPrintsTheCertificate) {
    program.game.gameScore = 42;
    machine.keyOnText("SPACEBAR=CONTINUE  P=PRINT CERTIF!", "p", 100);
    machine.keyOnText("THE CERTIFICATE SCREEN", " ", 400);
    machine.keyOnText("SCORE = 42", "Z", 300, 2);
    machine.keyOnText("SCORE = 42", " ", 800, 2);
    EXPECT_EQ(showPedeFinalScreen(program), Outcome::going);
    EXPECT_EQ(machine.countTexts("SCORE = 42"), 2); // the final screen's and the certificate's
    // The name also has to be drawn later than the prompt; otherwise a name left from an earlier
    // screen could pass for the certificate's.
    EXPECT_GT(machine.lastText("ANN")->micros, machine.lastText("P=PRINT CERTIF!")->micros);
    // The player question belongs to taking turns, which this test leaves alone; the next test
    // switches it on and expects the question.
    EXPECT_FALSE(machine.drew("PLAYER!"));
}

TEST_F(PedeTest, TakingTurnsAsksForThePlayerAfterTheFinalScreen) {
    program.config.takeTurns = true;
    machine.keyOnText("SPACEBAR=CONTINUE  P=PRINT CERTIF!", " ", 100);
    machine.keyOnText("PLAYER!", keys::esc, 100);
    // Esc on the roster is not a quit: the outcome is still going, unlike Esc followed by Y during
    // the game.
    EXPECT_EQ(showPedeFinalScreen(program), Outcome::going);
    const DrawnText* roster = machine.lastText("PLAYER!");
    ASSERT_NE(roster, nullptr);
    EXPECT_GT(roster->micros, machine.lastText("P=PRINT CERTIF!")->micros);
}

TEST_F(PedeTest, AGameEndsOnItsOwnMenuAndOnlyAQuitLeavesIt) {
    program.problem.menuSpeed = 1;
    program.problem.problemType = 1;
    machine.keyOnText("PRESS SPACEBAR TO CONTINUE", " ", 100);
    machine.keyOnText("PRESS SPACEBAR TO CONTINUE", keys::enter, 600);
    machine.keyOnText("SPACEBAR=CONTINUE  P=PRINT CERTIF!", " ", 300);
    // These two keys are timed from the final screen but are meant for the menu that follows it.
    // The space at 300 leaves the final screen first, and the quit then ends the loop inside
    // playPede.
    machine.keyOnText("SPACEBAR=CONTINUE  P=PRINT CERTIF!", keys::esc, 1000);
    machine.keyOnText("SPACEBAR=CONTINUE  P=PRINT CERTIF!", "Y", 1100);
    playPede(program);
    EXPECT_EQ(program.game.currentGame, Game::pede);
    EXPECT_EQ(program.keys.welcomeContext, WelcomeContext::none);
    EXPECT_TRUE(program.keys.quitAnswer);
    EXPECT_EQ(machine.countTexts("WELCOME TO ZARNIXPEDE"), 1);
    int menus = 0;
    for (const auto& shown : machine.pictures) {
        // Picture 19 is the Pede menu; only a copy at the top left corner counts as the menu being
        // shown.
        menus += shown.buffer == 19 && shown.x == 0 && shown.y == 0 ? 1 : 0;
    }
    EXPECT_EQ(menus, 3); // the fixture's, then before and after the game
}

} // namespace
} // namespace zarnix::testing
