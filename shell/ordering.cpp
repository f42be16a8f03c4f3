// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string>
#include <string_view>

#include "core/call_sites.h"
#include "core/catalogue.h"
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"

namespace zarnix {

namespace {

// Shows the page on how to get and share the game, then puts the screen back as it was. The screen
// is saved first because the page paints over all 320 by 200 pixels, and is restored after the
// player's key. Between the two, a fixed table of lines fills the middle box and a prompt changes
// colour until the key comes.
struct PageLine {
    int row;
    int colour;
    std::string_view text;
};

constexpr std::array<PageLine, 8> pageLines{{
    {10, 3, "ZARNIX MATH GAMES IS FREE TO SHARE!"},
    {12, 1, "GET A COPY FROM A FRIEND, YOUR"},
    {13, 1, "SCHOOL OR YOUR LIBRARY."},
    {15, 1, "TO COPY IT, COPY THE PROGRAM ZARNIX"},
    {16, 1, "AND ITS MANUAL DOCREADER. ALSO COPY"},
    {17, 1, "ZARNIX.SCO TO KEEP NAMES AND SCORES."},
    {19, 2, "ASK A GROWN-UP TO HELP YOU COPY IT,"},
    {20, 2, "AND PLEASE SHARE IT UNCHANGED!"},
}};

void drawPage(Program& p) {
    Kit& kit = p.kit;
    // The second box is one pixel smaller on each side, which leaves the first as a thin frame in
    // colour 3.
    kit.fillBox(0, 0, 319, 199, 3);
    kit.fillBox(1, 1, 318, 198, 0);
    fillWithChecks(p.kit);

    popBox(p, 10, 8, 311, 64);
    drawCenteredText(p, 3, "HOW TO GET AND SHARE", 3);
    stretchTextRow(p, 3);
    drawCenteredText(p, 6, "ZARNIX MATH GAMES", 1);
    p.game.robotRow = 4;
    p.game.robotColumn = 5;
    showPicture(p, PictureCode::robotFace);

    popBox(p, 10, 70, 311, 176);
    for (const PageLine& line : pageLines) {
        drawCenteredText(p, line.row, line.text, line.colour);
    }
    popBox(p, 10, 180, 311, 196);
}

// The prompt glows through the three colours until the space bar or Esc.
void waitForPlayer(Program& p) {
    const std::string prompt(continuePrompt);
    std::string& key = p.keys.currentKey;
    flushKeys(p);
    for (int tick = 0;; ++tick) {
        // Redraws on every tenth tick: tick 0 gives colour 1, tick 10 colour 2, tick 20 colour 3,
        // tick 30 colour 1 again.
        if (tick % 10 == 0) {
            drawCenteredText(p, 24, prompt, tick / 10 % 3 + 1);
        }
        toggleSound(p);
        if (key == " " || key == keys::esc) {
            break;
        }
        pause(p, 5, site::orderingDelay);
    }
    // currentKey is shared by the whole program, so the space or Esc is wiped before other code
    // can act on it.
    key.clear();
}

} // namespace

void showOrderingInformation(Program& p) {
    playEffect(p, Effect::buzz);
    saveScreen(p);
    drawPage(p);
    waitForPlayer(p);
    resumeScreen(p);
}

} // namespace zarnix
