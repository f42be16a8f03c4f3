// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/pcx.h"
#include "tests/support/program_run.h"

namespace zarnix {
namespace {

using test_support::ProgramRun;
using test_support::RunResult;
using test_support::stripedPicture;
using test_support::toMainMenu;

// The menu tests idle for minutes; /R keeps the nagging robot away.
const std::string noRobots = "/R";

// The colour the stand-in menu picture has at (x, y).
int menuPixel(int x, int y) {
    // Static, so the picture is built once and not for each of the many samples taken from it.
    static const Picture menu = stripedPicture(13, 320, 400);
    return menu.at(x, y);
}

// 1 when the band of `item` shows turned over, 0 when as drawn, -1 when neither.
int highlightOf(const RunResult& result, int item) {
    int inverted = 0;
    int plain = 0;
    // Item 1 starts at y 54 and item 5 at y 134, 20 pixels apart. The samples run to 18 below the
    // top, so neighbouring bands don't overlap.
    const int top = 20 * item + 34;
    for (int y = top; y <= top + 18; y += 3) {
        for (int x = 30; x <= 289; x += 7) {
            const int shown = result.pixel(x, y);
            // Turning over maps colour 0 to 3 and 1 to 2, and back. No colour maps to itself, so a
            // sample can't count as both inverted and plain.
            inverted += shown == 3 - menuPixel(x, y) ? 1 : 0;
            plain += shown == menuPixel(x, y) ? 1 : 0;
        }
    }
    // The loops take 7 rows (0 to 18 in steps of 3) and 38 columns (30 to 289 in steps of 7), 266
    // samples in all. Change this product together with the loop bounds, or no band will ever
    // match.
    const int samples = 7 * 38;
    return inverted == samples ? 1 : plain == samples ? 0 : -1;
}

// Gives the item from 1 to 5, 0 when all bands are plain, and -1 when a band matches neither form
// or two are turned over. Tests use -1 as the sign that another screen covers the menu.
int highlightedItem(const RunResult& result) {
    int found = 0;
    for (int item = 1; item <= 5; ++item) {
        const int state = highlightOf(result, item);
        if (state == -1) {
            return -1;
        }
        if (state == 1) {
            if (found != 0) {
                return -1;
            }
            found = item;
        }
    }
    return found;
}

int pictureCount(const RunResult& result, const std::string& buffer) {
    int count = 0;
    for (const auto* e : result.all("picture")) {
        // Field 0 of a picture event is the buffer number as text, which is why callers pass "13"
        // and not 13.
        count += e->field(0) == buffer ? 1 : 0;
    }
    return count;
}

int captures(const RunResult& result) {
    int count = 0;
    for (const auto* e : result.all("file")) {
        const std::string& path = e->field(0);
        // The size is tested first because size() - 8 would wrap round for a shorter path and make
        // substr throw.
        count += path.size() >= 8 && path.substr(path.size() - 8) == "TEMP.PCX" ? 1 : 0;
    }
    return count;
}

TEST(ProgramStartUp, LoadsEverythingShowsTheTitleAndIgnoresKeysButTheSpaceBar) {
    ProgramRun run;
    const std::int64_t waitStart = test_support::titleWaitStart();
    // Times in the script are absolute here. The four wrong keys come 5 after the wait begins and
    // the space bar at 300, so a first text at 300 or later shows that none of them ended the
    // title.
    const std::string script = std::to_string(waitStart + 5) + " A ENTER ESC q\n" +
                               std::to_string(waitStart + 300) + " SPACE\n";
    const RunResult result = run.run(script, "", waitStart + 600);
    const auto effects = result.effects();
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0], 1051);
    EXPECT_EQ(effects[1], 1052);
    EXPECT_EQ(pictureCount(result, "28"), 1); // the title, revealed once
    EXPECT_EQ(pictureCount(result, "3"), 62); // the scroll
    const std::int64_t roster = result.firstTime("text");
    ASSERT_GE(roster, 0);
    EXPECT_GE(roster, waitStart + 300);
    EXPECT_TRUE(result.drew("RETURN!"));
}

