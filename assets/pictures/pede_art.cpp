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

void drawSegment(Canvas& canvas, int x, int y) {
    canvas.pixelMap(x, y, {"3...3", ".333.", ".3.3.", ".333.", "3...3"});
}

// A little pede winding towards a T block, beside the logo.
void drawBandPede(Canvas& canvas) {
    constexpr std::array<std::array<int, 2>, 14> cells{{{0, 2},
                                                        {1, 2},
                                                        {2, 2},
                                                        {2, 1},
                                                        {3, 1},
                                                        {4, 1},
                                                        {5, 1},
                                                        {5, 2},
                                                        {6, 2},
                                                        {7, 2},
                                                        {8, 2},
                                                        {8, 1},
                                                        {9, 1},
                                                        {10, 1}}};
    for (auto [cx, cy] : cells) {
        drawSegment(canvas, 200 + 5 * cx, 2 + 5 * cy);
    }
    // The head, with an eye and feelers.
    canvas.pixelMap(255, 7, {"22222", "2.2.2", "22222", "22222", "2...2"});
    canvas.pixelMap(260, 4, {"3..", ".3.", "..."});
    canvas.pixelMap(260, 11, {"...", ".3.", "3.."});
    canvas.pixelMap(272, 5, {"33333", "..3..", "..3..", "..3..", "..3.."});
    canvas.pixelMap(285, 12, {"3333.", "3....", "333..", "3....", "3...."});
    canvas.pixelMap(298, 7, {"22222", "2...2", "2.3.2", "2...2", "22222"});
}

void drawRowLabels(Canvas& canvas) {
    // Two lines where the name is too long for the narrow label column.
    static constexpr std::array<std::array<std::string_view, 2>, 7> labels{{{"ADDITION", ""},
                                                                            {"SUBTRACTION", ""},
                                                                            {"MULTI-", "PLICATION"},
                                                                            {"DIVISION", ""},
                                                                            {"ADD &", "SUBTRACT"},
                                                                            {"MULTIPLY", "& DIVIDE"},
                                                                            {"ALL FOUR", ""}}};
    constexpr int labelCentre = 44;
    for (int t = 1; t <= 7; ++t) {
        const auto& label = labels[static_cast<std::size_t>(t - 1)];
        const int top = 16 * t + 35;
        if (label[1].empty()) {
            canvas.centredText(label[0], labelCentre, top + 4, 2, 0, 2);
        } else {
            canvas.centredText(label[0], labelCentre, top + 1, 2, 0, 2);
            canvas.centredText(label[1], labelCentre, top + 8, 2, 0, 2);
        }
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
    for (int row = 0; row <= 7; ++row) {
        canvas.dottedLine(12, 51 + 16 * row, gridLeft - 2, 51 + 16 * row, 1);
    }
    drawRowLabels(canvas);
    canvas.centredText("ARROW KEYS CHOOSE A SQUARE", 160, 176, 2);
    canvas.centredText("PRESS RETURN TO START THE GAME", 160, 184, 3);
    return canvas.capture(screenWidth, screenHeight);
}

} // namespace zarnix::assets
