// SPDX-License-Identifier: GPL-3.0-or-later
// Picture buffers and their copies to and from the screen, PCX capture, and
// the colour palettes.
#include "tests/draw/draw_fixture.h"

#include "platform/pcx.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zarnix::testing {
namespace {

namespace fs = std::filesystem;

// Drives a kit through its numbered buffers, the copies between them and the 320 x 200 screen, PCX
// files and palette calls, then reads back pixels and events. Test pictures hold colours 1 to 3
// only. On a screen cleared to 0, 64000 minus the count of colour 0 is therefore the number of
// pixels drawn, which shows that nothing landed outside the expected area. The event recorder
// notes pictures shown and files written, so refused calls can be checked for leaving no trace.
TEST_F(DrawTest, CreateBufferMakesABlankPictureAndFreeBufferDropsIt) {
    ASSERT_EQ(kit.createBuffer(13, 320, 400), kitOk);
    ASSERT_NE(kit.buffer(13), nullptr);
    EXPECT_EQ(std::pair(kit.buffer(13)->width, kit.buffer(13)->height), std::pair(320, 400));
    EXPECT_EQ(kit.buffer(13)->pixels, std::vector<std::uint8_t>(320u * 400u, 0));
    // The number is in use already. The call succeeds and the old pixels go, leaving 5 x 6 = 30.
    ASSERT_EQ(kit.createBuffer(13, 5, 6), kitOk); // made again: replaced
    EXPECT_EQ(kit.buffer(13)->pixels.size(), 30u);
    EXPECT_EQ(kit.freeBuffer(13), kitOk);
    EXPECT_EQ(kit.buffer(13), nullptr);
    // A second free finds nothing under the number and answers as it does for numbers out of
    // range.
    EXPECT_EQ(kit.freeBuffer(13), kitErrorBadBuffer);
    EXPECT_EQ(kit.freeBuffer(-1), kitErrorBadBuffer);
    EXPECT_EQ(kit.freeBuffer(1000), kitErrorBadBuffer);
}

TEST_F(DrawTest, CreateBufferRefusesBadNumbersAndSizes) {
    EXPECT_EQ(kit.createBuffer(-1, 10, 10), kitErrorBadBuffer);
    EXPECT_EQ(kit.createBuffer(256, 10, 10), kitErrorBadBuffer);
    EXPECT_EQ(kit.createBuffer(1, 0, 10), kitErrorBadArgument);
    EXPECT_EQ(kit.createBuffer(1, 10, -1), kitErrorBadArgument);
    // The product is 10,000,000,000 pixels, more than a 32-bit int can hold, so the size has to be
    // refused before it is multiplied in that type or allocated.
    EXPECT_EQ(kit.createBuffer(1, 100000, 100000), kitErrorBadArgument);
    // None of the refused calls left a buffer behind under the number.
    EXPECT_EQ(kit.buffer(1), nullptr);
}

TEST_F(DrawTest, UnknownBuffersAreRefusedEverywhere) {
    EXPECT_EQ(kit.copyBufferToScreen(3, 0, 0, 0, 0, 9, 9), kitErrorBadBuffer);
    EXPECT_EQ(kit.copyScreenToBuffer(0, 0, 9, 9, 3, 0, 0), kitErrorBadBuffer);
    EXPECT_EQ(kit.putPicture(3, 0, 0), kitErrorBadBuffer);
    EXPECT_EQ(kit.putPicture(-7, 0, 0), kitErrorBadBuffer);
    // A refused picture is not logged.
    EXPECT_TRUE(events.pictures.empty());
}

TEST_F(DrawTest, CopyBufferToScreenCopiesTheRectangleFromTheSourcePoint) {
    const Picture picture = scatterPicture(10, 8);
    installBuffer(2, picture);
    // The same rectangle with its corners given in both orders. Either way the source point (2, 3)
    // belongs to the upper left corner (50, 60).
    for (auto [x1, y1, x2, y2] : {std::array{50, 60, 53, 62}, std::array{53, 62, 50, 60}}) {
        clearTo(0);
        events.pictures.clear();
        ASSERT_EQ(kit.copyBufferToScreen(2, 2, 3, x1, y1, x2, y2), kitOk);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(at(50 + x, 60 + y), picture.at(2 + x, 3 + y));
            }
        }
        // 4 columns by 3 rows were drawn, and nothing else.
        EXPECT_EQ(64000u - pixelsOf(0).size(), 12u);
        // The event holds the ordered upper left corner, even when the call named the lower right
        // one first.
        EXPECT_EQ(events.pictures, (std::vector<PictureEvent>{{2, 50, 60}}));
    }
}

