// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures/menu_parts.h"

#include <string>

namespace zarnix::assets {

// Draws the title lettering, selection grid and climber figure for the menu pictures, straight
// onto the caller's canvas at fixed colours.
void drawGameTitle(Canvas& canvas, std::string_view title, int cx, int y) {
    const Lettering big{1, 2, 2, 0};
    canvas.shadowedLetters(title, cx, y, big, striped(3, 2), 1, 2, 1);
}

void drawMenuGrid(Canvas& canvas, int x0, int columns, std::string_view heading) {
    Kit& kit = canvas.kit();
    const int x1 = x0 + 24 * columns;
    // One line more than there are columns closes the last cell: nine columns from x0 = 79 end at
    // 295.
    for (int line = 0; line <= columns; ++line) {
        kit.line(x0 + 24 * line, 51, x0 + 24 * line, 163, 1);
    }
    for (int row = 0; row <= 7; ++row) {
        kit.line(x0, 51 + 16 * row, x1, 51 + 16 * row, 1);
    }
    for (int column = 1; column <= columns; ++column) {
        // Each number starts 8 pixels into its 24-pixel cell, as 24 - 16 = 8.
        canvas.text(std::to_string(column), x0 + 24 * column - 16, 41, 2);
    }
    canvas.centredText(heading, (x0 + x1) / 2 + 1, 31, 3);
}

void drawClimber(Canvas& canvas, int x, int y) {
    canvas.pixelMap(x, y,
                    {"3232323", ".3.3.3.", ".33233.", "..333..", "3333333", "3.333.3", "3.333.3",
                     "..333..", "..3.3..", "133.331"});
}

} // namespace zarnix::assets