TEST(ProgramStartUp, WithoutALibraryTheKitReportEndsTheProgram) {
    ProgramRun run;
    // Replaces the program file of this run with one that has an empty library, before the run
    // starts.
    test_support::writeBytes(run.exePath, test_support::standInExecutable({}));
    ::testing::internal::CaptureStderr();
    const RunResult result = run.run("500 x\n600 SPACE\n");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.mode, ScreenMode::Text);
    EXPECT_EQ(result.textRow(1).substr(0, 12), "  Error >>> ");
    EXPECT_EQ(result.textRow(3).substr(0, 12), "Address >>> ");
    EXPECT_EQ(result.textRow(9).substr(0, 26), "Press Spacebar To Continue");
    EXPECT_NE(errors.find("You need 512K and CGA to run this program!"), std::string::npos);
    // The x at 500 must not dismiss the report; the exit may come only once the space bar is
    // pressed at 600.
    EXPECT_GE(result.all("exit").back()->time, 600);
}

TEST(ProgramStartUp, ACorruptLibraryOrAMissingFileGivesTheSameReport) {
    // Variant 0 spoils the first byte of an otherwise good library, variant 1 removes the program
    // file altogether. Both must end with status 1 and the same report on the error stream.
    for (int variant = 0; variant < 2; ++variant) {
        ProgramRun run;
        if (variant == 0) {
            test_support::Bytes library = test_support::standInLibrary();
            library[0] = 0x02; // not the identification word
            test_support::writeBytes(run.exePath, test_support::standInExecutable(library));
        } else {
            std::filesystem::remove(run.exePath);
        }
        ::testing::internal::CaptureStderr();
        const RunResult result = run.run("100 SPACE\n");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result.status, 1) << variant;
        EXPECT_NE(errors.find("Address >>> "), std::string::npos) << variant;
    }
}

TEST(MainMenu, ScrollsInWithTheFirstItemHighlighted) {
    ProgramRun run;
    // A time with a plus sign counts from the step before it. The x has no effect on the menu and
    // is there to let the scroll finish before the screen is examined.
    const RunResult result = run.run(toMainMenu(noRobots) + "+200 x\n", noRobots, 20000);
    EXPECT_EQ(pictureCount(result, "13"), 51);
    EXPECT_EQ(highlightedItem(result), 1);
}

// The keys start from item 1. UP UP DOWN DOWN DOWN goes 5, 4, 5, 1, 2, with effect 1003 for each
// step up and 1004 for each step down.
struct MoveCase {
    std::string keys;
    int item;
    std::vector<int> effects;
};

class MenuMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MenuMoves, ArrowsMoveTheHighlightAndWrap) {
    ProgramRun run;
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 " + GetParam().keys + "\n", noRobots, 20000);
    EXPECT_EQ(highlightedItem(result), GetParam().item);
    std::vector<int> moves;
    // Other effects of the run, such as those of the start-up, are dropped so that the order of
    // the moves can be compared exactly.
    for (int n : result.effects()) {
        if (n == 1003 || n == 1004) {
            moves.push_back(n);
        }
    }
    EXPECT_EQ(moves, GetParam().effects);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys,
    MenuMoves,
    ::testing::Values(
        MoveCase{"UP", 5, {1003}},
        MoveCase{"DOWN DOWN", 3, {1004, 1004}},
        MoveCase{"UP DOWN", 1, {1003, 1004}},
        MoveCase{"UP UP DOWN DOWN DOWN", 2, {1003, 1003, 1004, 1004, 1004}},
        MoveCase{"DOWN DOWN DOWN DOWN DOWN", 1, {1004, 1004, 1004, 1004, 1004}},
        MoveCase{"p x P X", 1, {}}));
// clang-format on

