// SPDX-License-Identifier: GPL-3.0-or-later
// The frames a window or the page shows: at most one a display refresh,
// only when the screen changed or the text cursor blinks, each with the
// part that changed since the frame before.
#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

#include <climits>

namespace zarnix {
namespace {

constexpr std::int64_t frame = 16'667;
constexpr std::int64_t blink = 266'667;

struct FramePacingTest : ::testing::Test {
    KitState state;
    FramePacing pacing;

    FramePacingTest() { state.mode = ScreenMode::Graphics; }
    bool stage() { return pacing.stage(screenViewOf(state)); }
    static void expectRect(const PixelRect& r, int x, int y, int width, int height) {
        EXPECT_EQ(r.x, x);
        EXPECT_EQ(r.y, y);
        EXPECT_EQ(r.width, width);
        EXPECT_EQ(r.height, height);
    }
};

TEST_F(FramePacingTest, TheFirstFrameIsDueAtOnceWithTheWholeScreen) {
    EXPECT_TRUE(pacing.frameDue(0));
    stage();
    const StagedFrame first = pacing.takeFrame(0);
    EXPECT_EQ(first.width, screenWidth);
    expectRect(first.changed, 0, 0, screenWidth, screenHeight);
    // Nothing new: no frame at all, however long.
    EXPECT_FALSE(pacing.frameDue(10'000'000));
    EXPECT_EQ(pacing.nextFrameMicros(), INT64_MAX);
}

// A screen the display holds already needs no frame: the backends then say
// at once that it is shown.
TEST_F(FramePacingTest, AScreenIsShownAlreadyOnlyWhenUnchangedAndNothingWaits) {
    EXPECT_FALSE(stage()); // the first screen still waits for its frame
    EXPECT_FALSE(stage()); // unchanged, but its frame has not come
    pacing.takeFrame(0);
    EXPECT_TRUE(stage());
    state.screen[10 * screenWidth + 5] = 3;
    EXPECT_FALSE(stage());
    pacing.takeFrame(frame);
    EXPECT_TRUE(stage());
    pacing.showAgain(); // the shown image was lost
    EXPECT_FALSE(stage());
}

TEST_F(FramePacingTest, ChangesWaitForTheRefreshAndComeUnited) {
    stage();
    pacing.takeFrame(0);
    state.screen[10 * screenWidth + 5] = 3;
    stage();
    state.screen[40 * screenWidth + 50] = 2;
    stage();
    stage(); // the same screen again stages nothing more
    EXPECT_EQ(pacing.nextFrameMicros(), frame);
    EXPECT_FALSE(pacing.frameDue(frame - 1));
    ASSERT_TRUE(pacing.frameDue(frame));
    const StagedFrame next = pacing.takeFrame(frame);
    expectRect(next.changed, 5, 10, 46, 31);
    EXPECT_EQ(next.image[10 * screenWidth + 5], pcColourRgb(state.palette[3]));
    EXPECT_FALSE(pacing.frameDue(3 * frame));
}

TEST_F(FramePacingTest, TheDisplaysRefreshSetsThePace) {
    pacing.setFrameMicros(8'333);
    stage();
    pacing.takeFrame(0);
    state.screen[0] = 1;
    stage();
    EXPECT_EQ(pacing.nextFrameMicros(), 8'333);
    EXPECT_TRUE(pacing.frameDue(8'333));
}

TEST_F(FramePacingTest, AModeSwitchShowsTheNewModesWholeImage) {
    stage();
    pacing.takeFrame(0);
    state.mode = ScreenMode::Text;
    stage();
    const StagedFrame text = pacing.takeFrame(frame);
    EXPECT_EQ(text.width, textScreenWidth);
    expectRect(text.changed, 0, 0, textScreenWidth, screenHeight);
}

TEST_F(FramePacingTest, TheTextCursorBlinksAsAnUnderlineOfItsCell) {
    state.mode = ScreenMode::Text;
    state.textCursorRow = 3;
    state.textCursorColumn = 5;
    state.textScreen[2 * textColumns + 4].foreground = 14;
    stage();
    const std::size_t underline = (3 * 8 - 1) * textScreenWidth + 4 * 8;
    const StagedFrame on = pacing.takeFrame(blink / 2);
    expectRect(on.changed, 0, 0, textScreenWidth, screenHeight);
    EXPECT_EQ(on.image[underline], pcColourRgb(14));
    EXPECT_EQ(on.image[underline + 7], pcColourRgb(14));
    EXPECT_EQ(on.image[underline + 8], 0u);
    EXPECT_FALSE(pacing.frameDue(blink - 1));
    EXPECT_EQ(pacing.nextFrameMicros(), blink);
    ASSERT_TRUE(pacing.frameDue(blink));
    const StagedFrame off = pacing.takeFrame(blink);
    expectRect(off.changed, 4 * 8, 3 * 8 - 1, 8, 1);
    EXPECT_EQ(off.image[underline], 0u);
    EXPECT_EQ(pacing.nextFrameMicros(), 2 * blink);
    // A new text screen comes without the cursor until its phase is on.
    state.textScreen[0].character = 'A';
    stage();
    EXPECT_EQ(pacing.takeFrame(blink + frame).image[underline], 0u);
    EXPECT_EQ(pacing.takeFrame(2 * blink).image[underline], pcColourRgb(14));
}

TEST_F(FramePacingTest, AnImageOfTheSizeOfItsModeOnly) {
    stage();
    EXPECT_EQ(pacing.takeFrame(0).image.size(), std::size_t{screenWidth} * screenHeight);
    state.mode = ScreenMode::Text;
    stage();
    EXPECT_EQ(pacing.takeFrame(frame).image.size(), std::size_t{textScreenWidth} * screenHeight);
}

TEST_F(FramePacingTest, ALostImageIsShownAgain) {
    stage();
    pacing.takeFrame(0);
    pacing.showAgain();
    EXPECT_TRUE(pacing.frameDue(frame));
}

} // namespace
} // namespace zarnix
