// SPDX-License-Identifier: GPL-3.0-or-later
// Pen paths, and the get and put of images in the PC's array layout.
#include "tests/draw/draw_fixture.h"

#include <cstdlib>

namespace zarnix::testing {
namespace {

using Map = std::vector<std::string>;

// Checks path strings by the pixels they set and by where they leave the pen, then checks images
// copied between the screen and word arrays. The pen is lastX and lastY in the kit's state: a path
// starts there and moves it, so successive drawPath calls continue one another, while getImage and
// putImage leave it alone. An image array holds the width in bits, the height, and then rows
// padded to whole bytes, two bytes to a word. Most image tests get a block, change the screen and
// put the block back, so the two calls check each other.
struct PathCase {
    const char* name;
    int startX, startY;
    const char* path;
    Map expected; // the 7 x 5 block at (0, 0)
    int endX, endY;
};

class PathStrokes : public DrawTest, public ::testing::WithParamInterface<PathCase> {};

// The pen is set through the state and not with plot, so the starting pixel in the maps comes from
// the path itself. "R3" from x = 1 therefore sets four pixels, 1 to 4, and "R0" sets the one under
// the pen, while "C3" sets none. With no colour command the strokes come out in colour 3.
TEST_P(PathStrokes, DrawFromThePenAndLeaveItAtTheEnd) {
    const PathCase& c = GetParam();
    kit.state().lastX = c.startX;
    kit.state().lastY = c.startY;
    kit.drawPath(c.path);
    EXPECT_EQ(map(0, 0, 7, 5), c.expected);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(c.endX, c.endY));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PathStrokes,
    ::testing::Values(
        PathCase{
            "right", 1, 1, "R3", {".......", ".3333..", ".......", ".......", "......."}, 4, 1},
        PathCase{"left", 5, 1, "L3", {".......", "..3333.", ".......", ".......", "......."}, 2, 1},
        PathCase{"up down",
                 1,
                 4,
                 "U3R2D3",
                 {".......", ".333...", ".3.3...", ".3.3...", ".3.3..."},
                 3,
                 4},
        PathCase{"diagonals",
                 0,
                 2,
                 "E2F2G1H1",
                 {"..3....", ".3.3...", "3.3.3..", "...3...", "......."},
                 2,
                 2},
        PathCase{"blanks and lower case",
                 1,
                 1,
                 " r 2  d 2 ",
                 {".......", ".333...", "...3...", "...3...", "......."},
                 3,
                 3},
        PathCase{"count defaults to one",
                 1,
                 1,
                 "RRRD",
                 {".......", ".3333..", "....3..", ".......", "......."},
                 4,
                 2},
        PathCase{"colour command draws nothing",
                 2,
                 2,
                 "C3",
                 {".......", ".......", ".......", ".......", "......."},
                 2,
                 2},
        PathCase{"zero count",
                 2,
                 2,
                 "R0",
                 {".......", ".......", "..3....", ".......", "......."},
                 2,
                 2},
        PathCase{"unknown characters are skipped",
                 1,
                 1,
                 "R2;D1",
                 {".......", ".333...", "...3...", ".......", "......."},
                 3,
                 2}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The colour outlives the call that set it: "R2" and "D1" have no C of their own and still draw in
// colour 1, covering the plotted pixel of colour 2.
TEST_F(DrawTest, ColourCommandHoldsForLaterPaths) {
    kit.plot(1, 1, 2);
    kit.drawPath("C1");
    kit.drawPath("R2");
    kit.drawPath("D1");
    EXPECT_EQ(map(0, 0, 4, 3), (Map{"....", ".111", "...1"}));
    kit.drawPath("C2R1");
    EXPECT_EQ(at(4, 2), 2);
}

TEST_F(DrawTest, FullStopOfTheDefinitionScreen) {
    // A short line, then "C3 F1 E1 H1 D1" from its end point.
    kit.line(3, 1, 2, 2, 3);
    // The line leaves the pen at (2, 2). The strokes then go to (3, 3), (4, 2) and (3, 1), a small
    // diamond, and D1 steps into its middle at (3, 2), where the pen stays.
    kit.drawPath("C3 F1 E1 H1 D1");
    EXPECT_EQ(map(0, 0, 6, 5), (Map{"......", "...3..", "..333.", "...3..", "......"}));
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(3, 2));
}

TEST_F(DrawTest, SquareSpiralOfTheBonusBlockEndsWhereItsStrokesAddUp) {
    kit.plot(100, 100, 1);
    // An independent tally of the pen, kept from the letters and counts alone. The rightward
    // strokes add up to 126 and the leftward ones to 140, so x ends at 86; down is 140 and up 152,
    // so y ends at 88.
    int x = 100, y = 100;
    for (const char* stroke : {"R6 ", "D8 ", "L8 ", "U10", "R10", "D12", "L12", "U14", "R14", "D16",
                               "L16", "U18", "R18", "D20", "L20", "U22", "R22", "D24", "L24", "U26",
                               "R26", "D28", "L28", "U30", "R30", "D32", "L32", "U32"}) {
        kit.drawPath(stroke);
        // Skips the letter; atoi stops at the blank that follows the one-digit counts.
        const int n = std::atoi(stroke + 1);
        switch (stroke[0]) {
        case 'R':
            x += n;
            break;
        case 'L':
            x -= n;
            break;
        case 'D':
            y += n;
            break;
        case 'U':
            y -= n;
            break;
        }
        // Stops at the first wrong stroke, since the ends of the later ones build on it.
        ASSERT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(x, y)) << stroke;
        EXPECT_NE(at(x, y), 0) << stroke;
        // Runs between the strokes to show that a colour command does not move the pen; the check
        // in the next round would notice it.
        kit.drawPath("C2");
    }
    EXPECT_EQ(std::pair(x, y), std::pair(86, 88));
}

TEST_F(DrawTest, PathsClipAndThePenGoesOnOffScreen) {
    kit.state().lastX = 2;
    kit.state().lastY = 2;
    // The pen goes to x = -498, then y = -498, and back by the same amounts. If it stopped at the
    // edge instead, R500 would not return to x = 2. On the screen remain row 2 from x = 0 to 2 and
    // column 2 from y = 0 to 2.
    kit.drawPath("L500 U500 R500 D500");
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(2, 2));
    EXPECT_EQ(map(0, 0, 4, 4), (Map{"..3.", "..3.", "333.", "...."}));
    // These counts do not fit even in 64 bits, so reading them must not overflow, and the stroke
    // must still reach the right edge.
    kit.drawPath("R99999999999999999999 L99999999999999999999");
    EXPECT_EQ(at(319, 2), 3);
}