TEST(MainMenu, AfterAGameTheHighlightHasMovedOn) {
    ProgramRun run;
    // An @ step waits until the quoted text has been drawn, so the space bar can't arrive before
    // the welcome screen is ready for it. Q and Y then leave the game and lead back to the menu.
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 ENTER\n"
                                       "@\"PRESS SPACEBAR TO CONTINUE\" +100 SPACE\n"
                                       "+300 Q\n+300 Y\n",
                noRobots,
                20000);
    EXPECT_TRUE(result.drew("WELCOME TO ZARNIX CLIMBER !!!"));
    EXPECT_GE(pictureCount(result, "13"), 2 * 51); // two scroll-ins, and the restores
    EXPECT_EQ(highlightedItem(result), 2);
    EXPECT_FALSE(result.all("stop").empty()); // the quit ended the game only
}

TEST(MainMenu, ReturnOnEachGameItemWelcomesToThatGame) {
    const std::pair<std::string, std::string> items[] = {
        {"", "WELCOME TO ZARNIX CLIMBER !!!"},
        {"DOWN ", "WELCOME TO ZARNIXPEDE !!!"},
        {"DOWN DOWN ", "WELCOME TO ZARNIXVADERS !!!"},
    };
    for (const auto& [moves, welcome] : items) {
        ProgramRun run;
        const RunResult result =
            run.run(toMainMenu(noRobots) + "+150 " + moves + "ENTER\n", noRobots, 20000);
        EXPECT_TRUE(result.drew(welcome)) << welcome;
    }
}

TEST(MainMenu, SoundKeyOnlyFlipsTheSwitch) {
    ProgramRun run;
    // UP after S shows both halves: the highlight still wraps from 1 to 5, but its effect 1003 is
    // no longer played.
    const RunResult result = run.run(toMainMenu(noRobots) + "+150 S UP\n", noRobots, 20000);
    EXPECT_EQ(highlightedItem(result), 5);
    EXPECT_EQ(result.countEffect(1003), 0); // the sound is off now
}

TEST(MainMenu, PAndXLeaveTheScreenAsItWas) {
    ProgramRun run;
    const RunResult before = run.run(toMainMenu(noRobots) + "+150 x\n", noRobots, 20000);
    ProgramRun again;
    const RunResult after = again.run(toMainMenu(noRobots) + "+150 P X p\n", noRobots, 20000);
    // Compares the whole final screen of two separate runs, so a single changed pixel fails the
    // test.
    EXPECT_EQ(before.screen, after.screen);
}

TEST(HelpScreen, HBlinksItsOwnLineAndKeepsTheScreenOpen) {
    ProgramRun run;
    const RunResult result = run.run(toMainMenu(noRobots) + "+150 H\n"
                                                            "@\"HELP DEPARTMENT\" +50 H\n",
                                     noRobots,
                                     20000);
    int blinks = 0;
    for (const auto* e : result.texts("(THAT'S THIS SCREEN!)")) {
        // The search also finds the full help line that contains this text. Requiring an exact
        // match leaves just the separate redraws of the blink.
        blinks += e->field(4) == "(THAT'S THIS SCREEN!)" ? 1 : 0;
    }
    EXPECT_EQ(blinks, 6);
    // Still open at the end: the last string drawn belongs to the help screen.
    EXPECT_EQ(highlightedItem(result), -1);
}

TEST(HelpScreen, F1OpensTheSameScreenAndTheSpaceBarLeavesItLikeEsc) {
    for (const std::string leave : {"SPACE", "ESC"}) {
        ProgramRun run;
        const RunResult result = run.run(toMainMenu(noRobots) +
                                             "+150 F1\n"
                                             "@\"HELP DEPARTMENT\" +50 " +
                                             leave + "\n",
                                         noRobots,
                                         20000);
        EXPECT_TRUE(result.drew("ZARNIX VERSION 3.6 HELP DEPARTMENT")) << leave;
        EXPECT_EQ(highlightedItem(result), 1) << leave;
        // On the menu itself Esc opens the quit question, whose picture is in buffer 4. A count of
        // 0 shows that the help screen used up the key and did not hand it on.
        EXPECT_EQ(pictureCount(result, "4"), 0) << leave; // no quit question
    }
}

