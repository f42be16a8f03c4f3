// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as shown: drawing colours through the palette, text cells
// through the built-in character set, and the 4:3 scaling.
#include "platform/kit.h"
#include "platform/screen_image.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

// Each test fills a KitState by hand, turns it into a picture with screenViewOf and renderScreen,
// and compares single pixels with 0xRRGGBB values. The states cover four-colour graphics, text
// cells and the text cursor. The last test also passes the picture through scaleImage.
TEST(ScreenImage, GraphicsColoursGoThroughThePalette) {
    KitState state;
    state.mode = ScreenMode::Graphics;
    state.palette = {1, 4, 2, 14};
    for (int c = 0; c < 4; ++c) {
        state.screen[static_cast<size_t>(c)] = static_cast<std::uint8_t>(c);
    }
    const RgbImage image = renderScreen(screenViewOf(state));
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    EXPECT_EQ(image.at(0, 0), 0x0000AAu);
    EXPECT_EQ(image.at(1, 0), 0xAA0000u);
    EXPECT_EQ(image.at(2, 0), 0x00AA00u);
    EXPECT_EQ(image.at(3, 0), 0xFFFF55u);
}

TEST(ScreenImage, TextCellsUseTheRomFontAndTheirColours) {
    KitState state;
    state.mode = ScreenMode::Text;
    // The index counts from 0, row by row: with 640 / 8 = 80 columns this is cell 2 x 80 + 5 =
    // 165, whose top left pixel is (40, 16).
    TextCell& cell = state.textScreen[static_cast<size_t>(2) * textColumns + 5]; // row 3, column 6
    cell = TextCell{'A', 14, 1};
    const RgbImage image = renderScreen(screenViewOf(state));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 200);
    const auto font = romFont();
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Each character takes eight font bytes, one for each pixel row from the top; bit 0x80
            // is the leftmost pixel.
            const bool on = (font['A' * 8 + y] & (0x80 >> x)) != 0;
            const std::uint32_t rgb = image.at(5 * 8 + x, 2 * 8 + y);
            EXPECT_EQ(rgb, on ? 0xFFFF55u : 0x0000AAu) << x << "," << y;
            lit += on ? 1 : 0;
        }
    }
    // Without this an empty glyph would pass, as the loop would then expect background everywhere.
    EXPECT_GT(lit, 0);
    EXPECT_EQ(image.at(0, 0), 0x000000u); // blank cells: grey on black spaces
}

TEST(ScreenImage, CursorIsAnUnderlineInItsCell) {
    KitState state;
    state.mode = ScreenMode::Text;
    state.textCursorRow = 1;
    state.textCursorColumn = 2;
    const RgbImage image = renderScreen(screenViewOf(state), true);
    // Cursor row and column count from 1, so column 2 begins at x = 8. Only the cell's lowest
    // pixel row is checked as lit.
    EXPECT_EQ(image.at(8, 7), 0xAAAAAAu);
    EXPECT_EQ(image.at(8, 6), 0x000000u);
    EXPECT_EQ(image.at(0, 7), 0x000000u);
}

TEST(ScreenImage, ScalingToFourThreeRepeatsRowsAndColumns) {
    KitState state;
    state.mode = ScreenMode::Graphics;
    state.palette = {0, 15, 15, 15};
    // The bottom right pixel, so a scaler that stops short of the last source row or column fails.
    state.screen[static_cast<size_t>(199) * 320 + 319] = 1;
    const RgbImage scaled = scaleImage(renderScreen(screenViewOf(state)), 640, 480);
    EXPECT_EQ(scaled.at(639, 479), 0xFFFFFFu);
    EXPECT_EQ(scaled.at(638, 478), 0xFFFFFFu);
    EXPECT_EQ(scaled.at(637, 479), 0x000000u);
    // 480 / 200 = 2.4, so one source row must fill two or three scaled rows.
    int litRows = 0;
    for (int y = 0; y < 480; ++y) {
        litRows += scaled.at(639, y) == 0xFFFFFFu ? 1 : 0;
    }
    EXPECT_GE(litRows, 2);
    EXPECT_LE(litRows, 3);
}

} // namespace
} // namespace zarnix
