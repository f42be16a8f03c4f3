// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hotkeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/call_sites.h"
#include "core/catalogue.h"
#include "core/helpers.h"
#include "core/keys.h"
#include "core/machine_images.h"
#include "core/program.h"
#include "platform/version.h"
#include "shell/hot_key_table.h"

namespace zarnix {

namespace {

// Draws and runs the help screen, the definition page and the quit question. Each saves the
// screen, draws over it, waits for a key that ends it and puts the screen back. Results go out
// through KeyState: showHelp leaves the key to pass on in helpKey, confirmQuit leaves the answer
// in quitAnswer, and all three clear currentKey so that the key is not used twice. The pictures in
// p.scratch are shared working space, so one that is stored there has to stay untouched until its
// last use.
constexpr std::uint16_t dotted = 0xAAAA;
void blinkText(Program& p, int row, int column, std::string_view text, int first, int second) {
    for (int i = 0; i < 3; ++i) {
        playEffect(p, Effect::chime);
        drawTextAt(p, row, column, text, first);
        pause(p, 10, site::helpDelay);
        drawTextAt(p, row, column, text, second);
        pause(p, 10, site::helpDelay);
    }
}

// An outline around text rows top..bottom, and the dotted line above it.
void frameRows(Kit& kit, int x1, int x2, int top, int bottom, int colour) {
    // Text rows count from 1 and are 8 dots high. Rows 20 to 21 lie at y 152 to 167, so their
    // frame runs from 149 to 169 and the dotted line is at 147.
    const int y1 = 8 * (top - 1) - 3;
    kit.box(x1, y1, x2, 8 * bottom + 1, colour);
    kit.line(50, y1 - 2, 269, y1 - 2, 2, dotted);
}

// The rows with a line on the help page, from the bottom row up: the order
// the page has always drawn them in.
std::vector<HotKey> helpLinesBottomUp() {
    std::vector<HotKey> rows;
    for (const HotKey& row : hotKeyTable()) {
        if (!row.helpLine.empty()) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const HotKey& a, const HotKey& b) { return a.helpRow > b.helpRow; });
    return rows;
}

void drawHelpPage(Program& p) {
    p.kit.fillBox(1, 1, 318, 198, 2);
    fillWithChecks(p.kit);
    popBox(p, 8, 8, 315, 193);

    frameRows(p.kit, 10, 309, 23, 23, 1);
    frameRows(p.kit, 10, 309, 20, 21, 3);
    drawTextAt(p, 21, 7, "   COMPLETE INSTRUCTIONS!   ", 1);
    drawTextAt(p, 20, 7, "  PLEASE READ DOC FILE FOR  ", 1);
    for (const HotKey& row : helpLinesBottomUp()) {
        drawTextAt(p, row.helpRow, 5, row.helpLine, 2);
    }
    // The frame follows the table: rows 8 to 18 give y 53 to 145. There is no room for more, as a
    // line in row 19 would take the frame down to 153, across the dotted line at 147.
    const HelpLineRows keyRows = helpLineRows();
    frameRows(p.kit, 27, 292, keyRows.top, keyRows.bottom, 1);
    drawTextAt(p, 6, 3, "IN FACT, YOU CAN TRY THEM RIGHT NOW!", 1);
    drawTextAt(p, 5, 3, "THESE KEYS ARE ALMOST ALWAYS ACTIVE:", 1);
    frameRows(p.kit, 10, 309, 5, 6, 3);
    drawTextAt(p, 3, 4, "ZARNIX VERSION " + std::string(houseVersion) + " HELP DEPARTMENT", 3);
    p.kit.box(10, 13, 309, 25, 1);
}

// The result has 36 characters: two blanks, six codes and one more, the 18 characters of the
// words, then one code, six codes and two blanks. That puts the P at index 9, which runMarquee
// relies on.
std::string helpMarquee() {
    std::string text = "  ";
    for (int c = 230; c <= 235; ++c) {
        text.push_back(static_cast<char>(c));
    }
    text += static_cast<char>(242);
    text += "PRESS ESC TO EXIT!";
    text += static_cast<char>(243);
    for (int c = 236; c <= 241; ++c) {
        text.push_back(static_cast<char>(c));
    }
    return text + "  ";
}

// The moving parts of the help page: the rippling title, the swaying
// lines, the falling markers, the marquee and the two little machines.
struct HelpAnimation {
    int toggle = 1;
    int titleX = 24;
    int sway = 15;
    int swayStep = -1;
    // Members are set in the order they are declared, and markerRow starts from keyRows, so
    // keyRows has to stay above it.
    HelpLineRows keyRows = helpLineRows();
    int markerRow = keyRows.bottom;
    int markerPhase = 1;
    int frame = 0;
    int side = 1;
    std::string marquee = helpMarquee();

