// SPDX-License-Identifier: GPL-3.0-or-later
// The library pictures: their sizes, and the pixels the games read back or
// draw over at fixed places.
#include "assets/asset_sources.h"
#include "assets/pictures/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace zarnix {
namespace {

// Each picture is made at its first use and then kept for the whole run, so tests that ask for the
// same number share one copy. The reference stays valid while others are added, because a std::map
// does not move its elements. A number without a picture is kept as an empty one.
const Picture& picture(int k) {
    static std::map<int, Picture> made;
    auto found = made.find(k);
    if (found == made.end()) {
        found = made.emplace(k, assets::makePicture(k)).first;
    }
    return found->second;
}

// Where each point of a rectangle is not `colour`, a message naming it.
std::string mismatches(const Picture& p, int x1, int y1, int x2, int y2, int colour) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            // Both ends of the ranges are included, and an empty result means that every point
            // matched. The length limit stops a wholly wrong picture from flooding the test log;
            // it is checked before each entry, so the last one may run past it.
            if (p.at(x, y) != colour && out.size() < 400) {
                out += "(" + std::to_string(x) + "," + std::to_string(y) +
                       ")=" + std::to_string(p.at(x, y)) + " ";
            }
        }
    }
    return out;
}

struct Size {
    int k, width, height;
};

TEST(Pictures, EachHasItsInventorySizeAndOnlyDrawingColours) {
    // clang-format off
    const std::array<Size, 26> sizes{{
        {0, 200, 59},
        {1, 48, 49},
        {2, 16, 160},
        {3, 280, 122},
        {4, 320, 99},
        {6, 72, 42},
        {7, 72, 42},
        {8, 72, 42},
        {9, 132, 37},
        {10, 132, 37},
        {11, 72, 39},
        {12, 320, 200},
        {13, 320, 400},
        {15, 30, 13},
        {16, 30, 13},
        {17, 30, 13},
        {18, 320, 200},
        {19, 320, 200},
        {20, 320, 200},
        {21, 272, 161},
        {22, 54, 9},
        {23, 54, 9},
        {24, 54, 9},
        {25, 54, 9},
        {26, 54, 9},
        {27, 54, 9},
    }};
    // clang-format on
    for (const Size& s : sizes) {
        const Picture& p = picture(s.k);
        EXPECT_EQ(p.width, s.width) << "picture " << s.k;
        EXPECT_EQ(p.height, s.height) << "picture " << s.k;
        // Colours are stored one byte to a pixel, so the count must be width times height. This
        // one is an ASSERT because at(x, y) in the other tests depends on it.
        ASSERT_EQ(p.pixels.size(), static_cast<size_t>(s.width * s.height)) << "picture " << s.k;
        int drawn = 0;
        for (std::uint8_t c : p.pixels) {
            EXPECT_LE(c, 3) << "picture " << s.k;
            // A picture of the right size that holds nothing but background would pass the checks
            // above, hence the count of inked pixels.
            drawn += c != 0 ? 1 : 0;
        }
        EXPECT_GT(drawn, 0) << "picture " << s.k << " is blank";
    }
}

TEST(Pictures, NumbersWithoutAPictureGiveNone) {
    // The numbers just outside both ends of the table, -1 and 28, and the two gaps inside it, 5
    // and 14.
    for (int k : {-1, 5, 14, 28}) {
        const Picture p = assets::makePicture(k);
        EXPECT_EQ(p.width, 0) << k;
        EXPECT_TRUE(p.pixels.empty()) << k;
    }
}

TEST(Pictures, MakingAPictureAgainGivesTheSamePixels) {
    for (int k : {0, 13, 21}) {
        // The left side is made anew while the right one comes from the store, so a generator that
        // kept state from earlier pictures would show up here.
        EXPECT_EQ(assets::makePicture(k).pixels, picture(k).pixels) << k;
    }
}

