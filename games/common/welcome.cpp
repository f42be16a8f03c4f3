// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string>
#include <string_view>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/program.h"
#include "games/common/screens.h"

namespace zarnix {

namespace {

// Draws a game's welcome page row by row, then shakes the prompt at its foot until the space bar
// is pressed. The page is an array of texts indexed by text row, and the drawing loop adds the
// frames as it reaches their rows. A text's colour depends on its row alone. Once the page stands,
// two strips of the prompt are cut into p.scratch.image and p.scratch.secondImage, which must stay
// untouched while the wobble keeps putting them back at shifting heights.
int lineColour(int line) {
    if (line >= 3 && line <= 16) {
        return 1;
    }
    return line >= 18 && line <= 22 ? 2 : 3;
}

// The page's texts by text row, 2..23; empty rows stay empty.
using WelcomePage = std::array<std::string, 24>;

// The fixed texts are set after the game's own lines and so win on rows 18, 19, 21 and 23. A
// welcome line's row is used as an index without a check and must stay below 24; rows 0 and 1 are
// never drawn.
WelcomePage welcomePage(Game game) {
    WelcomePage lines;
    const GameInfo row = gameInfo(game);
    lines[2] = "WELCOME TO " + std::string(row.name) + " !!!";
    for (const WelcomeLine& line : row.welcomeLines) {
        lines[static_cast<size_t>(line.row)] = std::string(line.text);
    }
    lines[18] = "PRESS X FOR THE EXPLANATION OF";
    lines[19] = "         ANY PROBLEM!         ";
    lines[21] = "H = HELP        P = PAUSE GAME";
    lines[23] = continuePrompt;
    return lines;
}

void drawWelcomePage(Program& p) {
    Kit& kit = p.kit;
    // Each box covers all but the edge of the one before, which leaves nested borders around a
    // colour-0 page.
    kit.fillBox(0, 0, 319, 199, 3);
    kit.fillBox(1, 1, 318, 198, 1);
    kit.fillBox(8, 3, 311, 195, 3);
    kit.fillBox(9, 4, 310, 194, 0);
    const WelcomePage lines = welcomePage(p.game.currentGame);
    for (int n = 2; n <= 23; ++n) {
        if (n == 18) {
            kit.line(10, 131, 309, 131, 2);
            kit.box(10, 133, 309, 169, 3);
        } else if (n == 23) {
            kit.line(10, 171, 309, 171, 2);
            kit.box(10, 173, 309, 193, 3);
        }
        const std::string& line = lines[static_cast<size_t>(n)];
        if (!line.empty()) {
            drawCenteredText(p, n, line, lineColour(n));
            playEffect(p, Effect::blip);
        }
        if (n == 2) {
            // The stretch works on the title just drawn, so the frames around it come afterwards.
            stretchTextRow(p, 2);
            kit.box(10, 5, 309, 24, 3);
            kit.line(10, 26, 309, 26, 2);
            kit.box(10, 28, 309, 129, 3);
        }
    }
}

struct WobbleMove {
    bool lowerStrip;
    int from;
    int to;
    std::string_view note;
};

// The upper strip rests at 174 and the lower at 179. The lower one moves down first and up last,
// so the upper never runs over it, and after the fourth move both are home again and the round can
// repeat.
constexpr std::array<WobbleMove, 4> wobbleMoves{{
    {true, 180, 187, "O2G"},
    {false, 175, 182, "O2C"},
    {false, 181, 174, "O4C"},
    {true, 186, 179, "O4G"},
}};

// One move of the prompt's strips; true when the space bar ended it.
bool wobble(Program& p, const WobbleMove& move) {
    const ImageStore& strip = move.lowerStrip ? p.scratch.secondImage : p.scratch.image;
    const int step = move.to >= move.from ? 1 : -1;
    // The end test stands behind the drawing, so the strip is also shown at its last position: 180
    // to 187 makes eight steps.
    for (int y = move.from;; y += step) {
        p.kit.putImage(30, y, strip, PutMode::Pset);
        toggleSound(p);
        if (p.keys.currentKey == " ") {
            return true;
        }
        pause(p, 10, site::welcomeDelay);
        if (y == move.to) {
            break;
        }
    }
    playMusic(p, move.note);
    return false;
}

} // namespace

void showWelcome(Program& p) {
    playEffect(p, Effect::popUp);
    drawWelcomePage(p);
    flushKeys(p);
    // Cut only now that the prompt is drawn. The strips are six rows high and share row 179.
    p.kit.getImage(30, 174, 289, 179, p.scratch.image);
    p.kit.getImage(30, 179, 289, 184, p.scratch.secondImage);
    // These settings stay in force for the bare notes that the moves play.
    playMusic(p, "MFMLT200L64");
    for (;;) {
        for (const WobbleMove& move : wobbleMoves) {
            if (wobble(p, move)) {
                return;
            }
        }
    }
}

} // namespace zarnix
