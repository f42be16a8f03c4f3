// SPDX-License-Identifier: GPL-3.0-or-later
// The Pede menu (X019): the title logo in the top band, which the game also
// copies into the middle of its field, a grid of nine speeds by seven kinds
// of problem whose cells the game blinks, and the help lines. The game clears
// the field (10, 30)-(309, 169) and the message area (10, 176)-(309, 191)
// and keeps the band and the frame around them.
#include "assets/pictures/artwork.h"
#include "assets/pictures/canvas.h"
#include "assets/pictures/menu_parts.h"

#include <array>

namespace zarnix::assets {

namespace {

constexpr int gridLeft = 79; // first vertical line; cell s lies at 24 s + 57 .. 24 s + 77

// A little pede, drawn at double size, winding towards a T and an F.
void drawBandPede(Canvas& canvas) {
    constexpr std::array<int, 6> wave{2, 0, 0, 2, 4, 4};
    for (int i = 0; i < 6; ++i) {
        canvas.pixelMap(196 + 10 * i, 2 + wave[static_cast<std::size_t>(i)],
                        {"3...3", ".333.", ".3.3.", ".333.", "3...3"}, 2);
    }
    canvas.pixelMap(256, 6, {"22222", "2.2.2", "22222", "2...2", "22222"}, 2);
    canvas.pixelMap(266, 4, {"3...", ".3..", "....", "....", "....", "....", ".3..", "3..."});
    canvas.pixelMap(274, 2, {"33333", "..3..", "..3..", "..3..", "..3.."}, 2);
    canvas.pixelMap(290, 8, {"3333.", "3....", "333..", "3....", "3...."}, 2);
}

// Each kind of problem on one line, in the game's own lettering, short enough
// for the label column left of the grid.
void drawRowLabels(Canvas& canvas) {
    static constexpr std::array<std::string_view, 7> labels{
        "ADD", "SUBTRACT", "MULTIPLY", "DIVIDE", "+ AND -", "x AND /", "ALL FOUR"};
    constexpr int labelCentre = 44;
    for (int t = 1; t <= 7; ++t) {
        canvas.centredText(labels[static_cast<std::size_t>(t - 1)], labelCentre, 16 * t + 40, 2);
    }
    canvas.centredText("PROBLEM", labelCentre, 33, 3, 0, 2);
    canvas.centredText("TYPE", labelCentre, 41, 3, 0, 2);
}

} // namespace

Picture pedeMenu() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    // Band and logo.
    canvas.roundedBox(6, 0, 313, 24, 1);
    kit.box(22, 4, 189, 21, 2);
    drawGameTitle(canvas, "ZARNIXPEDE", 106, 5);
    drawBandPede(canvas);
    // Frame around the field and the message area, with a divider.
    kit.box(6, 26, 313, 195, 1);
    kit.box(8, 28, 311, 193, 3);
    kit.line(8, 172, 311, 172, 3);
    kit.line(8, 173, 311, 173, 1);
    drawMenuGrid(canvas, gridLeft, 9, "SPEED");

    drawRowLabels(canvas);
    canvas.centredText("ARROW KEYS CHOOSE A SQUARE", 160, 176, 2);
    canvas.centredText("PRESS RETURN TO START THE GAME", 160, 184, 3);
    return canvas.capture(screenWidth, screenHeight);
}

} // namespace zarnix::assets