// ---- Main menu (X013) ----

TEST(MainMenuPicture, LowerHalfIsTheBlankSaveArea) {
    // The picture is two screens high, 400 rows; rows 200 to 399 are the second one.
    EXPECT_EQ(mismatches(picture(13), 0, 200, 319, 399, 0), "");
}

TEST(MainMenuPicture, EachItemLiesWithinItsHighlightBand) {
    const Picture& menu = picture(13);
    for (int n = 1; n <= 5; ++n) {
        // Bands are 19 rows high and 20 apart: item 1 has rows 54 to 72, item 2 rows 74 to 92. The
        // single row 73 between them is checked from both sides.
        const int top = 20 * n + 34;
        const int bottom = 20 * n + 52;
        // Background on the rows and columns around the band, so the
        // inverted band stands out as a bar that holds the whole item.
        EXPECT_EQ(mismatches(menu, 30, top - 1, 289, top - 1, 0), "") << "above item " << n;
        EXPECT_EQ(mismatches(menu, 30, bottom + 1, 289, bottom + 1, 0), "") << "below item " << n;
        EXPECT_EQ(mismatches(menu, 29, top, 29, bottom, 0), "") << "left of item " << n;
        EXPECT_EQ(mismatches(menu, 290, top, 290, bottom, 0), "") << "right of item " << n;
        int text = 0;
        // Counts just the colour 3 points in the middle of the band. Together with the clear
        // surroundings this shows that there is lettering and that it does not spill over.
        for (int y = top + 5; y <= top + 13; ++y) {
            for (int x = 100; x <= 220; ++x) {
                text += menu.at(x, y) == 3 ? 1 : 0;
            }
        }
        EXPECT_GT(text, 20) << "no item text in band " << n;
    }
}

// ---- Climber play area (X021), in screen coordinates at (24, 32) ----

class PlayArea : public ::testing::Test {
  protected:
    const Picture& area = picture(21);
    // The checks use the screen positions the game uses, and the picture's corner is taken off
    // here: screen (27, 36) is point (3, 4) of the picture.
    int at(int x, int y) const { return area.at(x - 24, y - 32); }
    std::string rowNot(int y, int x1, int x2, int colour) const {
        return mismatches(area, x1 - 24, y - 32, x2 - 24, y - 32, colour);
    }
    std::string columnNot(int x, int y1, int y2, int colour) const {
        return mismatches(area, x - 24, y1 - 32, x - 24, y2 - 32, colour);
    }
    // Floors are three rows thick and 32 apart: 36 to 38, 68 to 70, and so on to 164 to 166. The
    // lower limit matters, since for y below 36 the remainder would be negative and pass the test.
    static bool isFloorRow(int y) { return y >= 36 && y <= 166 && (y - 36) % 32 <= 2; }
    // Must agree with the rows and columns in the shelf test. A shelf that moves in the picture
    // has to be changed in both places, or it is reported as stray ink.
    static bool isShelfPixel(int x, int y) {
        return (y == 48 || y == 80 || y == 112 || y == 144) &&
               ((x >= 28 && x <= 54) || (x >= 264 && x <= 289));
    }
};

TEST_F(PlayArea, FloorsAreSolidDashedSolidAcrossTheBuilding) {
    for (int y : {36, 68, 100, 132, 164}) {
        EXPECT_EQ(rowNot(y, 27, 290, 2), "") << "floor " << y;
        EXPECT_EQ(rowNot(y + 2, 27, 290, 2), "") << "floor " << y;
        bool sawWhite = false;
        bool sawGap = false;
        for (int x = 28; x <= 289; ++x) {
            // The middle row of a floor needs at least one white and one background point, and
            // colour 1 is ruled out. Where the dashes fall is left open.
            const int c = at(x, y + 1);
            EXPECT_NE(c, 1) << "dashed row of floor " << y << " at x " << x;
            sawWhite = sawWhite || c == 3;
            sawGap = sawGap || c == 0;
        }
        EXPECT_TRUE(sawWhite && sawGap) << "floor " << y << " has no dashes";
    }
}