    void step(Program& p) {
        rippleTitle(p);
        swayLines(p);
        dropMarkers(p);
        // rippleTitle has just flipped toggle, so the marquee moves on every second step, the one
        // that sets the raised piece of title down again.
        if (toggle == 1) {
            runMarquee(p);
        }
        runMachines(p);
    }

    // Takes two steps for one character cell, starting at x 24, where the title's column 4 begins.
    // The first step stores the cell and draws it one dot higher; the second draws the stored
    // picture in its old place and moves on by 8. Nothing else may write secondImage between the
    // two.
    void rippleTitle(Program& p) {
        ImageStore& store = p.scratch.secondImage;
        toggle = -toggle;
        if (toggle == -1) {
            p.kit.getImage(titleX, 15, titleX + 6, 23, store);
            p.kit.putImage(titleX, 14, store, PutMode::Pset);
            return;
        }
        p.kit.putImage(titleX, 15, store, PutMode::Pset);
        titleX += 8;
        if (titleX > 288) {
            titleX = 24;
        }
    }

    void swayLines(Program& p) {
        sway += swayStep;
        // sway turns at 12 and 18. The picture is 290 dots wide, so its right edge gets no further
        // than 307 and it stays between the frame's sides at 10 and 309.
        if (sway == 12 || sway == 18) {
            swayStep = -swayStep;
        }
        p.kit.putImage(sway, 30, p.scratch.image, PutMode::Pset);
    }

    void dropMarkers(Program& p) {
        const std::string glyph(1, static_cast<char>(markerPhase == 1 ? 7 : 9));
        drawTextAt(p, markerRow, 3, glyph, 3);
        drawTextAt(p, markerRow, 38, glyph, 3);
        // The row counts down, so the markers climb from the last key line to the first; on the
        // next climb the other glyph replaces them.
        if (--markerRow < keyRows.top) {
            markerRow = keyRows.bottom;
            markerPhase = -markerPhase;
        }
    }

    void runMarquee(Program& p) {
        marquee = marquee.substr(1) + marquee.front();
        drawTextAt(p, 23, 3, marquee, 3);
        // The P comes to index 9 once in 36 shifts. The marquee is drawn from column 3, so its
        // words then start at column 12, just where blinkText writes them again.
        if (marquee[9] == 'P') {
            blinkText(p, 23, 12, "PRESS ESC TO EXIT!", 2, 3);
        }
    }

    void runMachines(Program& p) {
        // frame runs 1, 2, 3 and side changes at each return to 1, so one machine stands a dot
        // higher than the other for three steps and then a dot lower.
        if (++frame >= 4) {
            frame = 1;
            side = -side;
        }
        const int leftY = side == 1 ? 151 : 152;
        const int rightY = side == 1 ? 152 : 151;
        const auto stripes = stripeFrame(frame);
        p.kit.putImage(14, leftY, pointerSprite, PutMode::Pset);
        p.kit.putImage(273, rightY, pointerSprite, PutMode::Pset);
        p.kit.putImage(19, leftY + 4, stripes, PutMode::Pset);
        p.kit.putImage(278, rightY + 4, stripes, PutMode::Pset);
    }
};

void drawPanel(Kit& kit, int x1, int y1, int x2, int y2) {
    kit.fillBox(x1, y1, x2, y2, 0);
    kit.box(x1, y1, x2, y2, 3);
    kit.box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 1);
}

