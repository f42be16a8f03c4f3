// SPDX-License-Identifier: GPL-3.0-or-later
// The boss screen through whole runs of the program: B in the main menu,
// keys from the script, the text screen and the log read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/sim_options.h"
#include "tests/support/program_run.h"
#include "tests/support/sanitizer.h"

namespace zarnix {
namespace {

using test_support::ProgramRun;
using test_support::RunResult;
using test_support::toMainMenu;

const std::string noRobots = "/R";

// The main menu, then B, then `keys` once the sheet is up.
std::string bossKeys(const std::string& keys) {
    // Waiting for the "/ = Commands" text ties the keys to the finished sheet and not to a fixed
    // time, so none of them can reach the main menu.
    std::string script = toMainMenu(noRobots) + "+150 B\n";
    if (!keys.empty()) {
        script += "@\"/ = Commands\" +10 " + keys + "\n";
    }
    return script;
}

// `until` is the time at which the run stops. The sheet waits for keys without end, so a test that
// doesn't leave it reads the screen as it stood then.
RunResult runBoss(const std::string& keys, std::int64_t until = 4050) {
    ProgramRun run;
    return run.run(bossKeys(keys), noRobots, until);
}

std::string repeat(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) {
        // The blank after each key lets a further key name be appended directly.
        keys += key + " ";
    }
    return keys;
}

int cellBackground(const RunResult& result, int row, int column) {
    // Rows and columns count from 1 here and the cells from 0.
    return result.textScreen[static_cast<size_t>((row - 1) * textColumns + column - 1)].background;
}

TEST(BossScreen, DrawsTheSheetInTextModeWithTheCursorOnA13) {
    const RunResult result = runBoss("");
    ASSERT_EQ(result.mode, ScreenMode::Text);
    EXPECT_EQ(result.textRow(1),
              "  \xB3    A     \xB3    B     \xB3    C     \xB3    D     \xB3    E "
              "    \xB3    F     \xB3    G     \xB3");
    EXPECT_EQ(result.textRow(2).substr(0, 22), " 1\xB3            January");
    EXPECT_EQ(result.textRow(14).substr(0, 34), "13\xB3Hawaii       6892.29     762.92");
    // F14: the number 1014.71 ends at the ninth character of cell 6.
    EXPECT_EQ(result.textRow(15).substr(58, 11), "  1014.71  ");
    EXPECT_EQ(
        result.textRow(22).substr(0, 80),
        "21\xB3Maine        2214.04    9485.94    7529.61    3736.95    6554.34    8207.21  ");
    EXPECT_EQ(result.textRow(23).substr(0, 19), "{A:13 - Text}      ");
    EXPECT_EQ(result.textRow(24).substr(0, 20), "\xAF\xAF\xAF Hawaii          ");
    EXPECT_EQ(cellBackground(result, 14, 4), 7); // the highlighted cell
    EXPECT_EQ(cellBackground(result, 14, 15), 0);
    EXPECT_EQ(result.textRow(23).substr(28, 6), "Time =");
    EXPECT_EQ(result.textRow(23).substr(46, 19), "Date = 01-01-2000  ");
    EXPECT_EQ(result.textRow(23).substr(66, 12), "/ = Commands");
}

struct CursorCase {
    std::string keys;
    std::string status; // the start of row 23
    std::string formula;
};

class BossCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(BossCursor, MovesWrapsAndNamesTheKindOfCell) {
    const RunResult result = runBoss(GetParam().keys);
    EXPECT_EQ(result.textRow(23).substr(0, GetParam().status.size()), GetParam().status);
    // Skips the three arrow characters and the blank in front of the cell's contents.
    EXPECT_EQ(result.textRow(24).substr(4, 11), GetParam().formula);
}

// The cursor starts on A13 and wraps over columns A to G and rows 1 to 21. Seven steps right
// return to A, 13 steps up pass row 1 and reach 21, and 9 steps down pass 21 and reach 1. The last
// case sends keys that must not move it.
INSTANTIATE_TEST_SUITE_P(
    Keys, BossCursor,
    ::testing::Values(CursorCase{"RIGHT", "{B:13 - Numeric}   ", "  6892.29  "},
                      CursorCase{"LEFT", "{G:13 - Numeric}   ", "  7851.39  "},
                      CursorCase{repeat("RIGHT", 7), "{A:13 - Text}      ", "Hawaii     "},
                      CursorCase{repeat("UP", 12) + "RIGHT", "{B:1 - Text}      ", " January   "},
                      CursorCase{repeat("UP", 11) + "LEFT", "{G:2 - Text}      ", "           "},
                      CursorCase{repeat("UP", 13), "{A:21 - Text}      ", "Maine      "},
                      CursorCase{repeat("DOWN", 9), "{A:1 - Text}      ", "           "},
                      CursorCase{
                          repeat("UP", 10) + "RIGHT RIGHT", "{C:3 - Numeric}   ", "  9581.75  "},
                      CursorCase{"x ! H", "{A:13 - Text}      ", "Hawaii     "}));

// The times count hundredths of a second from a start at 10:00:00, so 3050 shows 30 seconds and
// 4550 shows 45. No key is pressed in between, so the sheet has to redraw the clock while it
// waits.
TEST(BossScreen, TheClockRunsWhileNothingIsPressed) {
    const RunResult early = runBoss("", 3050);
    const RunResult later = runBoss("", 4550);
    EXPECT_EQ(early.textRow(23).substr(35, 8), "10:00:30");
    EXPECT_EQ(later.textRow(23).substr(35, 8), "10:00:45");
}

TEST(BossScreen, TheClockAndTheDateComeFromTheLocalTime) {
    ProgramRun run;
    // One minute before midnight: after 70.5 seconds the clock has passed 00:00 and the date,
    // written month first, must have moved on as well.
    run.startSeconds = *sim::parseClock("2026-12-24T23:59:00");
    const RunResult result = run.run(bossKeys(""), noRobots, 7050);
    EXPECT_EQ(result.textRow(23).substr(35, 8), "00:00:10");
    EXPECT_EQ(result.textRow(23).substr(53, 10), "12-25-2026");
}

TEST(BossScreen, QEndsTheProgramAtOnceWithStatusZero) {
    for (const std::string keys : {"Q", "q", "/ x Q"}) {
        // The late end leaves ample time for a closing scene or a save to show up in the log if Q
        // started one.
        const RunResult result = runBoss(keys, 20000);
        EXPECT_EQ(result.status, 0) << keys;
        ASSERT_FALSE(result.all("exit").empty()) << keys;
        // The exit must carry the same time as the last key, so no pause may come between them. "/
        // x Q" checks the same from the command box, after a key the box ignores.
        EXPECT_EQ(result.all("exit").back()->time, result.all("key").back()->time) << keys;
        EXPECT_FALSE(result.drew("SHARE THEM WITH YOUR FRIENDS")) << keys; // no closing scene
        const std::int64_t opened = result.firstTime("key", "B");
        for (const auto* file : result.all("file")) {
            EXPECT_LT(file->time, opened) << keys; // nothing saved
        }
    }
}

TEST(BossScreen, TheCommandBoxOffersQuitOrBack) {
    // Neither x nor RIGHT closes the box or moves the cursor behind it; the box covers the status
    // rows 23 to 25.
    const RunResult result = runBoss("/ x RIGHT");
    EXPECT_EQ(result.textRow(23), " \xC9" + std::string(74, '\xCD') + "\xBB   ");
    EXPECT_EQ(result.textRow(24),
              " \xBA Press Q for instant quit to DOS, or SPACEBAR to resume previous program. "
              "\xBA   ");
    EXPECT_EQ(result.textRow(25).substr(0, 77), " \xC8" + std::string(74, '\xCD') + "\xBC");
    EXPECT_EQ(result.mode, ScreenMode::Text);

    const RunResult back = runBoss("/ SPACE");
    EXPECT_EQ(back.mode, ScreenMode::Graphics);
}

// The space bar brings back the menu pixel for pixel and in its colours.
TEST(BossScreen, TheWayBackRestoresTheScreen) {
    for (const std::string leave : {"SPACE", "/ SPACE", "ALT-J"}) {
        ProgramRun plain;
        plain.shots.push_back({std::nullopt, plain.folder.file("end.png")});
        // The run to compare with presses x where the other presses B, so both screens come from
        // the same menu.
        const RunResult without = plain.run(toMainMenu(noRobots) + "+150 x\n", noRobots, 4000);
        ProgramRun boss;
        boss.shots.push_back({std::nullopt, boss.folder.file("end.png")});
        const std::string keys =
            leave == "ALT-J" ? repeat("RIGHT", 5) + "DOWN ALT-J\n+20 x" : leave;
        const RunResult with = boss.run(bossKeys(keys), noRobots, 4000);
        ASSERT_EQ(with.mode, ScreenMode::Graphics) << leave;
        EXPECT_EQ(with.screen, without.screen) << leave;
        // The picture files are compared too, because equal colour numbers alone would not show a
        // palette that was not restored.
        EXPECT_EQ(test_support::readBytes(boss.folder.file("end.png")),
                  test_support::readBytes(plain.folder.file("end.png")))
            << leave;
    }
}

// Leaves the sheet on B14 and opens it again in the same run; a cursor reset on opening would show
// A13.
TEST(BossScreen, TheCursorStaysWhereItWasBetweenVisits) {
    ProgramRun run;
    const RunResult result = run.run(bossKeys("RIGHT DOWN SPACE") + "+100 B\n", noRobots, 4500);
    EXPECT_EQ(result.textRow(23).substr(0, 19), "{B:14 - Numeric}   ");
}

// The figures at column 17 are numbers of this process; the timer runs.
TEST(BossScreen, AltJOnF14ShowsTheMemoryFigures) {
    const RunResult result = runBoss(repeat("RIGHT", 5) + "DOWN ALT-J");
    ASSERT_EQ(result.mode, ScreenMode::Text);
    EXPECT_EQ(result.textRow(1).substr(0, 37), "\xD6" + std::string(35, '\xC4') + "\xB7");
    EXPECT_EQ(result.textRow(2).substr(0, 16), "\xBA \xF9STRING SPACE ");
    EXPECT_EQ(result.textRow(3).substr(0, 37), "\xBA" + std::string(35, ' ') + "\xBA");
    EXPECT_EQ(result.textRow(8).substr(0, 16), "\xBA VIRTUAL SPACE ");
    EXPECT_EQ(result.textRow(10).substr(0, 16), "\xBA \xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9TIMER ");
    EXPECT_EQ(result.textRow(11).substr(0, 37), "\xD3" + std::string(35, '\xC4') + "\xBD");
    for (int row : {2, 4, 6, 8}) {
        const std::string value = result.textRow(row).substr(16, 20);
        EXPECT_EQ(value[0], ' ') << row;
        // Row 2, the free heap, reads 0 where the sanitizer's allocator
        // replaces glibc's.
        EXPECT_GE(std::stoll(value), testing::underAddressSanitizer && row == 2 ? 0 : 1) << row;
        EXPECT_EQ(result.textRow(row)[36], '\xBA') << row;
    }
    EXPECT_EQ(std::stod(result.textRow(10).substr(16, 20)), 36040.5);
}

TEST(BossScreen, AltJAndAltVDoNothingOffF14) {
    // These are A13, F13, A14 and G14, so the right column or the right row alone is not enough.
    // LEFT from A wraps to G.
    for (const std::string cell : {"", "RIGHT RIGHT RIGHT RIGHT RIGHT", "DOWN", "LEFT DOWN"}) {
        const RunResult result = runBoss(cell + " ALT-J ALT-V");
        EXPECT_EQ(result.mode, ScreenMode::Text) << cell;
        EXPECT_EQ(result.textRow(23).substr(66, 12), "/ = Commands") << cell;
        // The sheet's first row starts with a blank, while the figures would put a frame corner
        // there.
        EXPECT_EQ(result.textRow(1)[0], ' ') << cell;
    }
}

bool climberScored(const RunResult& result) {
    for (const auto* e : result.texts("SCORE=")) {
        // rfind with position 0 tests for a prefix. The blank after the 0 ends the number, so any
        // other score counts as points made.
        if (e->field(4).rfind("SCORE=0 ", 0) != 0) {
            return true;
        }
    }
    return false;
}

// After Alt-V on F14 the Climber plays itself; the sheet gives no sign.
TEST(BossScreen, AltVOnF14MakesTheClimberPlayItself) {
    for (const bool onF14 : {true, false}) {
        ProgramRun run;
        run.exePath = std::string(ZARNIX_BUILD_DIR) + "/zarnix";
        // The counter-check presses Alt-V one row higher, on F13, where it must have no effect.
        const std::string cell = onF14 ? repeat("RIGHT", 5) + "DOWN" : repeat("RIGHT", 5);
        const RunResult result =
            run.run(bossKeys(cell + " ALT-V SPACE") +
                        "+200 ENTER\n@\"PRESS SPACEBAR\" +100 SPACE\n+300 ENTER\n",
                    noRobots,
                    12000);
        EXPECT_EQ(climberScored(result), onF14);
    }
}

} // namespace
} // namespace zarnix
