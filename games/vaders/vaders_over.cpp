// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnixvaders: the struck columns, the curtain, the high scores and the
// final box with the certificate.
#include <array>
#include <string>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/program.h"
#include "games/common/screens.h"
#include "games/vaders/vaders_play.h"
#include "games/vaders/vaders_sites.h"
#include "records/records.h"

namespace zarnix {

namespace {

// The order the columns are struck in, starting with the full one.
std::string_view strikeOrder(int fullColumn) {
    // Each string names all four columns once, so full column 3 strikes 3, 1, 4, 2. A number
    // outside 1..4 makes at() throw.
    static constexpr std::array<std::string_view, 4> orders{"1423", "2413", "3142", "4132"};
    return orders.at(static_cast<std::size_t>(fullColumn - 1));
}

// The pitch follows the height: 218 at the top (y 32) and 80 at the bottom (y 170), so it falls as
// a strike moves down and rises as the curtain goes up.
void strikeStep(Program& p, int y, int hundredths) {
    toggleSound(p);
    playTone(p, 250 - y, 0.2);
    pause(p, hundredths, site::vadersGameOver);
}

void strikeColumns(Program& p, int fullColumn) {
    for (const char digit : strikeOrder(fullColumn)) {
        const int d = digit - '0';
        for (int y = 32; y <= 170; y += 2) {
            // Column d gets a strip 11 pixels wide, from x 16 to 26 for column 1 and from 229 to
            // 239 for column 4. Each box is two lines high to match the loop's step, so no gaps
            // stay between them.
            p.kit.box(71 * d - 55, y, 71 * d - 45, y + 1, p.random.below(3, 1));
            strikeStep(p, y, 5);
        }
    }
}

// Colour 1 fills the field from the bottom up, then colour 0 wipes it from the top down. Both
// loops cover the same lines, so nothing of the columns remains.
void drawCurtain(Program& p) {
    for (int y = 170; y >= 32; y -= 2) {
        p.kit.box(16, y, 294, y + 1, 1);
        strikeStep(p, y, 2);
    }
    for (int y = 32; y <= 170; y += 2) {
        p.kit.box(16, y, 294, y + 1, 0);
        strikeStep(p, y, 2);
    }
}

void sprinkleField(Program& p) {
    for (int k = 0; k < 10; ++k) {
        const int x = p.random.below(285, 13);
        const int y = p.random.below(141, 31);
        p.kit.plot(x, y, p.random.below(4));
    }
}

void drawFinalBox(Program& p) {
    // All five lines must be 31 characters wide, or the box gets a ragged edge.
    const std::string blanks(31, ' ');
    const std::array<std::string, 5> lines{blanks, "  " + std::string(continuePrompt) + "!  ",
                                           blanks, " PRESS P TO PRINT CERTIFICATE! ", blanks};
    for (int k = 0; k < 5; ++k) {
        drawTextAt(p, 11 + k, 5, lines[static_cast<std::size_t>(k)], 0);
    }
}

// The points are plotted before the box is redrawn, so they never stay on top of its text. Only a
// pass without a decision pauses; a key that ends the screen is returned at once.
FinalKey runFinalBoxPass(Program& p) {
    sprinkleField(p);
    drawFinalBox(p);
    const FinalKey key = pollFinalScreenKey(p);
    if (key == FinalKey::wait) {
        pause(p, 5, site::vadersGameOver);
    }
    return key;
}

} // namespace

int fullColumn(const VadersState& v) {
    for (int column = 1; column <= 4; ++column) {
        if (v.columnDepth[static_cast<std::size_t>(column - 1)] >= invading::fullDepth) {
            return column;
        }
    }
    // With no column full the answer is still a valid number, which strikeOrder needs.
    return 1;
}

VadersOutcome showVadersGameOver(Program& p) {
    playTone(p, 99, 0);
    drawCenteredText(p, 23, "        G A M E    O V E R        ", 0);
    strikeColumns(p, fullColumn(p.vaders));
    drawCurtain(p);
    recordGameResult(p);
    // Shots typed while the columns were struck must not answer the final box.
    flushKeys(p);
    FinalKey key = FinalKey::wait;
    while (key == FinalKey::wait) {
        key = runFinalBoxPass(p);
    }
    // Quitting leaves before the turn is passed on.
    if (key == FinalKey::quit) {
        return VadersOutcome::Quit;
    }
    passTurnIfTakingTurns(p);
    return VadersOutcome::Going;
}

} // namespace zarnix