// One cell of the written-out number: the leading one, a zero of three
// rings, and the commas and the full stop that follow a cell.
void drawDefinitionCell(Program& p, int r, int c, char ch) {
    Kit& kit = p.kit;
    if (r == 1 && c == 1) {
        kit.fillBox(34, 56, 35, 72, 3);
    }
    if (ch == '0') {
        const int cx = 13 * c + 17;
        const int cy = 20 * r + 44;
        kit.circle(cx, cy, 8, 3, 1.5);
        kit.circle(cx, cy, 7, 3, 1.6);
        kit.circle(cx, cy, 6, 3, 1.5);
        playEffect(p, Effect::tick);
    }
    const bool groupEnd = c == 11 || c == 14 || c == 17 || c == 20;
    if ((r == 1 && c == 2) || c == 5 || c == 8 || (groupEnd && r < 6)) {
        kit.line(13 * c + 23, 20 * r + 51, 13 * c + 20, 20 * r + 54, 3);
        kit.line(13 * c + 24, 20 * r + 51, 13 * c + 21, 20 * r + 54, 3);
    }
    if (r == 6 && c == 11) {
        kit.line(13 * c + 23, 20 * r + 51, 13 * c + 22, 20 * r + 52, 3);
        kit.drawPath("C3 F1 E1 H1 D1");
    }
    pause(p, 3, site::definitionDelay);
}

// The number the definition page writes out, a row of cells a line.
constexpr std::array<std::string_view, 6> definitionNumber{
    "10000000000000000000", "  000000000000000000", "  000000000000000000",
    "  000000000000000000", "  000000000000000000", "  000000000.        ",
};

void writeDefinitionNumber(Program& p) {
    for (int r = 1; r <= 6; ++r) {
        const std::string_view text = definitionNumber[static_cast<size_t>(r - 1)];
        // The lines have 20 characters, so cells 21 to 27 are passed as blanks: they draw nothing,
        // but each still takes its pause.
        for (int c = 1; c <= 27; ++c) {
            const auto index = static_cast<size_t>(c - 1);
            drawDefinitionCell(p, r, c, index < text.size() ? text[index] : ' ');
        }
    }
}

// The prompt and its mirror image take turns every three seconds until
// the space bar comes.
void blinkDefinitionPrompt(Program& p) {
    const std::string prompt(continuePrompt);
    const std::string mirrored = "EUNITNOC OT RABECAPS SSERP";
    bool showingPrompt = true;
    drawCenteredText(p, 24, prompt, 3);
    double noted = p.kit.timeOfDay();
    for (;;) {
        p.keys.currentKey = readKeyUpper(p.kit);
        if (p.keys.currentKey == " ") {
            return;
        }
        // abs matters when the time of day falls back, as at midnight: the difference is then
        // negative, and without abs the prompt would stop turning.
        if (std::abs(p.kit.timeOfDay() - noted) > 3.0) {
            noted = p.kit.timeOfDay();
            showingPrompt = !showingPrompt;
            drawCenteredText(p, 24, showingPrompt ? prompt : mirrored, 3);
            playEffect(p, Effect::octavesDown);
        }
    }
}

struct RunnerTurn {
    int step;
    int dx;
    int dy;
};

// From (5, 55), steps 1 to 61 reach x 310, steps 62 to 78 take y to 123, steps 79 to 139 return to
// x 5, and steps 140 to 152 climb to y 58. Each lap starts afresh from y 55, so the three dots
// never add up.
constexpr RunnerTurn runnerTurns[] = {{1, 5, 0}, {62, 0, 4}, {79, -5, 0}, {140, 0, -5}};
constexpr int runnerSteps = 152;

bool answered(const KeyState& keys) {
    return keys.currentKey == "Y" || keys.currentKey == "N";
}

// The little box that runs around the quit question until Y or N.
void runAroundQuestion(Program& p) {
    while (!answered(p.keys)) {
        int x = 5;
        int y = 55;
        int dx = 0;
        int dy = 0;
        for (int t = 1; t <= runnerSteps && !answered(p.keys); ++t) {
            for (const RunnerTurn& turn : runnerTurns) {
                if (turn.step == t) {
                    dx = turn.dx;
                    dy = turn.dy;
                    playEffect(p, Effect::triad);
                }
            }
            x += dx;
            y += dy;
            p.kit.fillBox(x, y, x + 4, y + 4, 1);
            pause(p, 5, site::quitDelay);
            // The box is painted over before the answer is tested again, so none is left standing
            // when the loop ends.
            p.kit.fillBox(x, y, x + 4, y + 4, 2);
            toggleSound(p);
        }
    }
}

} // namespace

