// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

// clang-format off
struct SizeCase { int usableWidth, usableHeight, width, height; };
constexpr SizeCase sizeCases[] = {
    {1280, 1024,  960, 720},  // the usual test screen: three times, as always
    {1024,  768,  960, 720},  // room for a title bar below 720 rows
    {1024,  600,  640, 480},  // a netbook
    {1366,  728,  640, 480},  // a laptop's panel takes the rows 960 x 720 would need
    {1920, 1040, 1280, 960},  // a desktop with a panel
    {3840, 2120, 2560, 1920},
    { 800,  600,  640, 480},
    { 640,  480,  320, 240},  // the frame does not fit beside 640 x 480
    { 300,  200,  320, 240},  // never smaller than the screen itself
    {   0,    0,  960, 720},  // a display that cannot tell
};
// clang-format on

TEST(FirstWindowSize, IsTheLargestWholeMultipleThatFitsWithItsFrame) {
    for (const SizeCase& c : sizeCases) {
        const WindowSize size = firstWindowSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << " x " << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << " x " << c.usableHeight;
        EXPECT_EQ(size.width * 3, size.height * 4);
    }
}

// The framed window sits in the middle of the usable area, which a panel
// may have moved off the display's corner.
TEST(FirstWindowPlace, CentresTheWindowWithItsFrame) {
    const WindowPlace netbook = firstWindowPlace(0, 0, 1024, 600);
    EXPECT_EQ(netbook.x, (1024 - 640 - frameWidthAllowance) / 2);
    EXPECT_EQ(netbook.y, (600 - 480 - frameHeightAllowance) / 2);
    const WindowPlace belowAPanel = firstWindowPlace(0, 32, 1024, 736);
    EXPECT_EQ(belowAPanel.size.height, 480);
    EXPECT_EQ(belowAPanel.y, 32 + (736 - 480 - frameHeightAllowance) / 2);
    const WindowPlace tiny = firstWindowPlace(10, 20, 300, 200);
    EXPECT_EQ(tiny.x, 10);
    EXPECT_EQ(tiny.y, 20);
}

} // namespace
} // namespace zarnix