TEST_F(DrawTest, CopyBufferToScreenClipsAtTheScreenAndTheBuffer) {
    const Picture picture = scatterPicture(10, 8);
    installBuffer(2, picture);
    // Over the top-left corner of the screen.
    ASSERT_EQ(kit.copyBufferToScreen(2, 0, 0, -2, -3, 3, 2), kitOk);
    // Source (0, 0) lies at (-2, -3), so screen (0, 0) shows source (2, 3). Clipping must skip
    // source pixels and not shift the picture. Columns 0 to 3 and rows 0 to 2 remain, 12 pixels.
    for (int y = 0; y <= 2; ++y) {
        for (int x = 0; x <= 3; ++x) {
            EXPECT_EQ(at(x, y), picture.at(x + 2, y + 3));
        }
    }
    EXPECT_EQ(64000u - pixelsOf(0).size(), 12u);
    // A source rectangle running past the buffer copies only what is there.
    clearTo(0);
    ASSERT_EQ(kit.copyBufferToScreen(2, 8, 6, 100, 100, 104, 104), kitOk);
    // The buffer is 10 x 8, so from (8, 6) only columns 8 and 9 and rows 6 and 7 exist: four
    // pixels. The rest of the 5 x 5 target keeps its background.
    EXPECT_EQ(64000u - pixelsOf(0).size(), 4u);
    EXPECT_EQ(at(101, 101), picture.at(9, 7));
    // A source point before the buffer's start, and below it a target wholly off the screen, are
    // clipped and still count as success.
    ASSERT_EQ(kit.copyBufferToScreen(2, -100, -100, 0, 0, 319, 199), kitOk);
    ASSERT_EQ(kit.copyBufferToScreen(2, 0, 0, 500, 500, 600, 600), kitOk);
    // A rectangle as large as the numbers go returns at once with the part
    // that overlaps: buffer (0, 0) lies at (-2e9, -2e9), far off the screen.
    clearTo(0);
    // Each side is 4,000,000,001 pixels long, which overflows a 32-bit int, so the clipping has to
    // work in a wider type or avoid the full width.
    ASSERT_EQ(kit.copyBufferToScreen(
                  2, 0, 0, -2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000),
              kitOk);
    ASSERT_EQ(kit.copyScreenToBuffer(
                  -2'000'000'000, -2'000'000'000, 2'000'000'000, 2'000'000'000, 2, 0, 0),
              kitOk);
    EXPECT_EQ(pixelsOf(0).size(), 64000u);
}

TEST_F(DrawTest, TitleScrollWindowSlidesThroughItsPicture) {
    const Picture picture = scatterPicture(280, 122);
    installBuffer(3, picture);
    // The window is 279 x 60. At the last offset its bottom row is 61 + 59 = 120, still inside the
    // picture's 122 rows.
    for (int r : {0, 30, 61}) {
        ASSERT_EQ(kit.copyBufferToScreen(3, 0, r, 20, 132, 298, 191), kitOk);
        EXPECT_EQ(at(20, 132), picture.at(0, r));
        EXPECT_EQ(at(298, 191), picture.at(278, r + 59));
    }
}

