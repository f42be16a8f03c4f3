// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces shared by the menu pictures: the problem-type rows, the striped
// game titles and the selection grids of the Pede and Vaders menus.
#pragma once

#include "assets/pictures/canvas.h"

#include <array>
#include <string_view>

namespace zarnix::assets {

// Row labels of the game menus and the operator pattern of each kind.
constexpr std::array<std::string_view, 7> problemLabels{
    "ADDITION",       "SUBTRACTION",       "MULTIPLICATION", "DIVISION",
    "ADD & SUBTRACT", "MULTIPLY & DIVIDE", "ALL FOUR"};
constexpr std::array<std::string_view, 7> operatorPatterns{"++++", "----", "xxxx", "////",
                                                           "+-+-", "x/x/", "+-x/"};

// A game's name in double-size striped letters with a shadow, centred on cx.
void drawGameTitle(Canvas& canvas, std::string_view title, int cx, int y);

// The selection grid: `columns` cells 24 pixels apart whose first vertical
// line is at x0, seven rows 16 pixels apart between y 51 and 163, the column
// numbers above it and `heading` centred over it.
void drawMenuGrid(Canvas& canvas, int x0, int columns, std::string_view heading);

// The figure of the little climber (7 x 10) with its top-left at (x, y).
void drawClimber(Canvas& canvas, int x, int y);

} // namespace zarnix::assets