TEST(HelpScreen, AKeyPressedInsideIsCarriedOutWhenItCloses) {
    ProgramRun run;
    const RunResult result = run.run(toMainMenu(noRobots) + "+150 H\n"
                                                            "@\"HELP DEPARTMENT\" +50 g\n",
                                     noRobots,
                                     20000);
    ASSERT_TRUE(result.drew("ZARNIX  DEFINITION"));
    // Both texts are drawn in this run, so the times are compared to show that the definition
    // followed the help page. The assertion above ensures that front() has an event to read.
    EXPECT_GT(result.texts("ZARNIX  DEFINITION").front()->time,
              result.texts("HELP DEPARTMENT").front()->time);
}

TEST(HelpScreen, DClosesItAndDoesNothingInTheMainMenu) {
    ProgramRun run;
    const RunResult withHelp = run.run(toMainMenu(noRobots) + "+150 H\n"
                                                              "@\"HELP DEPARTMENT\" +50 D\n",
                                       noRobots,
                                       20000);
    ProgramRun plain;
    const RunResult without = plain.run(toMainMenu(noRobots) + "+150 x\n", noRobots, 20000);
    // Help passes D on, yet the main menu must end up pixel for pixel like one where help was
    // never opened.
    EXPECT_EQ(withHelp.screen, without.screen);
    EXPECT_EQ(highlightedItem(withHelp), 1);
}

TEST(DefinitionScreen, WritesAHundredZerosAndLeavesOnTheSpaceBar) {
    ProgramRun run;
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 G\n"
                                       "@\"PRESS SPACEBAR TO CONTINUE\" +400 x SPACE\n",
                noRobots,
                30000);
    // The effect is played once for each zero written, which makes its count a count of the zeros.
    EXPECT_EQ(result.countEffect(1029), 100);
    // This is PRESS SPACEBAR TO CONTINUE spelt backwards.
    EXPECT_TRUE(result.drew("EUNITNOC OT RABECAPS SSERP"));
    EXPECT_EQ(highlightedItem(result), 1);
}

TEST(QuitConfirmation, NReturnsQuietlyWithTheHighlightInPlace) {
    ProgramRun run;
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 DOWN Q\n+300 n\n", noRobots, 20000);
    EXPECT_EQ(pictureCount(result, "4"), 1);
    // DOWN moved the highlight to item 2 before the question; finding it there again shows that
    // the menu was restored and not started anew.
    EXPECT_EQ(highlightedItem(result), 2);
    EXPECT_EQ(result.countEffect(1012), 1);
    EXPECT_FALSE(result.all("stop").empty());
}

TEST(QuitConfirmation, SFlipsTheSoundWhileTheRunnerGoesAround) {
    ProgramRun run;
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 Q\n+100 s\n+300 N\n+100 UP\n", noRobots, 20000);
    // The s arrives while the question is open and N closes it afterwards. Effect 1012, heard once
    // in the test above, must now be absent, and so must the 1003 of the later UP.
    EXPECT_EQ(result.countEffect(1012), 0);
    EXPECT_EQ(result.countEffect(1003), 0);
    EXPECT_EQ(highlightedItem(result), 5);
}

// The parameter is the way to the quit question: Q, Esc, or UP ENTER, which wraps from item 1 to
// item 5 and selects it.
class QuitKeys : public ::testing::TestWithParam<std::string> {};

