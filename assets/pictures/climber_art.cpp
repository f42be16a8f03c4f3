// SPDX-License-Identifier: GPL-3.0-or-later
// The Climber pictures: the menu (X018), the speed labels (X015..X017) and
// the play area (X021). The play area is read back pixel by pixel by the
// game's collision tests, so its floors, shelves and walls lie exactly where
// the game expects them and everything else inside the walls is colour 0.
#include "assets/pictures/artwork.h"
#include "assets/pictures/canvas.h"
#include "assets/pictures/menu_parts.h"

#include <array>
#include <string>

namespace zarnix::assets {

namespace {

// The play area is shown with its top-left at this point of the screen; the
// drawing below uses screen coordinates and shifts them by it.
constexpr int areaLeft = 24;
constexpr int areaTop = 32;
constexpr int areaWidth = 272;
constexpr int areaHeight = 161;

constexpr std::array<int, 5> floorRows{36, 68, 100, 132, 164};
constexpr std::array<int, 4> shelfRows{48, 80, 112, 144};
constexpr int wallLeft = 27;
constexpr int wallRight = 290;

// The Climber menu's speed column, cleared by the game and left plain here.
constexpr int speedColumnLeft = 245;
constexpr int speedColumnRight = 275;

int dashColour(int x) {
    constexpr std::array<int, 4> dash{3, 3, 2, 0};
    return dash[static_cast<std::size_t>(x % 4)];
}

void drawPlayfield(Kit& kit) {
    auto line = [&kit](int x1, int y1, int x2, int y2, int colour) {
        kit.line(x1 - areaLeft, y1 - areaTop, x2 - areaLeft, y2 - areaTop, colour);
    };
    // White outer frame, two pixels wide at the sides.
    line(25, 33, 292, 33, 3);
    line(25, 34, 292, 34, 3);
    line(25, 192, 292, 192, 3);
    for (int x : {25, 26, 291, 292}) {
        line(x, 33, x, 192, 3);
    }
    // Side walls.
    line(wallLeft, 35, wallLeft, 191, 2);
    line(wallRight, 35, wallRight, 191, 2);
    // Floors: solid, dashed, solid.
    for (int y : floorRows) {
        line(wallLeft, y, wallRight, y, 2);
        for (int x = wallLeft + 1; x < wallRight; ++x) {
            kit.plot(x - areaLeft, y + 1 - areaTop, dashColour(x));
        }
        line(wallLeft, y + 2, wallRight, y + 2, 2);
    }
    // The answer shelves under each ceiling.
    for (int y : shelfRows) {
        line(28, y, 54, y, 1);
        line(264, y, 289, y, 1);
    }
}

} // namespace

Picture climberPlayfield() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    kit.fillBox(0, 0, areaWidth - 1, areaHeight - 1, 0);
    drawPlayfield(kit);
    return canvas.capture(areaWidth, areaHeight);
}

Picture speedLabel(int speed) {
    static constexpr std::array<std::string_view, 3> words{"SLOW", "MEDIUM", "FAST"};
    const int plate = speed; // 1 cool, 2 warm, 3 hot
    const int ink = 0;       // letters cut out of the plate read on every palette
    const int edge = speed == 3 ? 2 : 3;
    Canvas canvas;
    Kit& kit = canvas.kit();
    canvas.roundedPanel(0, 0, 29, 12, plate, plate);
    kit.line(2, 0, 27, 0, edge);
    kit.line(2, 12, 27, 12, edge);
    const std::string_view word = words[static_cast<std::size_t>(speed - 1)];
    miniText(canvas, word, (30 - miniTextWidth(word)) / 2, 3, ink);
    return canvas.capture(30, 13);
}

namespace {

void drawLadder(Canvas& canvas, int figureX) {
    Kit& kit = canvas.kit();
    kit.line(figureX - 4, 4, figureX - 4, 195, 2);
    kit.line(figureX + 10, 4, figureX + 10, 195, 2);
    for (int i = 0; i < 14; ++i) {
        const int y = 8 + 13 * i;
        kit.line(figureX - 3, y + 11, figureX + 9, y + 11, 1);
        drawClimber(canvas, figureX, y);
    }
}

void drawTypeRows(Canvas& canvas) {
    Kit& kit = canvas.kit();
    canvas.text("PROBLEM TYPE", 32, 32, 3);
    canvas.centredText("SIGNS", 216, 32, 3);
    canvas.centredText("SPEED", (speedColumnLeft + speedColumnRight) / 2 + 1, 32, 3);
    canvas.dottedLine(28, 40, 291, 40, 1);
    for (int t = 1; t <= 7; ++t) {
        const int y = 16 * t + 28;
        const std::string_view label = problemLabels[static_cast<std::size_t>(t - 1)];
        canvas.text(label, 32, y, 2);
        const int leaderStart = 32 + canvas.textWidth(label) + 4;
        for (int x = leaderStart + (leaderStart % 2); x <= 194; x += 4) {
            kit.plot(x, y + 6, 1);
        }
        canvas.text(operatorPatterns[static_cast<std::size_t>(t - 1)], 200, y, 3);
    }
}

void drawKeyHelp(Canvas& canvas) {
    Kit& kit = canvas.kit();
    canvas.roundedBox(28, 154, 291, 190, 1);
    canvas.centredText("\x18\x19 = PROBLEM TYPE   \x1b\x1a = SPEED", 160, 159, 2);
    canvas.centredText("RETURN = START CLIMBING!", 160, 169, 3);
    canvas.centredText("H=HELP   X=EXPLAIN   P=PAUSE", 160, 179, 1);
    kit.line(0, 197, 319, 197, 1);
}

} // namespace

Picture climberMenu() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    drawLadder(canvas, 9);
    drawLadder(canvas, 302);
    canvas.frame(24, 0, 295, 27, 3, 1);
    drawGameTitle(canvas, "ZARNIX CLIMBER", 160, 6);
    drawTypeRows(canvas);
    kit.fillBox(speedColumnLeft, 41, speedColumnRight, 149, 0);
    drawKeyHelp(canvas);
    return canvas.capture(screenWidth, screenHeight);
}

} // namespace zarnix::assets
