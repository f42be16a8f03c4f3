// SPDX-License-Identifier: GPL-3.0-or-later
// Plain and tiled fills: where they stop, what they cover, the tile's
// alignment on the screen, and that they always end.
#include "tests/draw/draw_fixture.h"

namespace zarnix::testing {
namespace {

using Map = std::vector<std::string>;

TEST_F(DrawTest, FloodFillStopsAtTheBorderColourAndCoversOtherColours) {
    paint(0,
          0,
          {
              ".......",
              ".33333.",
              ".3.2.3.",
              ".3.13..",
              ".3333..",
              ".......",
          });
    kit.floodFill(2, 2, 1, 3);
    EXPECT_EQ(map(0, 0, 7, 6),
              (Map{
                  ".......",
                  ".33333.",
                  ".31113.",
                  ".3113..",
                  ".3333..",
                  ".......",
              }));
}

TEST_F(DrawTest, FloodFillSpreadsOnlyToTheFourNeighbours) {
    // A diagonal wall of border pixels holds the fill.
    paint(0,
          0,
          {
              "..3..",
              ".3...",
              "3....",
          });
    kit.floodFill(0, 0, 2, 3);
    EXPECT_EQ(map(0, 0, 5, 3), (Map{"223..", "23...", "3...."}));
}

TEST_F(DrawTest, FloodFillInTheBorderColourMakesASolidShape) {
    // The cone of the closing screen: two lines on a road, filled in colour 3.
    kit.line(13, 183, 306, 183, 3);
    kit.line(106, 178, 111, 183, 3);
    kit.line(106, 178, 101, 183, 3);
    kit.floodFill(103, 182, 3, 3);
    EXPECT_EQ(map(100, 177, 13, 8),
              (Map{
                  ".............",
                  "......3......",
                  ".....333.....",
                  "....33333....",
                  "...3333333...",
                  "..333333333..",
                  "3333333333333",
                  ".............",
              }));
}

TEST_F(DrawTest, FillStartingOnTheBorderOrOffScreenDoesNothing) {
    kit.box(10, 10, 20, 20, 3);
    const auto before = kit.state().screen;
    kit.floodFill(10, 15, 1, 3);
    kit.floodFill(-1, 15, 1, 3);
    kit.floodFill(15, 200, 1, 3);
    kit.tileFill(20, 20, "\x55", 3);
    kit.tileFill(400, 20, "\x55", 3);
    EXPECT_EQ(kit.state().screen, before);
}

TEST_F(DrawTest, FillsOfTheWholeScreenThroughAMazeFinish) {
    // A serpentine of walls: one long corridor that a recursive fill would
    // follow pixel by pixel.
    for (int x = 1; x < 320; x += 2) {
        if ((x / 2) % 2 == 0) {
            kit.line(x, 0, x, 198, 3);
        } else {
            kit.line(x, 1, x, 199, 3);
        }
    }
    kit.floodFill(0, 0, 1, 3);
    EXPECT_EQ(pixelsOf(0).size(), 0u);
    kit.tileFill(0, 199, "\x88\x22", 3);
    EXPECT_EQ(at(0, 0), 2);
    EXPECT_EQ(at(0, 1), 0);
    EXPECT_EQ(pixelsOf(1).size(), 0u);
}

// The checker of the pop-up backgrounds: rows 136 and 34, colours 2 and 0.
int checker(int x, int y) {
    return (x + y) % 2 == 0 ? 2 : 0;
}

TEST_F(DrawTest, TwoRowTileGivesTheCheckerAlignedToTheScreen) {
    kit.fillBox(0, 0, 319, 199, 3);
    kit.fillBox(1, 1, 318, 198, 2);
    kit.tileFill(1, 1, "\x88\x22", 3);
    for (int y = 1; y <= 198; ++y) {
        for (int x = 1; x <= 318; ++x) {
            ASSERT_EQ(at(x, y), checker(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(at(0, 0), 3);
    EXPECT_EQ(at(319, 100), 3);
}

TEST_F(DrawTest, TileRowsAndColumnsFollowScreenCoordinatesNotTheStart) {
    // Whatever the starting point, screen row y uses tile row y mod rows and
    // pixel x the two-bit group x mod 4.
    const std::string tile{"\x1b\xe4\x00", 3}; // 0 1 2 3 / 3 2 1 0 / 0 0 0 0
    auto expected = [&](int x, int y) {
        const auto row = static_cast<unsigned char>(tile[static_cast<std::size_t>(y % 3)]);
        return (row >> (6 - 2 * (x % 4))) & 3;
    };
    for (auto [sx, sy] : {std::pair{37, 21}, std::pair{40, 23}, std::pair{58, 30}}) {
        clearTo(0);
        kit.box(35, 20, 60, 31, 3);
        kit.tileFill(sx, sy, tile, 3);
        for (int y = 21; y <= 30; ++y) {
            for (int x = 36; x <= 59; ++x) {
                ASSERT_EQ(at(x, y), expected(x, y))
                    << "from " << sx << "," << sy << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(at(34, 25), 0);
        EXPECT_EQ(at(61, 25), 0);
    }
}

TEST_F(DrawTest, FourRowTileOfTheExplanationFrame) {
    // 85, 119, 93, 119: 1 1 1 1 / 1 3 1 3 / 1 1 3 1 / 1 3 1 3.
    kit.box(0, 0, 9, 9, 3);
    kit.tileFill(4, 4, "\x55\x77\x5d\x77", 3);
    EXPECT_EQ(map(0, 0, 10, 10),
              (Map{
                  "3333333333",
                  "3313131313",
                  "3131113113",
                  "3313131313",
                  "3111111113",
                  "3313131313",
                  "3131113113",
                  "3313131313",
                  "3111111113",
                  "3333333333",
              }));
}

TEST_F(DrawTest, TileFillEndsWhenTheTileHoldsTheBorderColourOrIsAlreadyThere) {
    kit.box(10, 10, 40, 30, 3);
    const std::string_view stripes{"\xff\x00", 2}; // rows of colour 3, rows of colour 0
    kit.tileFill(20, 20, stripes, 3);
    for (int y = 11; y <= 29; ++y) {
        EXPECT_EQ(at(25, y), y % 2 == 0 ? 3 : 0) << y;
    }
    // Filling the same area again from an uncoloured pixel lays the same tile.
    const auto once = kit.state().screen;
    kit.tileFill(20, 21, stripes, 3);
    EXPECT_EQ(kit.state().screen, once);

    clearTo(0);
    kit.box(10, 10, 40, 30, 3);
    kit.tileFill(20, 20, "\x88\x22", 3);
    const auto tiled = kit.state().screen;
    kit.tileFill(20, 20, "\x88\x22", 3); // again over itself
    kit.tileFill(21, 20, "\x88\x22", 3);
    EXPECT_EQ(kit.state().screen, tiled);
}

TEST_F(DrawTest, RandomTilesFillExactlyTheAreaInside) {
    // Random patterns of the explanations may hold any colour, colour 3 too.
    const std::string tile{"\x03\xfc\x3f\xc0\x0f\xf0\x33\xcc\x99\x66", 10};
    kit.box(100, 50, 130, 70, 3);
    kit.box(110, 55, 120, 65, 3); // an island inside
    kit.tileFill(101, 51, tile, 3);
    for (int y = 51; y <= 69; ++y) {
        for (int x = 101; x <= 129; ++x) {
            const bool island = x >= 110 && x <= 120 && y >= 55 && y <= 65;
            if (!island) {
                const auto row = static_cast<unsigned char>(tile[static_cast<std::size_t>(y % 10)]);
                ASSERT_EQ(at(x, y), (row >> (6 - 2 * (x % 4))) & 3) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(at(115, 60), 0); // inside the island: not reached
    EXPECT_EQ(at(99, 60), 0);
}

TEST_F(DrawTest, EmptyTileDrawsNothing) {
    kit.tileFill(5, 5, "", 3);
    EXPECT_EQ(pixelsOf(0).size(), 64000u);
}

} // namespace
} // namespace zarnix::testing