void showHelp(Program& p) {
    playEffect(p, Effect::popUp);
    saveScreen(p);
    drawHelpPage(p);
    // Taken after the page is drawn: it holds text rows 5 and 6, which swayLines puts back on each
    // step at a shifted x.
    p.kit.getImage(15, 30, 304, 48, p.scratch.image);
    flushKeys(p);

    HelpAnimation animation;
    std::string& key = p.keys.currentKey;
    for (;;) {
        key = readKeyUpper(p.kit);
        pause(p, 10, site::helpDelay);
        animation.step(p);
        if (key == "H") {
            // The H line is in row 12 from column 5 and its bracket is 9 characters in, hence
            // column 14. The blinking ends in colour 2, the one drawHelpPage gave the line.
            blinkText(p, 12, 14, "(THAT'S THIS SCREEN!)", 3, 2);
            flushKeys(p);
        } else if (passedOnByHelp(key)) {
            p.keys.helpKey = key;
            break;
        } else if (key == " " || key == keys::esc) {
            p.keys.helpKey.clear();
            break;
        }
    }
    key.clear();
    restoreScreen(p);
    // With a key to pass on, its action comes next, so the return to play is signalled only when
    // helpKey is empty. With the sound off, a pause is added.
    if (p.keys.inGameMarker && p.keys.helpKey.empty()) {
        playEffect(p, Effect::backToGame);
        if (!p.config.soundOn) {
            pause(p, 100, site::helpDelay);
        }
    }
}

void showDefinition(Program& p) {
    Kit& kit = p.kit;
    playEffect(p, Effect::popUp);
    saveScreen(p);
    kit.fillBox(0, 0, 319, 199, 3);
    kit.fillBox(4, 2, 315, 197, 0);
    kit.box(5, 3, 314, 196, 1);

    drawCenteredText(p, 2, "ZARNIX  DEFINITION", 3);
    stretchTextRow(p, 2);
    kit.getImage(10, 6, 309, 27, p.scratch.secondImage);
    kit.putImage(10, 7, p.scratch.secondImage, PutMode::Pset);
    playEffect(p, Effect::octavesDown);
    kit.box(7, 5, 312, 26, 3);
    kit.box(9, 7, 310, 24, 1);
    pause(p, 100, site::definitionDelay);

    playEffect(p, Effect::octavesDown);
    drawPanel(p.kit, 7, 28, 312, 50);
    drawCenteredText(p, 5, "A ZARNIX IS A NUMBER CONSISTING OF", 3);
    drawCenteredText(p, 6, "A 1 FOLLOWED BY 1OO ZEROS!", 3);
    pause(p, 100, site::definitionDelay);

    playEffect(p, Effect::octavesDown);
    drawPanel(p.kit, 7, 52, 312, 178);
    writeDefinitionNumber(p);

    pause(p, 100, site::definitionDelay);
    playEffect(p, Effect::octavesDown);
    drawPanel(p.kit, 7, 180, 312, 194);
    blinkDefinitionPrompt(p);
    p.keys.currentKey.clear();
    resumeScreen(p);
}

void confirmQuit(Program& p) {
    // Reset before the question, or the Y of an earlier one would still stand after an N.
    p.keys.quitAnswer = false;
    playEffect(p, Effect::popUp);
    saveScreen(p);
    showPicture(p, PictureCode::quitQuestion);
    flushKeys(p);
    runAroundQuestion(p);
    playEffect(p, Effect::confirm);
    const bool quit = p.keys.currentKey == "Y";
    p.keys.currentKey.clear();
    if (quit) {
        p.keys.quitAnswer = true;
        restoreScreen(p);
    } else {
        resumeScreen(p);
    }
}

} // namespace zarnix