TEST_F(DrawTest, SaveAreaRoundTripRestoresTheScreen) {
    // Tall enough for two screens, one above the other. The save area is the lower one, starting
    // at row 200.
    ASSERT_EQ(kit.createBuffer(13, 320, 400), kitOk);
    installBuffer(1, scatterPicture(320, 200));
    ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
    // This is a copy of the screen's pixels, so the drawing that follows does not change it.
    const auto before = kit.state().screen;
    ASSERT_EQ(kit.copyScreenToBuffer(0, 0, 319, 199, 13, 0, 200), kitOk);
    EXPECT_EQ(kit.buffer(13)->at(0, 0), 0); // the upper half is left alone
    // Wipes the screen to one colour, so that only the copy back can make the comparison succeed.
    kit.fillBox(0, 0, 319, 199, 2);
    ASSERT_EQ(kit.copyBufferToScreen(13, 0, 200, 0, 0, 319, 199), kitOk);
    EXPECT_EQ(kit.state().screen, before);
}

TEST_F(DrawTest, CopyScreenToBufferClipsAtBothEnds) {
    installBuffer(1, scatterPicture(320, 200));
    ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
    ASSERT_EQ(kit.createBuffer(2, 6, 4), kitOk);
    // Only columns 316 to 319 and rows 197 to 199 exist on the screen. Placed at (1, 1), they fill
    // the buffer from (1, 1) to (4, 3).
    ASSERT_EQ(kit.copyScreenToBuffer(316, 197, 325, 205, 2, 1, 1), kitOk);
    // The reference is read again after the second copy, so copying must write into the existing
    // buffer and not replace it.
    const Picture& small = *kit.buffer(2);
    EXPECT_EQ(small.at(0, 0), 0);
    EXPECT_EQ(small.at(1, 1), at(316, 197));
    EXPECT_EQ(small.at(4, 3), at(319, 199));
    EXPECT_EQ(small.at(5, 3), 0); // off the screen
    ASSERT_EQ(kit.copyScreenToBuffer(0, 0, 319, 199, 2, -300, -190), kitOk);
    // With a target of (-300, -190), screen pixel (300, 190) is the one that falls on the buffer's
    // first pixel.
    EXPECT_EQ(small.at(0, 0), at(300, 190));
}

TEST_F(DrawTest, PutPictureDrawsTheWholeBufferClippedAtEveryEdge) {
    const Picture picture = scatterPicture(7, 5);
    installBuffer(6, picture);
    // The picture lies inside, over four corners, and wholly off to the left and right. At (316,
    // 197) 4 x 3 = 12 of its 35 pixels are visible; at (-10, 0) none are.
    for (auto [x, y] : {std::pair{0, 0},
                        std::pair{-3, -2},
                        std::pair{316, 197},
                        std::pair{-3, 197},
                        std::pair{316, -2},
                        std::pair{-10, 0},
                        std::pair{320, 0}}) {
        clearTo(0);
        events.pictures.clear();
        ASSERT_EQ(kit.putPicture(6, x, y), kitOk);
        std::size_t visible = 0;
        for (int py = 0; py < 5; ++py) {
            for (int px = 0; px < 7; ++px) {
                if (x + px >= 0 && x + px < 320 && y + py >= 0 && y + py < 200) {
                    ++visible;
                    EXPECT_EQ(at(x + px, y + py), picture.at(px, py));
                }
            }
        }
        EXPECT_EQ(64000u - pixelsOf(0).size(), visible) << x << "," << y;
        // The event keeps the position as it was asked for, unclipped, and is logged even when no
        // pixel is visible.
        EXPECT_EQ(events.pictures, (std::vector<PictureEvent>{{6, x, y}}));
    }
}

// PCX capture.

class PcxCapture : public DrawTest {
  protected:
    fs::path folder;