TEST_F(PlayArea, WallsAndTheWhiteFrameStandAtTheSides) {
    // The wall columns 27 and 290 are also the ends of the floor rows checked above, so floors and
    // walls meet without a gap.
    EXPECT_EQ(columnNot(27, 36, 191, 2), "");
    EXPECT_EQ(columnNot(290, 36, 191, 2), "");
    for (int x : {25, 26, 291, 292}) {
        EXPECT_EQ(columnNot(x, 36, 191, 3), "") << "frame column " << x;
    }
}

TEST_F(PlayArea, ShelvesHangTwelveRowsBelowEachCeiling) {
    // Each shelf is twelve rows below the top row of a floor: 36 + 12 = 48, 68 + 12 = 80.
    for (int y : {48, 80, 112, 144}) {
        EXPECT_EQ(rowNot(y, 28, 54, 1), "") << "left shelf " << y;
        EXPECT_EQ(rowNot(y, 264, 289, 1), "") << "right shelf " << y;
        // The point just past each shelf's inner end has to be background, which fixes the length
        // as well as the place.
        EXPECT_EQ(at(55, y), 0) << "left shelf " << y << " too long";
        EXPECT_EQ(at(263, y), 0) << "right shelf " << y << " too long";
    }
}

TEST_F(PlayArea, EverythingElseInsideTheWallsIsBackground) {
    std::string stray;
    for (int y = 36; y <= 191; ++y) {
        for (int x = 28; x <= 289; ++x) {
            // Whatever is neither floor nor shelf between the walls must be colour 0, so ink added
            // anywhere inside the building fails here with its position.
            if (!isFloorRow(y) && !isShelfPixel(x, y) && at(x, y) != 0 && stray.size() < 300) {
                stray += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
            }
        }
    }
    EXPECT_EQ(stray, "");
}

// ---- Climber menu (X018) and its speed labels (X015..X017) ----

TEST(ClimberMenuPicture, SpeedColumnIsPlain) {
    EXPECT_EQ(mismatches(picture(18), 245, 41, 275, 149, 0), "");
}

TEST(ClimberMenuPicture, SideColumnsShowAClimberWhereTheGameTwinklesOne) {
    const Picture& menu = picture(18);
    for (int x : {9, 302}) {
        for (int i = 0; i < 14; ++i) {
            // Fourteen figures stand 13 rows apart, the first with its head at row 8 and the last
            // at 8 + 13 * 13 = 177.
            const int y = 8 + 13 * i;
            EXPECT_EQ(menu.at(x, y), 3) << x << "," << y;     // top of the head
            EXPECT_EQ(menu.at(x, y + 9), 1) << x << "," << y; // a boot
        }
    }
}

// ---- Pede and Vaders menus (X019, X020): the blinked cells ----

TEST(GameMenuGrids, BlinkedCellsArePlainSoTheLastBlinkRestoresThem) {
    for (int s = 1; s <= 9; ++s) {
        for (int t = 1; t <= 7; ++t) {
            EXPECT_EQ(
                mismatches(picture(19), 24 * s + 57, 16 * t + 37, 24 * s + 77, 16 * t + 49, 0), "")
                << "pede cell " << s << "," << t;
        }
    }
    // This grid has three speeds where the Pede menu has nine, and starts further right, but the
    // rows are the same.
    for (int s = 1; s <= 3; ++s) {
        for (int t = 1; t <= 7; ++t) {
            EXPECT_EQ(
                mismatches(picture(20), 24 * s + 201, 16 * t + 37, 24 * s + 221, 16 * t + 49, 0),
                "")
                << "vaders cell " << s << "," << t;
        }
    }
}

