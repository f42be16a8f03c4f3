// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "report/class_figures.h"

namespace zarnix::report {

// Each chart is one inline SVG element, sized in millimetres for print.

// A game's scores over the days, a point a game.
std::string scoreChart(const std::vector<ScorePoint>& points);
// Accuracy of each operation met, a point a week, from the first week with
// answers to the last.
std::string weeklyAccuracyChart(const ChildFigures& child);
// The 12 x 12 table of an operation, each fact tried coloured by its
// accuracy and showing its number of tries.
std::string factGrid(const ChildFigures& child, Operation operation);
// The key to the colours of the fact grids.
std::string factGridKey();

} // namespace zarnix::report