// Images.

TEST_F(DrawTest, GetImageStoresWidthInBitsHeightAndPaddedRowsLittleEndian) {
    paint(10, 10, {"12301", "33332"});
    // Row 0: 01 10 11 00 = 0x6C, then 01 and padding = 0x40.
    // Row 1: 11 11 11 11 = 0xFF, then 10 and padding = 0x80.
    const ImageStore expected{10, 2, 0x406C, static_cast<ImageWord>(0x80FF)};
    for (auto [x1, y1, x2, y2] : {std::array{10, 10, 14, 11}, std::array{14, 11, 10, 10}}) {
        // The filler 0x1111 shows that the padding bits are written as zeros and not left as they
        // were. Five pixels take 10 bits, so a row has 2 bytes and the image 4 words.
        ImageStore store(4, 0x1111);
        kit.getImage(x1, y1, x2, y2, store);
        EXPECT_EQ(store, expected);
    }
}

TEST_F(DrawTest, GetImageOfOddByteCountFillsHalfAWord) {
    paint(0, 0, {"3"});
    ImageStore store(4, 0x1111);
    kit.getImage(0, 0, 0, 0, store);
    EXPECT_EQ(store[0], 2);
    EXPECT_EQ(store[1], 1);
    // The one pixel of colour 3 sits in the top two bits of the low byte. The high byte is masked
    // off because the image has no second byte.
    EXPECT_EQ(store[2] & 0xFF, 0xC0);
    EXPECT_EQ(store[3], 0x1111); // past the image: untouched
}