TEST(GameMenuGrids, PedeLogoLiesInItsTitleBand) {
    const Picture& menu = picture(19);
    int logo = 0;
    // The same rectangle, 168 by 18 at (22, 4), is what the Pede final screen must show again in
    // the middle of the field. A logo reaching outside it would be cut there.
    for (int y = 4; y <= 21; ++y) {
        for (int x = 22; x <= 189; ++x) {
            logo += menu.at(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(logo, 300);
    // The field and the message area are cleared by the game; the frame
    // around them stays.
    for (int y = 28; y <= 193; ++y) {
        // Just one column on each side is checked, and any colour but background will do.
        EXPECT_NE(menu.at(8, y), 0) << y;
        EXPECT_NE(menu.at(311, y), 0) << y;
    }
}

TEST(GameMenuGrids, VadersFrameSurroundsTheField) {
    const Picture& menu = picture(20);
    EXPECT_EQ(mismatches(menu, 10, 28, 11, 194, 3), "");
    EXPECT_EQ(mismatches(menu, 299, 28, 300, 194, 3), "");
    EXPECT_EQ(mismatches(menu, 10, 28, 300, 29, 3), "");
    // To the right of the colour 3 frame comes a strip of colour 1, two pixels wide, which starts
    // six rows lower than the frame.
    EXPECT_EQ(mismatches(menu, 301, 34, 302, 196, 1), "");
}

// ---- Quit question (X004), shown at (0, 42) ----

TEST(QuitPicture, TheRunnersLaneIsClear) {
    const Picture& quit = picture(4);
    // The loop walks a path in screen positions: 61 steps right to x 310, 17 steps down to y 123,
    // 61 steps left back to x 5, then 13 steps up to y 58.
    int x = 5;
    int y = 55;
    for (int t = 1; t <= 152; ++t) {
        if (t >= 140) {
            y -= 5;
        } else if (t >= 79) {
            x -= 5;
        } else if (t >= 62) {
            y += 4;
        } else {
            x += 5;
        }
        // The limits come before the colour check, because a box outside the picture would make it
        // read points that do not exist. They are ASSERTs, so the walk stops at the first such
        // step.
        ASSERT_GE(y - 42, 0) << "step " << t;
        ASSERT_LE(y - 42 + 4, quit.height - 1) << "step " << t;
        ASSERT_LE(x + 4, quit.width - 1) << "step " << t;
        // Each step needs a clear box of five by five pixels. The picture stands at row 42, so 42
        // is taken off y.
        EXPECT_EQ(mismatches(quit, x, y - 42, x + 4, y - 42 + 4, 0), "") << "step " << t;
    }
}

// ---- Robot faces (X000, X001): the random fill stays in the face ----

struct FaceCase {
    // All positions are counted from the picture's own corner, and both ends of each range are
    // included. The eye cell lies inside the face, yet the fill has to leave it alone.
    int k;
    int fillX, fillY;   // offsets of the fill's starting point
    int faceX1, faceY1; // the face's inside, which the fill may change
    int faceX2, faceY2;
    int eyeX1, eyeY1, eyeX2, eyeY2; // a cell the program writes an eye into
};

class RobotFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(RobotFace, TileFillFromTheFacePointStaysInsideTheFace) {
    const FaceCase c = GetParam();
    const Picture& face = picture(c.k);
    assets::Canvas canvas;
    Kit& kit = canvas.kit();
    // The picture is drawn away from the screen's edges, so a fill that leaks out of it lands on
    // plain screen and is seen on all four sides.
    constexpr int left = 40;
    constexpr int top = 60;
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            kit.plot(left + x, top + y, face.at(x, y));
        }
    }
    // A copy, not a reference: the fill changes the screen, and each pixel is compared with its
    // state from before.
    const auto before = kit.state().screen;
    kit.tileFill(left + c.fillX, top + c.fillY, "\xAA\x55\xFF", 3);
    int changed = 0;
    std::string outside;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * screenWidth + x;
            // Points that the fill repainted in the colour they already had do not count, neither
            // as progress nor as a leak.
            if (kit.state().screen[i] == before[i]) {
                continue;
            }
            ++changed;
            const int px = x - left;
            const int py = y - top;
            const bool inFace =
                px >= c.faceX1 && px <= c.faceX2 && py >= c.faceY1 && py <= c.faceY2;
            const bool inEye = px >= c.eyeX1 && px <= c.eyeX2 && py >= c.eyeY1 && py <= c.eyeY2;
            // Two ways to fail share one message: a change beyond the face, and a change within
            // the eye cell.
            if ((!inFace || inEye) && outside.size() < 300) {
                outside += "(" + std::to_string(px) + "," + std::to_string(py) + ") ";
            }
        }
    }
    // Without this a fill that did nothing at all would pass, as it leaks nowhere.
    EXPECT_GT(changed, 100);
    EXPECT_EQ(outside, "");
}

