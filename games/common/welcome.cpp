/*
 * Draws the welcome page of the current game and holds the player there until the space bar, while
 * the prompt at the bottom wobbles. The texts of the three games stand side by side in one table;
 * the current game picks its column, which is copied into the shared welcomeLines and drawn from
 * there row by row. Two strips of the finished prompt are then read back from the screen into the
 * scratch images, so the page must be complete first. From then on the strips are put up and down
 * in turn, and nothing else may use those two images.
 */
#include <array>
#include <string>
#include <string_view>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/program.h"
#include "games/common/screens.h"

namespace zarnix {

namespace {

struct WelcomeText {
    int line;
    std::string_view climber;
    std::string_view pede;
    std::string_view vaders;
};

// line is both the text row and the index in welcomeLines. An empty text leaves its row blank, as
// do rows 11 and 13, which have no entry.
constexpr std::array<WelcomeText, 10> gameLines{{
    {5, "USE THE LEFT AND RIGHT ARROW", "USE THE FOUR ARROW KEYS TO STEER",
     "USE THE LEFT AND RIGHT ARROW KEYS"},
    {6, "KEYS TO MOVE, AND THE UP ARROW", "", "TO MOVE, THEN SHOOT THE CORRECT"},
    {7, "KEY TO JUMP TO A HIGHER FLOOR!", "HIT  T  IF THE EQUATION IS  TRUE",
     "NUMBER AT THE INCOMPLETE EQUATION"},
    {8, "", "HIT  F  IF THE EQUATION IS FALSE", ""},
    {9, "FIND THE CORRECT ANSWER TO THE", "", "USE THE KEYS AT THE TOP "},
    {10, "PROBLEM, AND JUMP TO HIT IT!", "HIT BONUS BLOCK FOR EXTRA POINTS",
     "OF THE KEYBOARD TO FIRE "},
    {12, "DON'T HIT THE WRONG ANSWER", "DON'T HIT THE WRONG ANSWER",
     "PRESS 1 TO 9  TO SHOOT 1 TO 9"},
    {14, "DON'T HIT ANY OF THE ROLLING BALLS", "DON'T HIT THE WALL", "PRESS  0  TO SHOOT A   10"},
    {15, "", "", "PRESS  -  TO SHOOT AN  11"},
    {16, "DON'T BUMP YOUR HEAD", "DON'T HIT YOURSELF", "PRESS  =  TO SHOOT A   12"},
}};

std::string_view textOf(const WelcomeText& text, Game game) {
    switch (game) {
    case Game::pede:
        return text.pede;
    case Game::vaders:
        return text.vaders;
    default:
        return text.climber;
    }
}

int lineColour(int line) {
    if (line >= 3 && line <= 16) {
        return 1;
    }
    return line >= 18 && line <= 22 ? 2 : 3;
}

void fillWelcomeLines(Program& p) {
    auto& lines = p.tables.welcomeLines;
    // Drops the texts of the game shown before, since the table outlives the page.
    lines.fill("");
    const Game game = p.game.currentGame;
    lines[2] = "WELCOME TO " + std::string(gameName(game)) + " !!!";
    for (const WelcomeText& text : gameLines) {
        lines[static_cast<size_t>(text.line)] = std::string(textOf(text, game));
    }
    lines[18] = "PRESS X FOR THE EXPLANATION OF";
    lines[19] = "         ANY PROBLEM!         ";
    lines[21] = "H = HELP        P = PAUSE GAME";
    lines[23] = p.tables.prompt(1);
}

void drawWelcomePage(Program& p) {
    Kit& kit = p.kit;
    kit.fillBox(0, 0, 319, 199, 3);
    kit.fillBox(1, 1, 318, 198, 1);
    kit.fillBox(8, 3, 311, 195, 3);
    kit.fillBox(9, 4, 310, 194, 0);
    fillWelcomeLines(p);
    for (int n = 2; n <= 23; ++n) {
        if (n == 18) {
            kit.line(10, 131, 309, 131, 2);
            kit.box(10, 133, 309, 169, 3);
        } else if (n == 23) {
            kit.line(10, 171, 309, 171, 2);
            kit.box(10, 173, 309, 193, 3);
        }
        const std::string& line = p.tables.welcomeLines[static_cast<size_t>(n)];
        if (!line.empty()) {
            drawCenteredText(p, n, line, lineColour(n));
            playEffect(p, Effect::blip);
        }
        if (n == 2) {
            // The title is stretched before its frame and the box below are drawn, so the stretch
            // meets nothing but text.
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

// The strips rest at 174 and 179. The lower one moves down first to make room, the upper follows
// and is the first to go back, so each round ends at rest and the next starts without a jump.
constexpr std::array<WobbleMove, 4> wobbleMoves{{
    {true, 180, 187, "O2G"},
    {false, 175, 182, "O2C"},
    {false, 181, 174, "O4C"},
    {true, 186, 179, "O4G"},
}};

// One move of the prompt's strips; true when the space bar ended it.
bool wobble(Program& p, const WobbleMove& move) {
    const ImageStore& strip = move.lowerStrip ? p.tables.scratchImage2 : p.tables.scratchImage;
    const int step = move.to >= move.from ? 1 : -1;
    for (int y = move.from;; y += step) {
        p.kit.putImage(30, y, strip, PutMode::Pset);
        toggleSound(p);
        if (p.keys.currentKey == " ") {
            return true;
        }
        pause(p, 10, site::welcomeDelay);
        // The end row is drawn before the loop stops: 180 to 187 makes eight puts.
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
    // Drops keys pressed while the page was being drawn.
    flushKeys(p);
    p.kit.getImage(30, 174, 289, 179, p.tables.scratchImage);
    p.kit.getImage(30, 179, 289, 184, p.tables.scratchImage2);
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