TEST_P(QuitKeys, YesRunsTheClosingSceneAndEndsWithStatusZero) {
    ProgramRun run;
    const RunResult result = run.run(toMainMenu() + "+150 " + GetParam() + "\n+200 y\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.all("mode").back()->field(0), "text");
    std::vector<std::pair<std::string, std::string>> cars;
    for (const auto* e : result.all("picture")) {
        // Keeps the positions of picture 10 and leaves out those at x 168, where the drive begins.
        if (e->field(0) == "10" && e->field(1) != "168") {
            cars.emplace_back(e->field(1), e->field(2));
        }
    }
    // The car drives from x 168 to 100, then fills two columns of four.
    ASSERT_GE(cars.size(), 8u);
    // Just the last eight positions are compared, because the steps of the drive come before them.
    // The size check above keeps end() - 8 inside the vector.
    const std::vector<std::pair<std::string, std::string>> lastEight(cars.end() - 8, cars.end());
    // The left column fills downwards from y 21 to 141 in steps of 40, then the right column fills
    // upwards.
    const std::vector<std::pair<std::string, std::string>> expected{{"25", "21"},
                                                                    {"25", "61"},
                                                                    {"25", "101"},
                                                                    {"25", "141"},
                                                                    {"164", "141"},
                                                                    {"164", "101"},
                                                                    {"164", "61"},
                                                                    {"164", "21"}};
    EXPECT_EQ(lastEight, expected);
    EXPECT_TRUE(result.drew("SHARE THEM WITH YOUR FRIENDS"));
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitKeys, ::testing::Values("Q", "ESC", "UP ENTER"));

TEST(ClosingScene, WithTheSoundOffRunsSilentlyWithoutTheHornPauses) {
    ProgramRun loud;
    const RunResult withSound = loud.run(toMainMenu() + "+150 Q\n+200 Y\n");
    ProgramRun quiet;
    const RunResult withoutSound = quiet.run(toMainMenu("/N") + "+150 Q\n+200 Y\n", "/N");
    ASSERT_EQ(withSound.status, 0);
    ASSERT_EQ(withoutSound.status, 0);
    EXPECT_TRUE(withoutSound.all("note").empty());
    auto sceneLength = [](const RunResult& r) {
        // Measuring from the first closing text to the exit leaves out the start-up and menu time,
        // which may differ between the two runs.
        return r.all("exit").back()->time - r.texts("SHARE THEM").front()->time;
    };
    // The horn's two pauses of 50 and its twelve tones are left out.
    EXPECT_GE(sceneLength(withSound) - sceneLength(withoutSound), 100);
}

TEST(Capture, SavesTheScreenAsItWasBeforeTheQuestion) {
    ProgramRun run;
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 !\n@\"TEMP.PCX\" +20 y\n", noRobots, 20000);
    const auto bytes = test_support::readBytes(run.folder.file("TEMP.PCX"));
    Picture picture;
    ASSERT_EQ(decodePcx(bytes, picture), kitOk);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The final screen is the menu after the question has gone. Equality therefore shows both that
    // the question is not in the file and that the menu came back unchanged.
    EXPECT_EQ(picture.pixels, result.screen);
    EXPECT_EQ(highlightedItem(result), 1);
    EXPECT_EQ(captures(result), 1);
}

TEST(Capture, ASecondCaptureOverwritesTheFirst) {
    ProgramRun run;
    // DOWN changes the screen between the captures, so the file can match the final screen only if
    // the second capture replaced the first.
    const RunResult result = run.run(toMainMenu(noRobots) + "+150 !\n@\"TEMP.PCX\" +20 Y\n"
                                                            "+100 DOWN !\n@\"TEMP.PCX\" +20 Y\n",
                                     noRobots,
                                     20000);
    const auto bytes = test_support::readBytes(run.folder.file("TEMP.PCX"));
    Picture picture;
    ASSERT_EQ(decodePcx(bytes, picture), kitOk);
    EXPECT_EQ(picture.pixels, result.screen);
    EXPECT_EQ(highlightedItem(result), 2);
    EXPECT_EQ(captures(result), 2);
}

