// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows a screen again only when it changed: a pixel, the
// palette, a text cell, the cursor or the mode; and a graphics screen only
// where its pixels changed.
#include "platform/screen_memory.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

// Every test gets a fresh state and a memory that has seen no screen yet, so the first comparison
// in each reports a new one.
struct ScreenMemoryTest : ::testing::Test {
    KitState state;
    ScreenMemory memory;

    // Asking also remembers: the same state asked about again gives an empty rectangle. So each
    // call, here or through changedRect(), uses up the change it reports.
    bool changed() { return !memory.changedTo(screenViewOf(state)).empty(); }
    PixelRect changedRect() { return memory.changedTo(screenViewOf(state)); }
    void expectRect(const PixelRect& rect, int x, int y, int width, int height) {
        EXPECT_EQ(rect.x, x);
        EXPECT_EQ(rect.y, y);
        EXPECT_EQ(rect.width, width);
        EXPECT_EQ(rect.height, height);
    }
};

TEST_F(ScreenMemoryTest, TheFirstScreenIsNewAndTheSameAgainIsNot) {
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    EXPECT_FALSE(changed());
}

TEST_F(ScreenMemoryTest, APixelThePaletteOrTheModeMakesItNew) {
    state.mode = ScreenMode::Graphics;
    // Uses up the first screen, which is new whatever it holds; otherwise the pixel check below
    // would pass without its pixel.
    changed();
    state.screen[screenWidth * screenHeight - 1] = 3;
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    state.palette[2] = 4;
    EXPECT_TRUE(changed());
    state.mode = ScreenMode::Text;
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
}

TEST_F(ScreenMemoryTest, ATextCellOrTheCursorMakesItNew) {
    changed();
    // One field changes between checks, so a field left out of the comparison fails at its own
    // line.
    state.textScreen[79].character = 'A';
    EXPECT_TRUE(changed());
    state.textScreen[79].foreground = 14;
    EXPECT_TRUE(changed());
    state.textScreen[79].background = 1;
    EXPECT_TRUE(changed());
    state.textCursorColumn = 2;
    EXPECT_TRUE(changed());
    state.textCursorRow = 3;
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
}

TEST_F(ScreenMemoryTest, AGraphicsScreenChangesOnlyAroundItsChangedPixels) {
    state.mode = ScreenMode::Graphics;
    expectRect(changedRect(), 0, 0, screenWidth, screenHeight);
    state.screen[10 * screenWidth + 300] = 1;
    state.screen[40 * screenWidth + 7] = 2;
    // One rectangle spans both pixels, edges included: columns 7 to 300 are 294 wide, rows 10 to
    // 40 are 31 high.
    expectRect(changedRect(), 7, 10, 294, 31);
    state.screen[199 * screenWidth + 319] = 3;
    expectRect(changedRect(), 319, 199, 1, 1);
    // Alone this pixel would give a 1 by 1 rectangle; the palette change with it makes the whole
    // screen new.
    state.screen[0] = 1;
    state.palette[1] = 9;
    expectRect(changedRect(), 0, 0, screenWidth, screenHeight);
}

TEST_F(ScreenMemoryTest, TextCellsDoNotCountOnTheGraphicsScreen) {
    state.mode = ScreenMode::Graphics;
    changed();
    state.textScreen[0].character = 'A';
    state.textCursorColumn = 9;
    EXPECT_FALSE(changed());
    state.mode = ScreenMode::Text;
    // The mode switch renews the whole screen, now measured in the text screen's width.
    expectRect(changedRect(), 0, 0, textScreenWidth, screenHeight);
}

} // namespace
} // namespace zarnix