TEST_F(DrawTest, PutImageModesAgainstEveryColourPair) {
    // Image colours 0..3 in a row, put on rows of background 0..3.
    for (int background = 0; background < 4; ++background) {
        // The source is painted in row 10, clear of row 0, where the results are put.
        paint(0, 10, {"0123"});
        ImageStore store(4);
        kit.getImage(0, 10, 3, 10, store);
        for (PutMode mode : {PutMode::Pset, PutMode::Preset, PutMode::Xor}) {
            // The background is laid again for each mode, because the put before it has changed
            // the row and Xor depends on what is there.
            kit.fillBox(0, 0, 3, 0, background);
            kit.putImage(0, 0, store, mode);
            for (int c = 0; c < 4; ++c) {
                // Preset inverts both bits of the image colour, so 1 becomes 2 and 0 becomes 3,
                // whatever lies below. Xor mixes with the background: 2 under 3 gives 1.
                const int expected = mode == PutMode::Pset     ? c
                                     : mode == PutMode::Preset ? 3 - c
                                                               : (background ^ c);
                EXPECT_EQ(at(c, 0), expected)
                    << "mode " << static_cast<int>(mode) << " on " << background << " colour " << c;
            }
        }
    }
}

TEST_F(DrawTest, XorTwiceRestoresAndPresetTwiceOfTheSameBandRestores) {
    installBuffer(1, scatterPicture(320, 200));
    ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
    const auto before = kit.state().screen;
    ImageStore sprite(2 + 3 * 24 / 2);
    paint(200, 180, {"123321", "3.3.3.", "222111"});
    kit.getImage(200, 180, 205, 182, sprite);
    // Painting the sprite has altered the picture, so it is drawn afresh to match the saved screen
    // again.
    ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
    kit.putImage(50, 60, sprite, PutMode::Xor);
    // Makes sure the first put changed something; otherwise the comparison after the second would
    // prove nothing.
    EXPECT_NE(kit.state().screen, before);
    kit.putImage(50, 60, sprite, PutMode::Xor);
    EXPECT_EQ(kit.state().screen, before);

    // The menu highlight: a band got and put back inverted, twice.
    ImageStore band(3001);
    // The second round gets the band already inverted, and 3 - (3 - c) is c again. The band is 260
    // x 19 pixels, 65 bytes a row, so it needs 620 words and fits easily.
    for (int i = 0; i < 2; ++i) {
        kit.getImage(30, 34, 289, 52, band);
        kit.putImage(30, 34, band, PutMode::Preset);
    }
    EXPECT_EQ(kit.state().screen, before);
}

TEST_F(DrawTest, PutImageClipsAtEveryEdge) {
    paint(100, 100, {"1231", "3213", "2222"});
    ImageStore sprite(2 + 3);
    kit.getImage(100, 100, 103, 102, sprite);
    const Map rows{"1231", "3213", "2222"};
    for (auto [x, y] : {std::pair{-2, 5},
                        std::pair{318, 5},
                        std::pair{5, -2},
                        std::pair{5, 198},
                        std::pair{-3, -2},
                        std::pair{318, 198},
                        std::pair{-10, 50},
                        std::pair{400, 50}}) {
        clearTo(0);
        kit.putImage(x, y, sprite, PutMode::Pset);
        // The sprite has no pixel of colour 0, so the number of coloured pixels must equal the
        // number of its pixels on the screen. That exposes parts that wrap to the opposite edge.
        // At (-3, -2) just one pixel remains, at (318, 198) four, and at x = -10 or 400 none.
        std::size_t onScreen = 0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (x + c >= 0 && x + c < 320 && y + r >= 0 && y + r < 200) {
                    ++onScreen;
                    EXPECT_EQ(at(x + c, y + r), rows[r][c] - '0') << x << "," << y;
                }
            }
        }
        EXPECT_EQ(64000u - pixelsOf(0).size(), onScreen) << x << "," << y;
    }
}