// Each face comes twice with the same starting point, once for each eye cell. Picture 1 has its
// eyes at columns 12 to 19 and 28 to 35, both on rows 13 to 20.
INSTANTIATE_TEST_SUITE_P(Pictures, RobotFace,
                         ::testing::Values(FaceCase{1, 24, 6, 6, 6, 41, 42, 12, 13, 19, 20},
                                           FaceCase{1, 24, 6, 6, 6, 41, 42, 28, 13, 35, 20},
                                           FaceCase{0, 162, 7, 153, 6, 189, 44, 157, 15, 169, 25},
                                           FaceCase{0, 162, 7, 153, 6, 189, 44, 173, 15, 185, 25}));

TEST(RobotBalloonPicture, TextLinesGoOnTheBalloonsColour) {
    // The area must be one even colour; a stray point would show between the letters written on
    // it.
    EXPECT_EQ(mismatches(picture(0), 24, 17, 119, 40, 1), "");
}

// ---- Title (X012, X003) ----

TEST(TitlePicture, ProgressLineRowIsClear) {
    EXPECT_EQ(mismatches(picture(12), 23, 161, 296, 161, 0), "");
}

TEST(TitlePicture, ScrollEndsOnThePressSpacebarLines) {
    const Picture& scroll = picture(3);
    int lettering = 0;
    // Only the lower half of the 122 rows is counted, the part that is left in view when the
    // scroll ends.
    for (int y = 61; y <= 120; ++y) {
        for (int x = 0; x <= 278; ++x) {
            lettering += scroll.at(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lettering, 500);
}

// ---- Moving pictures: the trailing edge wipes the previous step ----

TEST(MovingPictures, TrailingEdgeIsBackground) {
    for (int k : {6, 7, 8}) {
        // Column 0 is the trailing edge of a picture that moves right; ink there would stay on the
        // screen behind it.
        EXPECT_EQ(mismatches(picture(k), 0, 0, 0, 41, 0), "") << "car " << k << " drives right";
    }
    for (int k : {9, 10}) {
        // These move the other way, so the trailing edge is the last of the 132 columns, number
        // 131.
        EXPECT_EQ(mismatches(picture(k), 131, 0, 131, 36, 0), "") << "car " << k << " drives left";
    }
}

TEST(MovingPictures, FramesOfOneFigureDiffer) {
    EXPECT_NE(picture(6).pixels, picture(7).pixels);
    EXPECT_NE(picture(7).pixels, picture(8).pixels);
    EXPECT_NE(picture(9).pixels, picture(10).pixels);
    // The loop stops at 26 because each step compares a picture with the next one, and 27 is the
    // last. Only neighbours are compared: 22 and 24 could be alike and still pass.
    for (int k = 22; k < 27; ++k) {
        EXPECT_NE(picture(k).pixels, picture(k + 1).pixels) << k;
    }
}

} // namespace
} // namespace zarnix
