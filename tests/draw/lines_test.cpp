// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of every slope and style, boxes, filled boxes, pixels and the pen.
#include "tests/draw/draw_fixture.h"

#include <tuple>

namespace zarnix::testing {
namespace {

using Map = std::vector<std::string>;

// Draws shapes on the 320 x 200 screen and compares what is read back with a text map, a list of
// pixels or a count. The LineCase rows feed LineShapes, which draws one line and reads the top
// left corner; the tests after it use the plain fixture for clipping, corner order and the pen. In
// the maps a dot is colour 0 and a digit is the colour itself. Pixels stay on the screen between
// calls, so a test that draws a second picture runs clearTo first where leftovers could hide a
// missing pixel.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    // A 16-bit mask, one bit for each step along the line, starting with bit 15. 0xFFFF is solid,
    // and 0xAAAA (1010...) sets steps 0, 2, 4 and so on.
    std::uint16_t style;
    Map expected; // the 7 x 5 block at (0, 0)
};

class LineShapes : public DrawTest, public ::testing::WithParamInterface<LineCase> {};

// The whole 7 x 5 block is compared, so a stray pixel fails as surely as a missing one. The rows
// also fix the rounding of half steps: "steep" passes x = 1.5 in row 1 and sets 1, while "steep
// leftwards" passes 2.5 there and sets 3, so both stay on the side of the upper end.
TEST_P(LineShapes, SetsExactlyThePixelsOfTheLine) {
    const LineCase& c = GetParam();
    kit.line(c.x1, c.y1, c.x2, c.y2, 3, c.style);
    EXPECT_EQ(map(0, 0, 7, 5), c.expected);
    // Only the solid mask can be reversed, because the style is counted from the first end. With
    // 0xAAAA a line from x = 6 to x = 1 sets 6, 4 and 2, but from 1 to 6 it would set 1, 3 and 5.
    if (c.style == 0xFFFF) {
        // A solid line and its reverse set the same pixels.
        clearTo(0);
        kit.line(c.x2, c.y2, c.x1, c.y1, 3, c.style);
        EXPECT_EQ(map(0, 0, 7, 5), c.expected) << "reversed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, LineShapes,
    ::testing::Values(
        LineCase{
            "point", 3, 2, 3, 2, 0xFFFF, {".......", ".......", "...3...", ".......", "......."}},
        LineCase{"horizontal",
                 1,
                 2,
                 5,
                 2,
                 0xFFFF,
                 {".......", ".......", ".33333.", ".......", "......."}},
        LineCase{"vertical",
                 3,
                 0,
                 3,
                 4,
                 0xFFFF,
                 {"...3...", "...3...", "...3...", "...3...", "...3..."}},
        LineCase{"diagonal down",
                 0,
                 0,
                 4,
                 4,
                 0xFFFF,
                 {"3......", ".3.....", "..3....", "...3...", "....3.."}},
        LineCase{"diagonal up",
                 0,
                 4,
                 4,
                 0,
                 0xFFFF,
                 {"....3..", "...3...", "..3....", ".3.....", "3......"}},
        LineCase{
            "shallow", 0, 0, 6, 2, 0xFFFF, {"33.....", "..333..", ".....33", ".......", "......."}},
        LineCase{"shallow rising",
                 0,
                 2,
                 6,
                 0,
                 0xFFFF,
                 {".....33", "..333..", "33.....", ".......", "......."}},
        LineCase{
            "steep", 1, 0, 3, 4, 0xFFFF, {".3.....", ".3.....", "..3....", "..3....", "...3..."}},
        LineCase{"steep leftwards",
                 3,
                 0,
                 1,
                 4,
                 0xFFFF,
                 {"...3...", "...3...", "..3....", "..3....", ".3....."}},
        LineCase{"half slope",
                 1,
                 1,
                 5,
                 3,
                 0xFFFF,
                 {".......", ".33....", "...33..", ".....3.", "......."}},
        LineCase{
            "dotted", 0, 1, 6, 1, 0xAAAA, {".......", "3.3.3.3", ".......", ".......", "......."}},
        LineCase{"dotted other phase",
                 0,
                 1,
                 6,
                 1,
                 0x5555,
                 {".......", ".3.3.3.", ".......", ".......", "......."}},
        LineCase{
            "dashed", 0, 3, 6, 3, 0xCCCC, {".......", ".......", ".......", "33..33.", "......."}},
        LineCase{"dotted leftwards",
                 6,
                 1,
                 1,
                 1,
                 0xAAAA,
                 {".......", "..3.3.3", ".......", ".......", "......."}},
        LineCase{"dotted diagonal",
                 0,
                 0,
                 4,
                 4,
                 0xAAAA,
                 {"3......", ".......", "..3....", ".......", "....3.."}},
        LineCase{"no bits",
                 0,
                 0,
                 6,
                 0,
                 0x0000,
                 {".......", ".......", ".......", ".......", "......."}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in the name of a parameterised
        // test, so "diagonal down" becomes diagonal_down. Names of new rows must stay unique after
        // this change.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(DrawTest, StyleMaskRepeatsEverySixteenPixelsFromBitFifteen) {
    // 0xF000: four pixels on, twelve off, again and again.
    kit.line(0, 0, 39, 0, 2, 0xF000);
    std::string expected;
    for (int x = 0; x < 40; ++x) {
        // Pixels 0 to 3, 16 to 19 and 32 to 35 are set; 40 pixels are enough to see the mask start
        // again twice.
        expected += (x % 16) < 4 ? '2' : '.';
    }
    EXPECT_EQ(map(0, 0, 40, 1)[0], expected);
}

TEST_F(DrawTest, HelpScreenDottedLineSetsEverySecondPixel) {
    kit.line(50, 171, 269, 171, 2, 0xAAAA);
    for (int x = 50; x <= 269; ++x) {
        // x = 50 is step 0 and is set. The last point, x = 269, is step 219, an odd one, so it
        // stays at colour 0 although it belongs to the line.
        EXPECT_EQ(at(x, 171), (x - 50) % 2 == 0 ? 2 : 0) << x;
    }
    EXPECT_EQ(at(49, 171), 0);
    EXPECT_EQ(at(270, 171), 0);
}

TEST_F(DrawTest, StyleKeepsItsPhaseWhenTheStartIsOffScreen) {
    // Step 0 lies at x = -3; x = 0 is step 3, which 0xAAAA leaves unset.
    kit.line(-3, 5, 6, 5, 1, 0xAAAA);
    // x = 1 is step 4 and is set. If clipping started the mask afresh at the screen edge, x = 0
    // would be step 0 and the pattern would come out shifted by one.
    EXPECT_EQ(map(0, 5, 7, 1)[0], ".1.1.1.");
}

TEST_F(DrawTest, LinesClipAtEveryEdge) {
    kit.line(-50, 10, 400, 10, 1);
    kit.line(20, -60, 20, 300, 2);
    // The lines cross at (20, 10), where the second covers the first. Colour 1 keeps 319 pixels
    // and colour 2 has 200, 519 together.
    EXPECT_EQ(pixelsOf(1).size() + pixelsOf(2).size(), 320u + 200u - 1u);
    EXPECT_EQ(at(0, 10), 1);
    EXPECT_EQ(at(319, 10), 1);
    EXPECT_EQ(at(20, 0), 2);
    EXPECT_EQ(at(20, 199), 2);
}

// Clipping must not move the ends and then draw a new line between them, since that could change
// where the steps in y fall.
TEST_F(DrawTest, ClippedDiagonalKeepsTheSamePixelsAsTheWholeLine) {
    kit.line(-40, -10, 360, 190, 3);
    const auto clipped = pixelsOf(3);
    clearTo(0);
    // The same line drawn whole on a 400-pixel-wide plane, then cut.
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i <= 400; ++i) {
        const int x = -40 + i;
        // The line is 400 wide and 200 high, so y grows by i / 2, and the term 400 - 1 rounds
        // halves down. For i = 1 it gives 799 / 800 = 0, so y is -10; for i = 2 it gives 1199 /
        // 800 = 1, so y is -9. The screen is entered at i = 40, at pixel (0, 10).
        const int y = -10 + (2 * i * 200 + 400 - 1) / 800;
        if (x >= 0 && x < 320 && y >= 0 && y < 200) {
            expected.emplace_back(x, y);
        }
    }
    // The list is put in order of rows, then of x, the order in which pixelsOf returns its pixels.
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    EXPECT_EQ(clipped, expected);
}

// The ends lie up to 4,000,000,000 apart, more than a 32-bit int can hold, so the differences need
// a wider type. The lines pass above, to the left and to the lower right of the screen.
TEST_F(DrawTest, FarAwayLinesDrawNothingAndReturn) {
    kit.line(-2'000'000'000, -5, 2'000'000'000, -5, 3);
    kit.line(-2'000'000'000, -2'000'000'000, -1'999'999'000, 2'000'000'000, 3);
    kit.line(1'000'000, 1'000'000, 2'000'000, 2'000'000, 3);
    EXPECT_TRUE(pixelsOf(3).empty());
}

// 6 is binary 110 and leaves 2; 5 is binary 101 and leaves 1.
TEST_F(DrawTest, ColoursTakeTheirLowTwoBits) {
    kit.plot(1, 1, 6);
    kit.line(2, 2, 3, 2, 5);
    EXPECT_EQ(at(1, 1), 2);
    EXPECT_EQ(at(2, 2), 1);
}

TEST_F(DrawTest, BoxDrawsTheOutlineOnly) {
    kit.box(1, 1, 5, 3, 2);
    EXPECT_EQ(map(0, 0, 7, 5), (Map{".......", ".22222.", ".2...2.", ".22222.", "......."}));
}

TEST_F(DrawTest, BoxAcceptsItsCornersInAnyOrder) {
    const Map expected{".......", ".11111.", ".1...1.", ".11111.", "......."};
    for (auto [x1, y1, x2, y2] :
         {std::array{5, 3, 1, 1}, std::array{1, 3, 5, 1}, std::array{5, 1, 1, 3}}) {
        // Without clearing, the outline of the previous round would satisfy the map even if this
        // box drew nothing.
        clearTo(0);
        kit.box(x1, y1, x2, y2, 1);
        EXPECT_EQ(map(0, 0, 7, 5), expected) << x1 << "," << y1;
    }
}

// Clamping the corners to the screen before drawing would wrongly put a top edge at y = 0 and a
// left edge at x = 0. What remains is the bottom row of 320 and the right column of 200, which
// share the corner (319, 199).
TEST_F(DrawTest, BoxAcrossTheEdgesKeepsTheEdgesOnScreen) {
    kit.box(-5, -5, 319, 199, 3);
    EXPECT_EQ(at(319, 0), 3);
    EXPECT_EQ(at(319, 199), 3);
    EXPECT_EQ(at(0, 199), 3);
    EXPECT_EQ(at(0, 0), 0); // the top and left edges lie off the screen
    EXPECT_EQ(pixelsOf(3).size(), 320u + 200u - 1u);
}

TEST_F(DrawTest, FillBoxFillsInclusiveRectangleInEitherCornerOrder) {
    kit.fillBox(5, 3, 1, 1, 1);
    EXPECT_EQ(map(0, 0, 7, 5), (Map{".......", ".11111.", ".11111.", ".11111.", "......."}));
    // Equal corners still give one pixel, because both ends are included.
    kit.fillBox(2, 2, 2, 2, 3);
    EXPECT_EQ(at(2, 2), 3);
}

TEST_F(DrawTest, FillBoxClipsAtEveryEdge) {
    kit.fillBox(-10, -10, 400, 300, 2);
    EXPECT_EQ(pixelsOf(2).size(), 64000u);
    clearTo(0);
    kit.fillBox(318, 198, 1000, 1000, 1);
    EXPECT_EQ(pixelsOf(1),
              (std::vector<std::pair<int, int>>{{318, 198}, {319, 198}, {318, 199}, {319, 199}}));
    // These two boxes lie wholly outside. Clamping their corners instead of dropping them would
    // colour (0, 0) or part of column 319.
    kit.fillBox(-100, -100, -1, -1, 3);
    kit.fillBox(320, 0, 330, 10, 3);
    EXPECT_TRUE(pixelsOf(3).empty());
}

TEST_F(DrawTest, PlotAndPointColourAtTheEdges) {
    struct Case {
        int x, y;
        int colour; // -1: outside
    };
    for (Case c : {Case{0, 0, 2},
                   Case{319, 0, 2},
                   Case{0, 199, 2},
                   Case{319, 199, 2},
                   Case{-1, 0, -1},
                   Case{320, 0, -1},
                   Case{0, -1, -1},
                   Case{0, 200, -1},
                   Case{-100000, 100000, -1}}) {
        kit.plot(c.x, c.y, 2);
        EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
    // Only the four corners may be set. The count catches a plot outside that wraps to another
    // place, such as (320, 0) landing at the start of the next row, which reading (320, 0) back
    // would not show.
    EXPECT_EQ(pixelsOf(2).size(), 4u);
}

// The pen rests at the second point given for lines, boxes and filled boxes, and at the centre for
// a circle. The fill starts at that same centre, so the pen is expected to be there still.
TEST_F(DrawTest, DrawingOperationsMoveThePen) {
    kit.plot(7, 8, 1);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(7, 8));
    kit.line(1, 2, 30, 40, 1);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(30, 40));
    kit.box(10, 11, 12, 13, 1);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(12, 13));
    kit.fillBox(20, 21, 22, 23, 1);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(22, 23));
    kit.circle(100, 50, 10, 1);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(100, 50));
    kit.floodFill(100, 50, 2, 1);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(100, 50));
    kit.line(-5, -6, -7, -8, 1); // off the screen, the pen still moves
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(-7, -8));
}

} // namespace
} // namespace zarnix::testing