TEST_F(DrawTest, GetImageReadsColourZeroOffTheScreen) {
    // Colour 3 everywhere makes a pixel read from outside, which must give 0, stand out from one
    // read on the screen.
    clearTo(3);
    ImageStore store(2 + 2);
    kit.getImage(-2, -1, 1, 0, store); // 4 x 2, only (0..1, 0) on screen
    EXPECT_EQ(store[0], 8);
    EXPECT_EQ(store[1], 2);
    EXPECT_EQ(store[2] & 0xFF, 0x00);        // row 0 lies above the screen
    EXPECT_EQ((store[2] >> 8) & 0xFF, 0x0F); // row 1: 0 0 3 3
}

TEST_F(DrawTest, TooSmallStoreIsNotOverrun) {
    installBuffer(1, scatterPicture(320, 200));
    ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
    ImageStore memory(10, 0x7777);
    // The full image would need 52 words: 5 bytes a row for 20 rows, and the two size words. The
    // size words still give the whole 40 bits and 20 rows, although the store is cut after four
    // words.
    kit.getImage(0, 0, 19, 19, std::span(memory).first(4));
    EXPECT_EQ(memory[0], 40);
    EXPECT_EQ(memory[1], 20);
    for (std::size_t i = 4; i < memory.size(); ++i) {
        EXPECT_EQ(memory[i], 0x7777) << i;
    }
    ImageStore one(3, 0x7777);
    kit.getImage(0, 0, 19, 19, std::span(one).first(1));
    // A store too short for both size words is left untouched, even its first word.
    EXPECT_EQ(one, ImageStore(3, 0x7777));

    // Putting a store cut short draws only what it holds: the first 16
    // pixels of row 0. The words after the cut would draw colour 1.
    clearTo(0);
    ImageStore cut{
        40, 20, static_cast<ImageWord>(0xFFFF), static_cast<ImageWord>(0xFFFF), 0x5555, 0x5555};
    // The two data words hold 4 bytes, or 16 pixels, while a row needs 5 bytes. The put must
    // therefore check the length of the store and not rely on the size words.
    kit.putImage(0, 0, std::span<const ImageWord>(cut).first(4), PutMode::Pset);
    EXPECT_EQ(pixelsOf(3).size(), 16u);
    EXPECT_EQ(pixelsOf(1).size(), 0u);
    kit.putImage(0, 0, std::span<const ImageWord>(cut).first(1), PutMode::Pset);
    kit.putImage(0, 0, std::span<const ImageWord>(), PutMode::Pset);
}

TEST_F(DrawTest, CaptureStoreHoldsItsRectangleExactly) {
    // 262 x 115 pixels: 66 bytes a row, 7,590 bytes and the two size words.
    installBuffer(1, scatterPicture(320, 200));
    ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
    const auto before = kit.state().screen;
    // One word more than the image needs, as a guard: 7,590 bytes are 3,795 words, and the size
    // words make 3,797.
    ImageStore memory(3797 + 1, 0x7777);
    const std::span<ImageWord> store = std::span(memory).first(3797);
    kit.getImage(28, 35, 289, 149, store);
    EXPECT_EQ(memory[3797], 0x7777);
    kit.fillBox(28, 35, 289, 149, 0);
    // A row is 65 bytes and two pixels of the 66th, so the put must stop at the width in the first
    // word. Drawing the padding too would wipe the pixels at x = 290 and 291.
    kit.putImage(28, 35, store, PutMode::Pset);
    EXPECT_EQ(kit.state().screen, before);
}

TEST_F(DrawTest, ImagesLeaveThePenAlone) {
    kit.plot(9, 8, 1);
    ImageStore store(20);
    kit.getImage(0, 0, 5, 5, store);
    kit.putImage(50, 50, store, PutMode::Xor);
    EXPECT_EQ(std::pair(kit.state().lastX, kit.state().lastY), std::pair(9, 8));
}

} // namespace
} // namespace zarnix::testing