TEST(Capture, EscAnswerOpensTheQuitConfirmationButNDoesNot) {
    ProgramRun escRun;
    const RunResult esc =
        escRun.run(toMainMenu(noRobots) + "+150 !\n@\"TEMP.PCX\" +20 ESC\n", noRobots, 20000);
    // Esc counts as no to the capture and is then acted on by the menu, which asks whether to
    // quit. N below ends the matter there. Neither answer leaves a file.
    EXPECT_EQ(pictureCount(esc, "4"), 1);
    EXPECT_FALSE(std::filesystem::exists(escRun.folder.file("TEMP.PCX")));

    ProgramRun noRun;
    const RunResult no =
        noRun.run(toMainMenu(noRobots) + "+150 !\n@\"TEMP.PCX\" +20 n\n", noRobots, 20000);
    EXPECT_EQ(pictureCount(no, "4"), 0);
    EXPECT_EQ(highlightedItem(no), 1);
    EXPECT_FALSE(std::filesystem::exists(noRun.folder.file("TEMP.PCX")));
}

// TEMP.PCX cannot be written (a folder stands at its name): the child is
// told so on a notice a key takes away, the event log and ZARNIX.LOG name
// the file, and the menu is as it was.
TEST(Capture, AFailedWriteTellsTheChildAndClaimsNothing) {
    ProgramRun run;
    // Made before the run, so that the write fails when the child answers yes.
    std::filesystem::create_directory(run.folder.file("TEMP.PCX"));
    ::testing::internal::CaptureStderr();
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 !\n@\"TEMP.PCX\" +20 y\n@\"NOT SAVED\" +50 ESC\n",
                noRobots,
                20000);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(result.drew("THE SCREEN WAS NOT SAVED"));
    // A file event is the claim that something was saved, so a failed write may log just the
    // fileerror event.
    EXPECT_EQ(captures(result), 0);
    const auto failures = result.all("fileerror");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->field(0), "TEMP.PCX");
    EXPECT_EQ(failures[0]->field(1), "not a regular file");
    EXPECT_NE(errors.find("cannot write " + run.folder.file("TEMP.PCX")), std::string::npos);
    const std::string log = test_support::readWholeFile(run.folder.file("ZARNIX.LOG"));
    EXPECT_NE(log.find("cannot write " + run.folder.file("TEMP.PCX")), std::string::npos) << log;
    EXPECT_EQ(pictureCount(result, "4"), 0); // the Esc only took the notice away
    EXPECT_EQ(highlightedItem(result), 1);
}

TEST(Capture, SToggledDuringTheQuestionKeepsItOpen) {
    ProgramRun run;
    const RunResult result =
        run.run(toMainMenu(noRobots) + "+150 !\n@\"TEMP.PCX\" +20 S\n+50 Y UP\n", noRobots, 20000);
    EXPECT_TRUE(std::filesystem::exists(run.folder.file("TEMP.PCX")));
    EXPECT_EQ(result.countEffect(1003), 0); // the sound went off
    EXPECT_EQ(highlightedItem(result), 5);
}

TEST(OrderingScreen, OpensFromTheMenuItemAndFromO) {
    for (const std::string keys : {"DOWN DOWN DOWN ENTER", "o"}) {
        ProgramRun run;
        const RunResult result = run.run(toMainMenu(noRobots) + "+150 " + keys +
                                             "\n@\"SHARE IT UNCHANGED\" +100 SPACE\n",
                                         noRobots,
                                         20000);
        EXPECT_TRUE(result.drew("HOW TO GET AND SHARE")) << keys;
        EXPECT_EQ(result.countEffect(1023), 1) << keys;
        // The letter o leaves the highlight on item 1, while three DOWN keys have moved it to item
        // 4. Closing the screen must keep whichever it was.
        EXPECT_EQ(highlightedItem(result), keys == "o" ? 1 : 4) << keys;
    }
}

} // namespace
} // namespace zarnix