    void SetUp() override {
        // The base set-up connects the event recorder, which the tests here read for written
        // files.
        DrawTest::SetUp();
        // The test's name is part of the folder's, so tests of this fixture running side by side
        // don't delete each other's files.
        folder =
            fs::temp_directory_path() /
            ("zarnix-draw-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; a folder that does not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
        installBuffer(1, scatterPicture(320, 200));
        ASSERT_EQ(kit.putPicture(1, 0, 0), kitOk);
        kit.fillBox(0, 0, 40, 30, 0); // all four colours on the screen
    }
    void TearDown() override { fs::remove_all(folder); }

    // A file that can't be opened gives an empty vector, which the decoding or size checks of the
    // callers then report.
    static std::vector<std::uint8_t> bytesOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(PcxCapture, WholeScreenDecodesToTheSamePixels) {
    const fs::path file = folder / "TEMP.PCX";
    ASSERT_EQ(kit.savePcxFile(file.string(), 0, 0, 319, 199), kitOk);
    Picture decoded;
    ASSERT_EQ(decodePcx(bytesOf(file), decoded), kitOk);
    // The size must match before the pixels are compared: this form of std::equal reads as many
    // screen bytes as the decoded picture has pixels.
    ASSERT_EQ(std::pair(decoded.width, decoded.height), std::pair(320, 200));
    EXPECT_TRUE(
        std::equal(decoded.pixels.begin(), decoded.pixels.end(), kit.state().screen.begin()));
    EXPECT_EQ(events.files, (std::vector<std::string>{file.string()}));
}

TEST_F(PcxCapture, RectangleInEitherCornerOrderIsWrittenClipped) {
    const fs::path file = folder / "PART.PCX";
    // The corners come lower right first. Columns 300 to 349 are cut at 319 and rows 10 to 29 all
    // fit, which leaves 20 x 20.
    ASSERT_EQ(kit.savePcxFile(file.string(), 349, 29, 300, 10), kitOk);
    Picture decoded;
    ASSERT_EQ(decodePcx(bytesOf(file), decoded), kitOk);
    ASSERT_EQ(std::pair(decoded.width, decoded.height), std::pair(20, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(decoded.at(x, y), at(300 + x, 10 + y));
        }
    }
    // A rectangle with no part on the screen is an error here, unlike the buffer copies, which
    // accept it and draw nothing.
    EXPECT_EQ(kit.savePcxFile(file.string(), 400, 0, 500, 10), kitErrorBadArgument);
}

TEST_F(PcxCapture, SecondCaptureReplacesTheFirst) {
    const fs::path file = folder / "TEMP.PCX";
    ASSERT_EQ(kit.savePcxFile(file.string(), 0, 0, 319, 199), kitOk);
    kit.fillBox(0, 0, 319, 199, 2);
    ASSERT_EQ(kit.savePcxFile(file.string(), 0, 0, 319, 199), kitOk);
    Picture decoded;
    ASSERT_EQ(decodePcx(bytesOf(file), decoded), kitOk);
    // All 64000 pixels must be colour 2, so nothing of the scattered first capture survives in the
    // file's picture.
    EXPECT_EQ(decoded.pixels, std::vector<std::uint8_t>(64000, 2));
}

TEST_F(PcxCapture, UnwritableFileIsAWriteError) {
    // SetUp makes only the outer folder, so the file's parent does not exist and opening it must
    // fail.
    EXPECT_EQ(kit.savePcxFile((folder / "missing" / "TEMP.PCX").string(), 0, 0, 319, 199),
              kitErrorWrite);
    EXPECT_TRUE(events.files.empty());
}

TEST_F(PcxCapture, ImageMagickReadsTheSamePixelsInTheScreensColours) {
    // Asks the shell whether the tool exists. Without it the test is skipped and not failed.
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick convert is not installed";
    }
    ASSERT_EQ(kit.setCgaPalette(1, 3), kitOk); // blue, bright cyan, magenta, white
    const fs::path file = folder / "TEMP.PCX";
    const fs::path rgb = folder / "screen.rgb";
    ASSERT_EQ(kit.savePcxFile(file.string(), 0, 0, 319, 199), kitOk);
    // The rgb format is bare bytes, three for each pixel and no header, so the result can be
    // compared by position. The quotes protect paths with spaces from the shell.
    const std::string command =
        "convert '" + file.string() + "' +repage -depth 8 'rgb:" + rgb.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = bytesOf(rgb);
    ASSERT_EQ(bytes.size(), 320u * 200u * 3u);
    int wrong = 0;
    for (std::size_t i = 0; i < 64000; ++i) {
        // The screen holds attributes 0 to 3; the palette turns each into one of 16 colours, and
        // that into red, green and blue.
        const std::uint32_t want = pcColourRgb(kit.state().palette[kit.state().screen[i]]);
        const std::uint32_t got = (std::uint32_t{bytes[3 * i]} << 16) |
                                  (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
        // Differences are summed, so a wrong palette gives one failure and not thousands.
        wrong += want != got;
    }
    EXPECT_EQ(wrong, 0);
}

// Palettes.

TEST(PcColours, AreTheSixteenStandardValues) {
    // Adding 1, 2 and 4 to the number brings in blue, green and red at 0xAA, and 8 raises all
    // three by 0x55: 12 = 8 + 4 is 0xFF5555. Colour 6 breaks the pattern, with its green at 0x55
    // instead of 0xAA.
    const std::array<std::uint32_t, 16> expected{0x000000,
                                                 0x0000AA,
                                                 0x00AA00,
                                                 0x00AAAA,
                                                 0xAA0000,
                                                 0xAA00AA,
                                                 0xAA5500,
                                                 0xAAAAAA,
                                                 0x555555,
                                                 0x5555FF,
                                                 0x55FF55,
                                                 0x55FFFF,
                                                 0xFF5555,
                                                 0xFF55FF,
                                                 0xFFFF55,
                                                 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(pcColourRgb(i), expected[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(DrawTest, CgaPaletteSetsTheBackgroundAndTheThreeColours) {
    struct Case {
        int background, palette;
        std::array<std::uint8_t, 4> shown;
    };
    // Entry 0 is the background. Entry n of the others is 2n, plus 1 for palettes 2 and 3, plus 8
    // for palettes 1 and 3. Palette 3 thus shows entry 2 as 4 + 1 + 8 = 13.
    for (Case c : {Case{0, 0, {0, 2, 4, 6}},
                   Case{1, 1, {1, 10, 12, 14}},
                   Case{15, 2, {15, 3, 5, 7}},
                   Case{8, 3, {8, 11, 13, 15}}}) {
        ASSERT_EQ(kit.setCgaPalette(c.background, c.palette), kitOk);
        EXPECT_EQ(kit.state().palette, c.shown) << c.background << "/" << c.palette;
    }
}

TEST_F(DrawTest, PaletteCallsRefuseValuesOutOfRangeAndChangeNothing) {
    // Starts from a chosen palette, so that a refused call which still wrote something would show.
    ASSERT_EQ(kit.setCgaPalette(4, 1), kitOk);
    const auto before = kit.state().palette;
    EXPECT_EQ(kit.setCgaPalette(16, 0), kitErrorBadArgument);
    EXPECT_EQ(kit.setCgaPalette(-1, 0), kitErrorBadArgument);
    EXPECT_EQ(kit.setCgaPalette(0, 4), kitErrorBadArgument);
    // Cut down to a byte, 256 would be 0 and pass as valid, so the range check must come before
    // any narrowing.
    EXPECT_EQ(kit.setCgaPalette(0, 256), kitErrorBadArgument);
    EXPECT_EQ(kit.setPaletteEntry(4, 1), kitErrorBadArgument);
    EXPECT_EQ(kit.setPaletteEntry(0, 16), kitErrorBadArgument);
    EXPECT_EQ(kit.setPaletteEntry(-1, 1), kitErrorBadArgument);
    EXPECT_EQ(kit.state().palette, before);
}

TEST_F(DrawTest, PaletteEntryShowsAnAttributeAsAnyColour) {
    // Colours 12, 11, 10 and 9 go to attributes 0 to 3. No standard palette has this set, and
    // attribute 0 can be set like the others.
    for (int attribute = 0; attribute < 4; ++attribute) {
        ASSERT_EQ(kit.setPaletteEntry(attribute, 12 - attribute), kitOk);
    }
    EXPECT_EQ(kit.state().palette, (std::array<std::uint8_t, 4>{12, 11, 10, 9}));
}

} // namespace
} // namespace zarnix::testing
