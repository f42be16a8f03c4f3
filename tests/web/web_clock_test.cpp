// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_clock.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

// Checks which clock rate a text asks for, and that a clock turns browser milliseconds into kit
// microseconds at that rate and back.
TEST(WebClock, TheAddressAsksForAWholeRateFromOneToEight) {
    // Only a single digit from 1 to 8 counts. Other texts fall back to 1, not to the nearest rate:
    // 9 gives 1, not 8.
    const struct {
        const char* asked;
        int rate;
    } cases[] = {
        {"", 1},
        {"1", 1},
        {"4", 4},
        {"8", 8},
        {"0", 1},
        {"9", 1},
        {"16", 1},
        {"-2", 1},
        {"2.5", 1},
        {"3x", 1},
        {" 3", 1},
        {"fast", 1},
        {"+2", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clockRateAsked(c.asked), c.rate) << '"' << c.asked << '"';
    }
}

TEST(WebClock, RunsTheKitsTimeAtItsRateBothWays) {
    const WebClock own(1);
    EXPECT_EQ(own.kitMicros(1500.25), 1'500'250);
    EXPECT_DOUBLE_EQ(own.realMillis(1'500'250), 1500.25);
    const WebClock fast(4);
    EXPECT_EQ(fast.kitMicros(1000), 4'000'000);
    EXPECT_DOUBLE_EQ(fast.realMillis(4'000'000), 1000);
    // A wait on the kit's clock takes a quarter of the browser's time.
    EXPECT_DOUBLE_EQ(fast.realMillis(fast.kitMicros(250)), 250);
    // A quarter of 14,286 microseconds is 3,571.5, so the way back must keep fractions.
    EXPECT_DOUBLE_EQ(fast.realMillis(14'286), 3.5715);
}

} // namespace
} // namespace zarnix
