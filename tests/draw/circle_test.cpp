// SPDX-License-Identifier: GPL-3.0-or-later
// Ellipse outlines: exact small shapes, the ratio rule, symmetry and closure.
#include "tests/draw/draw_fixture.h"

namespace zarnix::testing {
namespace {

using Map = std::vector<std::string>;

// Draws ellipse outlines with the kit and reads them back in three ways: as small maps compared
// pixel by pixel, as the width and height of all pixels of one colour, and as a border for a flood
// fill. A radius r covers 2r + 1 pixels along the longer axis, because the centre has a pixel of
// its own. Several drawings in one test need the screen cleared between them, as the readers
// collect a colour from the whole screen.
TEST_F(DrawTest, SmallCirclesHaveTheirExactShape) {
    struct Case {
        int radius;
        Map expected; // the block of side 2r + 3 around the centre
    };
    for (const Case& c : {
             Case{0, {"...", ".3.", "..."}},
             Case{1, {".....", "..3..", ".3.3.", "..3..", "....."}},
             Case{2, {".......", "..333..", ".3...3.", ".3...3.", ".3...3.", "..333..", "......."}},
             Case{3,
                  {".........",
                   "...333...",
                   "..3...3..",
                   ".3.....3.",
                   ".3.....3.",
                   ".3.....3.",
                   "..3...3..",
                   "...333...",
                   "........."}},
         }) {
        clearTo(0);
        kit.circle(20, 20, c.radius, 3, 1.0);
        // The block starts one pixel outside the outline, so the empty margin is checked too.
        // Radius 2 at (20, 20) reads 7 x 7 pixels from (17, 17).
        EXPECT_EQ(map(19 - c.radius, 19 - c.radius, 2 * c.radius + 3, 2 * c.radius + 3), c.expected)
            << "radius " << c.radius;
    }
}

// Width and height of the outline drawn at (160, 100).
std::pair<int, int> extent(const std::vector<std::pair<int, int>>& pixels) {
    // The starting values lie beyond the screen, so the first pixel replaces them all. An empty
    // list gives -1000 for both sizes, which no expected size matches.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (auto [x, y] : pixels) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return {right - left + 1, bottom - top + 1};
}

TEST_F(DrawTest, RatioBelowOneShrinksTheHeightAboveOneTheWidth) {
    struct Case {
        int radius;
        double ratio;
        int width, height;
    };
    // The shorter half-axis is rounded. Up to ratio 1 it is radius x ratio: 10 x 5/6 = 8.3, so 8,
    // and the height is 17. Above 1 the width shrinks by division: 8 / 1.5 = 5.3, so 5, and the
    // width is 11.
    for (Case c : {
             Case{10, 5.0 / 6.0, 21, 17}, // a ball of the explanations
             Case{40, 5.0 / 6.0, 81, 67},
             Case{8, 1.5, 11, 17}, // the rings of a zero on the definition screen
             Case{7, 1.6, 9, 15},
             Case{6, 1.5, 9, 13},
             Case{4, 0.5, 9, 5},
             Case{12, 1.0, 25, 25},
             // Flat ellipses still reach out to their horizontal half-axis.
             Case{40, 0.02, 81, 3},
             Case{40, 0.05, 81, 5},
             Case{9, 0.1, 19, 3},
         }) {
        clearTo(0);
        kit.circle(160, 100, c.radius, 2, c.ratio);
        EXPECT_EQ(extent(pixelsOf(2)), std::pair(c.width, c.height)) << c.radius << " " << c.ratio;
    }
}

TEST_F(DrawTest, DefaultRatioIsFiveSixths) {
    kit.circle(100, 100, 30, 1);
    const auto withDefault = pixelsOf(1);
    // Without this the first circle's pixels would still be there and hide any that the second one
    // lacks.
    clearTo(0);
    kit.circle(100, 100, 30, 1, 5.0 / 6.0);
    EXPECT_EQ(pixelsOf(1), withDefault);
}

class EllipseShape : public DrawTest,
                     public ::testing::WithParamInterface<std::pair<int, double>> {};

TEST_P(EllipseShape, IsSymmetricAboutBothAxes) {
    const auto [radius, ratio] = GetParam();
    kit.circle(160, 100, radius, 3, ratio);
    for (auto [x, y] : pixelsOf(3)) {
        // The centre is (160, 100), so x mirrors to 320 - x and y to 200 - y: column 150 pairs
        // with 170.
        EXPECT_EQ(at(320 - x, y), 3) << x << "," << y;
        EXPECT_EQ(at(x, 200 - y), 3) << x << "," << y;
    }
}

TEST_P(EllipseShape, IsOneClosedCurveThatHoldsAFill) {
    const auto [radius, ratio] = GetParam();
    kit.circle(160, 100, radius, 3, ratio);
    const auto outline = pixelsOf(3);
    // Every outline pixel touches at least two others.
    for (auto [x, y] : outline) {
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                neighbours += (dx != 0 || dy != 0) && at(x + dx, y + dy) == 3;
            }
        }
        EXPECT_GE(neighbours, 2) << x << "," << y;
    }
    // A fill from the centre stays inside the outline's box.
    kit.floodFill(160, 100, 1, 3);
    const auto [w, h] = extent(outline);
    for (auto [x, y] : pixelsOf(1)) {
        // An outline 21 wide allows distances up to 10 from the centre, since 2 x 10 < 21.
        EXPECT_LT(std::abs(x - 160) * 2, w) << x << "," << y;
        EXPECT_LT(std::abs(y - 100) * 2, h) << x << "," << y;
    }
    // A fill that leaked through a gap would spread to the screen's corner.
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_GT(pixelsOf(1).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, EllipseShape,
                         ::testing::Values(std::pair{3, 1.0}, std::pair{10, 5.0 / 6.0},
                                           std::pair{40, 5.0 / 6.0}, std::pair{8, 1.5},
                                           std::pair{7, 1.6}, std::pair{25, 0.3},
                                           std::pair{25, 3.0}, std::pair{90, 1.0},
                                           std::pair{60, 0.9}));

TEST_F(DrawTest, CirclesClipAtTheEdges) {
    kit.circle(0, 0, 50, 2);
    kit.circle(319, 199, 40, 2);
    // The half-axes are 300 and 250, so the outline passes outside all four edges and must leave
    // the centre untouched.
    kit.circle(160, 100, 300, 2); // wholly around the screen
    kit.circle(-1000, 50, 10, 2);
    EXPECT_EQ(at(50, 0), 2);
    EXPECT_EQ(at(0, 42), 2); // 50 x 5/6, rounded
    EXPECT_EQ(at(279, 199), 2);
    EXPECT_EQ(at(160, 100), 0);
}

TEST_F(DrawTest, DegenerateCirclesStayHarmless) {
    kit.circle(50, 50, -5, 3);
    kit.circle(50, 50, 2'000'000'000, 3);
    kit.circle(50, 50, 10, 3, 0.0);
    kit.circle(50, 50, 10, 3, -1.0);
    // A negative or huge radius and a ratio of zero or less leave no pixel on the screen.
    EXPECT_TRUE(pixelsOf(3).empty());
    // The half-height 10 x 0.01 = 0.1 rounds to 0, so one row of 21 pixels is left.
    kit.circle(50, 50, 10, 3, 0.01); // flattened to a line
    EXPECT_EQ(extent(pixelsOf(3)), std::pair(21, 1));
}

} // namespace
} // namespace zarnix::testing
