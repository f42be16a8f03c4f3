// SPDX-License-Identifier: GPL-3.0-or-later
// Playing state of Zarnixpede.
#pragma once

#include <deque>
#include <optional>

namespace zarnix {

// The playfield, its grid of cells and the message area under it.
namespace pedeField {
constexpr int left = 10;
constexpr int top = 30;
constexpr int right = 309;
constexpr int bottom = 169;
constexpr int cellSize = 5;
constexpr int columns = 60;
constexpr int rows = 28;
constexpr int lastCellX = right - cellSize + 1; // top-left of the last column
constexpr int lastCellY = bottom - cellSize + 1;
constexpr int messageTop = 176; // text rows 23 and 24
constexpr int messageBottom = 191;
constexpr int equationRow = 23;
constexpr int messageRow = 24;
constexpr int startRow = 20; // the five cells of the start, x codes 2..6
constexpr int startFirstColumn = 2;
constexpr int startLength = 5;
} // namespace pedeField

// A cell of the playfield as its top-left pixel divided by 5: x codes run
// 2..61 and y codes 6..33 on the field.
struct PedeCell {
    int x = 0;
    int y = 0;
    bool operator==(const PedeCell&) const = default;
};

// The top-left pixel of a block on the field.
struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

enum class PedeDirection { up = 1, right = 2, down = 3, left = 4 };

// What the equation under the field says: 1 true, 2 false.
enum class Truth { isTrue = 1, isFalse = 2 };

struct PedeState {
    std::deque<PedeCell> body; // tail first, head last
    PedeDirection direction = PedeDirection::right;
    int targetLength = 10; // the length at which the tail starts to follow
    int speed = 1;         // menuSpeed 1..9, fixed for the game
    int skill = 1;         // problemType 1..7, fixed for the game
    Truth truth = Truth::isTrue;
    PixelPoint trueCell;
    PixelPoint falseCell;
    std::optional<PixelPoint> bonusCell;
    bool anyCorrect = false;
};

} // namespace zarnix
