// The window shows a screen again only when it changed: a pixel, the
// palette, a text cell, the cursor or the mode.
#include "platform/sdl/screen_memory.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

struct ScreenMemoryTest : ::testing::Test {
    KitState state;
    ScreenMemory memory;

    bool changed() { return memory.changedTo(screenViewOf(state)); }
};

TEST_F(ScreenMemoryTest, TheFirstScreenIsNewAndTheSameAgainIsNot) {
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    EXPECT_FALSE(changed());
}

TEST_F(ScreenMemoryTest, APixelThePaletteOrTheModeMakesItNew) {
    state.mode = ScreenMode::Graphics;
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

} // namespace
} // namespace zarnix
