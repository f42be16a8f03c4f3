// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "shell/hot_key_table.h"
#include "tests/support/helper_test.h"

namespace zarnix {
namespace {

using test_support::HelperTest;
using test_support::TestStop;

// Checks the help page and the hot keys by calling showHelp, passedOnByHelp and handleHotKey
// directly. A screen that would go on waiting is cut short: the test first names a text with
// machine.stopOnText, and drawing that text ends the call with TestStop, so the expected exception
// is itself the proof that the screen opened. The stop has to be set before the call. Keys go in
// through program.keys.currentKey, and results are read back from the recorded texts and the
// program state.
struct HelpLine {
    int row;
    const char* text;
};

// The key lines of the help page, top to bottom.
const HelpLine helpLines[] = {
    {8, "B = BOSS SCREEN (HIDE THE GAME!)"},
    {9, "C = CHANGE COLORS               "},
    {10, "D = DISPLAY HIGH SCORES         "},
    {11, "G = ZARNIX DEFINITION           "},
    {12, "H = HELP (THAT'S THIS SCREEN!)  "},
    {13, "L = LEVEL MENU (HIGHEST NUMBER) "},
    {14, "O = ORDERING INFORMATION        "},
    {15, "Q = QUIT (TO MENU -OR- TO DOS)  "},
    {16, "R = RENAME THE CURRENT PLAYER   "},
    {17, "S = SOUND ON-OFF                "},
    {18, "! = SAVE SCREEN TO PCX FILE     "},
};

TEST_F(HelperTest, TheHelpPageListsEveryKeyOnItsOwnRow) {
    machine.stopOnText("HELP DEPARTMENT");
    EXPECT_THROW(showHelp(program), TestStop);
    for (const HelpLine& line : helpLines) {
        const auto* drawn = machine.lastText(line.text);
        ASSERT_NE(drawn, nullptr) << line.text;
        // Rows count from 1 and are 8 pixels high, so row 8 is expected at y 56 and row 18 at y
        // 136.
        EXPECT_EQ(drawn->y, 8 * (line.row - 1)) << line.text;
        EXPECT_EQ(drawn->x, 32) << line.text;
    }
    // Counting the separator over all drawn texts catches a key line that the page has but the
    // table lacks; the loop above finds just the opposite case.
    EXPECT_EQ(machine.countTexts(" = "), static_cast<int>(std::size(helpLines)));
}

struct PassedOnCase {
    const char* key;
    bool passedOn;
};

class HelpPassesOn : public ::testing::TestWithParam<PassedOnCase> {};

TEST_P(HelpPassesOn, OnlyTheListedKeysButH) {
    EXPECT_EQ(passedOnByHelp(GetParam().key), GetParam().passedOn) << GetParam().key;
}

// H is on the page but is not passed on, because the help screen deals with it itself. P and X are
// refused too, as are Esc, the space bar and the empty key.
INSTANTIATE_TEST_SUITE_P(Keys, HelpPassesOn,
                         ::testing::Values(PassedOnCase{"B", true}, PassedOnCase{"C", true},
                                           PassedOnCase{"D", true}, PassedOnCase{"G", true},
                                           PassedOnCase{"L", true}, PassedOnCase{"O", true},
                                           PassedOnCase{"Q", true}, PassedOnCase{"R", true},
                                           PassedOnCase{"S", true}, PassedOnCase{"!", true},
                                           PassedOnCase{"H", false}, PassedOnCase{"P", false},
                                           PassedOnCase{"X", false}, PassedOnCase{"\x1b", false},
                                           PassedOnCase{" ", false}, PassedOnCase{"", false}));

struct PlaceCase {
    const char* key;
    bool inGame;
    const char* screenText; // a text of the screen the key opens, or empty
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter,
// for example "D in play".
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.key << (c.inGame ? " in play" : " on a menu grid");
}

// Joins the helper fixture with the parameter interface, so that one test can use both program and
// GetParam().
class HotKeyPlaces : public HelperTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(HotKeyPlaces, EachKeyOpensItsScreenOnlyWhereItWorks) {
    const PlaceCase& c = GetParam();
    program.game.currentGame = Game::climber;
    program.keys.currentKey = c.key;
    program.keys.inGameMarker = c.inGame;
    const std::string expected = c.screenText;
    if (!expected.empty()) {
        machine.stopOnText(expected);
        EXPECT_THROW(handleHotKey(program), TestStop);
    } else {
        // With no screen expected the call must return by itself, draw nothing and leave the key
        // in place for the caller.
        handleHotKey(program);
        EXPECT_TRUE(machine.texts.empty());
        EXPECT_EQ(program.keys.currentKey, c.key);
    }
}

// X is the key that depends on the place: it opens its screen in play and does nothing on a menu
// grid.
INSTANTIATE_TEST_SUITE_P(Keys, HotKeyPlaces,
                         ::testing::Values(PlaceCase{"D", false, "HIGH SCORES"},
                                           PlaceCase{"D", true, "HIGH SCORES"},
                                           PlaceCase{"G", false, "ZARNIX  DEFINITION"},
                                           PlaceCase{"H", false, "HELP DEPARTMENT"},
                                           PlaceCase{"H", true, "HELP DEPARTMENT"},
                                           PlaceCase{"X", true, "E  X  P  L  A  N"},
                                           PlaceCase{"X", false, ""}, PlaceCase{"P", false, ""},
                                           PlaceCase{"A", true, ""}, PlaceCase{"\r", true, ""}));

TEST_F(HelperTest, SFlipsTheSoundAndLeavesTheKey) {
    program.keys.currentKey = "S";
    handleHotKey(program);
    EXPECT_FALSE(program.config.soundOn);
    // The key is not set again: the second call works because the first left S in place. The test
    // needs the sound to be on at the start.
    handleHotKey(program);
    EXPECT_TRUE(program.config.soundOn);
    EXPECT_EQ(program.keys.currentKey, "S");
}

} // namespace
} // namespace zarnix
