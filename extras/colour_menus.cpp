// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/colour_menus.h"

#include <array>
#include <string>
#include <string_view>

#include "core/helpers.h"
#include "core/keys.h"
#include "core/program.h"
#include "extras/colours.h"
#include "extras/extras_sites.h"
#include "records/records.h"
#include "records/score_image.h"

namespace zarnix {

namespace {

// Lets the player choose the game's colours, in one of two menus picked by the adapter kind. Both
// draw once, then loop on readKeyUpper and go on animating while no key comes. A change of colour
// goes straight into p.colours and is applied at once. Space and Esc both leave and keep the
// choice, and saveColourChoice runs only when it differs from the copy taken on entry. colourMenu
// saves the screen before either menu and puts it back afterwards.
constexpr std::array<std::string_view, 16> colourNames{
    "BLACK", "BLUE",    "GREEN",    "CYAN",    "RED",    "MAGENTA", "BROWN",  "WHITE",
    "GREY",  "LT BLUE", "LT GREEN", "LT CYAN", "LT RED", "LT MAG",  "YELLOW", "HI WHITE"};

// Only the colours of the score file change: names and tables that another
// game in the same folder saved meanwhile stay.
void saveColourChoice(Program& p) {
    ScoreChange change;
    change.colours = true;
    saveScoreChange(p, change);
}

// Diagonal stripes of colours 2 and 3 over the forbidden CGA cells.
constexpr std::string_view hatchTile = "\xFB\xEF\xBF\xFE";

constexpr char arrowUp = 24;
constexpr char arrowDown = 25;
constexpr char arrowRight = 26;
constexpr char arrowLeft = 27;
constexpr char titleMark = '\xE3';

constexpr std::array<std::string_view, 16> cgaBackgroundNames{
    "        BLACK", "         BLUE", "        GREEN", "         CYAN",
    "          RED", "      MAGENTA", "        BROWN", "   LIGHT GRAY",
    "         GRAY", "   LIGHT BLUE", "  LIGHT GREEN", "   LIGHT CYAN",
    "    LIGHT RED", "LIGHT MAGENTA", "       YELLOW", "        WHITE",
};

// The first index is the palette, the second the colour less one. Colour 0 has no name here, as it
// is the background, chosen by row.
constexpr std::array<std::array<std::string_view, 3>, 4> cgaPaletteNames{{
    {"GREEN   ", "RED     ", "BROWN   "},
    {"LT GREEN", "LT RED  ", "YELLOW  "},
    {"CYAN    ", "MAGENTA ", "LT GRAY "},
    {"LT CYAN ", "LT MAG  ", "WHITE   "},
}};

bool leavingKey(const std::string& key) {
    return key == " " || key == keys::esc;
}

// The four arrows, turned one place further at every quarter of the tick
// cycle, with or without a blank after each.
std::string rotatedArrows(int turn, bool spaced) {
    // Clockwise order, so a turn of 1 gives right, down, left, up.
    constexpr std::array<char, 4> arrows{arrowUp, arrowRight, arrowDown, arrowLeft};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (spaced && i > 0) {
            text += ' ';
        }
        text += arrows[static_cast<size_t>((turn + i) % 4)];
    }
    return text;
}

void drawCheckedBackground(Kit& kit) {
    kit.fillBox(0, 0, 319, 199, 3);
    kit.fillBox(1, 1, 318, 198, 0);
    fillWithChecks(kit);
}

// ---- CGA ----

int cgaCellX(int palette) {
    // Left edge of a column of cells: 94, 146, 198 and 250, the same x as the vertical lines in
    // drawCgaGrid. Change the two together.
    return 94 + 52 * palette;
}

int cgaCellY(int background) {
    return 34 + 8 * background;
}

void drawCgaGrid(Kit& kit) {
    for (int x : {14, 94, 146, 198, 250, 302}) {
        kit.line(x, 6, x, 164, 1);
    }
    for (int y : {6, 32, 164}) {
        kit.line(14, y, 302, y, 1);
    }
    // Seventeen lines, from 34 to 162, close off the sixteen rows of eight pixels.
    for (int y = 34; y <= 162; y += 8) {
        kit.line(94, y, 302, y, 1);
    }
}

void setFontTwoText(Program& p) {
    selectFont(p, 2);
    checkKit(p, p.kit.setTextJustify(1, 8), site::colourMenuText);
    checkKit(p, p.kit.setTextColours(3, 0), site::colourMenuText);
}

void drawCgaNames(Program& p) {
    setFontTwoText(p);
    for (int b = 0; b < 16; ++b) {
        checkKit(p, p.kit.drawText(cgaBackgroundNames[static_cast<size_t>(b)], 16, 35 + 8 * b),
                 site::colourMenuText);
    }
    setFontTwoText(p);
    for (int palette = 0; palette < 4; ++palette) {
        for (int colour = 0; colour < 3; ++colour) {
            checkKit(p,
                     p.kit.drawText(
                         cgaPaletteNames[static_cast<size_t>(palette)][static_cast<size_t>(colour)],
                         97 + 52 * palette, 8 + 8 * colour),
                     site::colourMenuText);
        }
    }
}

void drawCgaTitle(Program& p) {
    const std::string mark(1, titleMark);
    drawTextAt(p, 2, 4, mark + "ZARNIX" + mark, 2);
    drawTextAt(p, 3, 4, mark + " COLOR" + mark, 2);
    drawTextAt(p, 4, 4, mark + "  MENU" + mark, 2);
}

void hatchForbiddenCells(Kit& kit) {
    for (int palette = 0; palette < 4; ++palette) {
        for (int background = 0; background < 16; ++background) {
            if (cgaBackgroundForbidden(background, palette)) {
                // Starts from the middle of the cell, 26 and 4 pixels in, and names 1, the colour
                // of the grid lines, so drawCgaGrid must have run.
                kit.tileFill(cgaCellX(palette) + 26, cgaCellY(background) + 4, hatchTile, 1);
            }
        }
    }
}

void drawCgaMenu(Program& p) {
    popBox(p, 20, 175, 299, 195);
    drawCenteredText(p, 24, "PRESS SPACEBAR WHEN FINISHED", 3);
    drawCenteredText(p, 23, "USE " + rotatedArrows(0, true) + " TO CHANGE COLORS", 3);
    popBox(p, 11, 5, 309, 169);
    drawCgaGrid(p.kit);
    drawCgaNames(p);
    drawCgaTitle(p);
    hatchForbiddenCells(p.kit);
    flushKeys(p);
}

void flashSelectedCell(Program& p) {
    const int x = 96 + 52 * p.colours.cgaPalette;
    const int y = cgaCellY(p.colours.cgaBackground);
    // Runs 3, 2, 1, 0 and so ends with the block in colour 0; nothing is left to clear when
    // another cell is chosen. The keyboard is not read during the four pauses.
    for (int colour = 3; colour >= 0; --colour) {
        p.kit.fillBox(x, y + 2, x + 48, y + 6, colour);
        pause(p, 1, site::colourMenuDelay);
    }
}

// The title strip runs one pixel to the left, its first column going round
// to the end.
void runCgaTitle(Program& p) {
    ImageStore& column = p.scratch.image;
    ImageStore& rest = p.scratch.secondImage;
    // Both pieces must be copied before either is put back, as the first put overwrites columns
    // 16..91. Column 16 moves to 92, and 17..92 move to 16..91.
    p.kit.getImage(16, 8, 16, 30, column);
    p.kit.getImage(17, 8, 92, 30, rest);
    p.kit.putImage(16, 8, rest, PutMode::Pset);
    p.kit.putImage(92, 8, column, PutMode::Pset);
}

void idleCgaStep(Program& p, int& tick) {
    flashSelectedCell(p);
    // Counts 1..21 and starts over. Ticks 1, 6, 11 and 16 give turns 0 to 3; 21 is left out, as it
    // would be a fifth turn just before 1 repeats the first.
    tick = tick % 21 + 1;
    if (tick % 5 == 1 && tick < 21) {
        drawTextAt(p, 23, 11, rotatedArrows(tick / 5, true), 3);
    }
    runCgaTitle(p);
}

int wrapped(int value, int highest) {
    // Meant for steps of one: with highest 15, -1 gives 15 and 16 gives 0.
    if (value < 0) {
        return highest;
    }
    return value > highest ? 0 : value;
}

void changeCgaColours(Program& p, const std::string& key) {
    ColourState& colours = p.colours;
    if (key == keys::up) {
        --colours.cgaBackground;
    } else if (key == keys::down) {
        ++colours.cgaBackground;
    } else if (key == keys::left) {
        --colours.cgaPalette;
    } else if (key == keys::right) {
        ++colours.cgaPalette;
    } else if (key == "S") {
        // Sound is switched at once but plays no part in the comparison that decides whether
        // runCgaMenu saves.
        p.config.soundOn = !p.config.soundOn;
    }
    colours.cgaPalette = wrapped(colours.cgaPalette, 3);
    colours.cgaBackground = wrapped(colours.cgaBackground, 15);
    applyColours(p);
}

void runCgaMenu(Program& p) {
    const ColourState before = p.colours;
    drawCgaMenu(p);
    int tick = 0;
    for (;;) {
        const std::string key = readKeyUpper(p.kit);
        if (key.empty()) {
            idleCgaStep(p, tick);
            continue;
        }
        playEffect(p, Effect::highStepsUp);
        if (leavingKey(key)) {
            break;
        }
        changeCgaColours(p, key);
    }
    // Trying other colours and coming back to the first choice writes nothing to the score file.
    if (p.colours.cgaBackground != before.cgaBackground ||
        p.colours.cgaPalette != before.cgaPalette) {
        saveColourChoice(p);
    }
}

// ---- EGA ----

int listX(int list) {
    // 72 pixels are nine text columns of eight, in step with the 9 * list used for the names.
    return 72 * list;
}

// Marking an entry turns its block over (colour c to 3 - c); marking it
// again takes the mark off.
void markEntry(Program& p, int list) {
    const int x = listX(list) + 15;
    // Found from the colour the list holds now, so an entry must be unmarked before that colour
    // changes.
    const int y = 8 * p.colours.egaColours[static_cast<size_t>(list)] + 39;
    p.kit.getImage(x, y, x + 64, y + 8, p.scratch.image);
    p.kit.putImage(x, y, p.scratch.image, PutMode::Preset);
}

void drawEgaMenu(Program& p) {
    const std::string arrows = rotatedArrows(0, false);
    popBox(p, 7, 7, 314, 19);
    // 43,680 is 16 * 15 * 14 * 13, the ways to fill four lists with colours that all differ.
    drawCenteredText(p, 2, "\x11\x10 ZARNIX 43,680 COLOR COMBOS MENU \x11\x10", 1);
    popBox(p, 7, 28, 314, 174);
    drawTextAt(p, 5, 3, "COLOR #0 COLOR #1 COLOR #2 COLOR #3", 3);
    for (int list = 0; list < 4; ++list) {
        for (int c = 0; c < 16; ++c) {
            drawTextAt(p, c + 6, 3 + 9 * list, colourNames[static_cast<size_t>(c)], 2);
        }
    }
    popBox(p, 7, 183, 314, 195);
    drawCenteredText(p, 24, "USE " + arrows + " TO MOVE \xF3\xF2 SPACEBAR TO EXIT", 1);
    // Marks turn over what is on the screen, so the names must be there first.
    for (int list = 0; list < 4; ++list) {
        markEntry(p, list);
    }
    flushKeys(p);
}

// Up or down through the sixteen colours, hopping over those the other
// three lists hold; fifteen steps at most, whatever the lists held before.
void stepEgaColour(Program& p, int list, int step) {
    std::array<int, 4>& colours = p.colours.egaColours;
    const auto index = static_cast<std::size_t>(list);
    markEntry(p, list);
    // The others hold three colours at most, so a free one comes by the fourth hop: from 3 with 4,
    // 5 and 6 taken, a step of 1 leads to 7.
    for (int hops = 0; hops < 15; ++hops) {
        colours[index] = wrapped(colours[index] + step, 15);
        if (!egaColourTakenByOthers(colours, index)) {
            break;
        }
    }
    applyColours(p);
    markEntry(p, list);
}

void blinkListFrame(Program& p, int list) {
    const int x = listX(list);
    p.kit.box(x + 13, 29, x + 81, 169, 3);
    pause(p, 1, site::colourMenuDelay);
    // Drawn again in colour 0, so the frame is gone before the selection can move to another list.
    p.kit.box(x + 13, 29, x + 81, 169, 0);
    pause(p, 1, site::colourMenuDelay);
}

void runEgaMenu(Program& p) {
    const std::array<int, 4> before = p.colours.egaColours;
    drawEgaMenu(p);
    int list = 0;
    int tick = 0;
    for (;;) {
        const std::string key = readKeyUpper(p.kit);
        if (!key.empty()) {
            playEffect(p, Effect::highStepsUp);
        }
        // Runs on passes with a key too, so a key acts only after both pauses.
        blinkListFrame(p, list);
        if (leavingKey(key)) {
            break;
        }
        if (key == keys::left) {
            list = wrapped(list - 1, 3);
        } else if (key == keys::right) {
            list = wrapped(list + 1, 3);
        } else if (key == keys::up) {
            stepEgaColour(p, list, -1);
        } else if (key == keys::down) {
            stepEgaColour(p, list, 1);
        }
        tick = tick % 41 + 1;
        // Ticks 1, 11, 21 and 31 give turns 0 to 3; 41 closes the cycle without a redraw.
        if (tick % 10 == 1 && tick < 41) {
            drawTextAt(p, 24, 7, rotatedArrows(tick / 10, false), 3);
        }
    }
    if (p.colours.egaColours != before) {
        saveColourChoice(p);
    }
}

} // namespace

void colourMenu(Program& p) {
    playEffect(p, Effect::popUp);
    // Must come before the background is drawn over the game.
    saveScreen(p);
    drawCheckedBackground(p.kit);
    if (p.config.adapterKind == AdapterKind::ega) {
        runEgaMenu(p);
    } else {
        runCgaMenu(p);
    }
    p.keys.currentKey.clear();
    resumeScreen(p);
}

} // namespace zarnix
