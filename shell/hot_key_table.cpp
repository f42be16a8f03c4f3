// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/hot_key_table.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "extras/boss_screen.h"
#include "extras/colour_menus.h"
#include "extras/robots.h"
#include "problems/explain.h"
#include "records/answer_record.h"
#include "records/records.h"

namespace zarnix {

namespace {

// Holds the table of hot keys and the loops that search it. An action finds its key in currentKey
// and may leave another there: openHelp puts in the key that closed the help screen, and because
// its row is marked testOn and stands first, the rows below can still carry that key out. With B
// pressed in the help screen, the H row runs and then the B row. An empty helpKey matches no row,
// so nothing more happens.
void openHelp(Program& p) {
    showHelp(p);
    p.keys.currentKey = p.keys.helpKey;
}

void renamePlayer(Program& p) {
    saveScreen(p);
    choosePlayer(p);
    restoreScreen(p);
    // A key left over from choosePlayer must not be tested against the rows below this one.
    p.keys.currentKey.clear();
}

void flipSound(Program& p) {
    p.config.soundOn = !p.config.soundOn;
}

constexpr KeyPlace outsideHelp = KeyPlace::mainMenu | KeyPlace::gameScreens | KeyPlace::play;
constexpr KeyPlace everywhere = outsideHelp | KeyPlace::helpScreen;
constexpr KeyPlace inGames = KeyPlace::gameScreens | KeyPlace::play | KeyPlace::helpScreen;

} // namespace

std::vector<HotKey> hotKeyTable() {
    // clang-format off
    return {
        {"H", keys::f1,  "H = HELP (THAT'S THIS SCREEN!)  ", 12, outsideHelp,    openHelp, AfterAction::testOn},
        {"S", "",        "S = SOUND ON-OFF                ", 17, everywhere,     flipSound},
        {"B", "",        "B = BOSS SCREEN (HIDE THE GAME!)",  8, everywhere,     bossScreen},
        {"C", "",        "C = CHANGE COLORS               ",  9, everywhere,     colourMenu},
        {"D", "",        "D = DISPLAY HIGH SCORES         ", 10, inGames,        showHighScores},
        {"G", "",        "G = ZARNIX DEFINITION           ", 11, everywhere,     showDefinition},
        {"L", "",        "L = LEVEL MENU (HIGHEST NUMBER) ", 13, everywhere,     showLevelMenu},
        {"O", "",        "O = ORDERING INFORMATION        ", 14, everywhere,     showOrderingInformation},
        {keys::pause, "", "",                                 0, KeyPlace::play, pauseGame},
        {"R", "",        "R = RENAME THE CURRENT PLAYER   ", 16, everywhere,     renamePlayer},
        {"!", "",        "! = SAVE SCREEN TO PCX FILE     ", 18, everywhere,     captureScreen},
        {"Q", keys::esc, "Q = QUIT (TO MENU -OR- TO DOS)  ", 15, everywhere,     confirmQuit},
        {"X", "",        "",                                  0, KeyPlace::play, explainProblem},
    };
    // clang-format on
}

HelpLineRows helpLineRows() {
    HelpLineRows rows{0, 0};
    for (const HotKey& row : hotKeyTable()) {
        // Rows without a line have helpRow 0, which would spoil the top. With the present table
        // the result is 8 and 18.
        if (row.helpLine.empty()) {
            continue;
        }
        rows.top = rows.top == 0 ? row.helpRow : std::min(rows.top, row.helpRow);
        rows.bottom = std::max(rows.bottom, row.helpRow);
    }
    return rows;
}

bool passedOnByHelp(const std::string& key) {
    for (const HotKey& row : hotKeyTable()) {
        // Only a row's first key counts: Q is passed on, but its second key, Esc, is not, and so
        // just closes the help screen.
        if (key == row.key && contains(row.places, KeyPlace::helpScreen)) {
            return true;
        }
    }
    return false;
}

void handleHotKey(Program& p) {
    // These two objects last until the function returns, so they also span the screens that an
    // action opens.
    const AnswerClockHold held(p);
    const AwayKey notWhileAHotKeysScreenIsUp(p, "");
    const KeyPlace here = p.keys.inGameMarker ? KeyPlace::play : KeyPlace::gameScreens;
    for (const HotKey& row : hotKeyTable()) {
        if (row.matches(p.keys.currentKey) && contains(row.places, here)) {
            row.action(p);
            if (row.after == AfterAction::stop) {
                return;
            }
        }
    }
}

void testMainMenuHotKeys(Program& p) {
    for (const HotKey& row : hotKeyTable()) {
        // The row's after is not looked at here, so the search goes on below. flipSound leaves its
        // S in place and still runs just once, because no other row has that key.
        if (row.matches(p.keys.currentKey) && contains(row.places, KeyPlace::mainMenu)) {
            row.action(p);
        }
    }
}

} // namespace zarnix
