// SPDX-License-Identifier: GPL-3.0-or-later
// Virtual-time pacing of the kit: delays, the 1/70 s frame between polls,
// and the local clock and date.
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace zarnix {
namespace {

using sim::SimOptions;

// Runs `body` on the headless platform and returns its exit status.
int runKit(const std::function<void(Kit&)>& body, SimOptions options = {}) {
    return sim::runHeadless(options, [&body](Kit& kit) {
        // The body gives no status of its own, so a run that gets to its end reports 0; the checks
        // speak through the EXPECT macros inside it.
        body(kit);
        return 0;
    });
}

// Delays count in hundredths of a second while the clock counts microseconds, so delay(7) moves it
// by 7 * 10'000 = 70'000.
TEST(KitTime, DelayAdvancesTheClockExactly) {
    runKit([](Kit& kit) {
        EXPECT_EQ(kit.nowMicros(), 0);
        kit.delay(7);
        EXPECT_EQ(kit.nowMicros(), 70'000);
        kit.delay(1);
        kit.delay(200);
        // The sum of all three delays: 70'000 + 10'000 + 2'000'000.
        EXPECT_EQ(kit.nowMicros(), 2'080'000);
        // Zero and negative lengths return without moving the clock, so it can't run backwards.
        kit.delay(0);
        kit.delay(-5);
        EXPECT_EQ(kit.nowMicros(), 2'080'000);
    });
}

TEST(KitTime, PollAfterPollWaitsOneFrameOfOneSeventiethSecond) {
    runKit([](Kit& kit) {
        kit.readKey(); // nothing polled before: no wait
        EXPECT_EQ(kit.nowMicros(), 0);
        kit.readKey();
        // One frame is 14'285.71 microseconds, and the clock reads whole ones, so either neighbour
        // is accepted.
        EXPECT_GE(kit.nowMicros(), 14'285);
        EXPECT_LE(kit.nowMicros(), 14'286);
        // These 69 polls and the one that waited above make 70 frames. Whole-microsecond frames
        // would end at 999'950 or 1'000'020, so only carried fractions reach the exact second.
        for (int pass = 1; pass < 70; ++pass) {
            kit.readKey();
        }
        EXPECT_EQ(kit.nowMicros(), 1'000'000); // the frames carry their fractions
    });
}

TEST(KitTime, AnyWaitBetweenPollsReplacesTheFrame) {
    runKit([](Kit& kit) {
        kit.readKey();
        kit.delay(1);
        // The delay since the last poll stands in for the frame: the clock stays at 10'000 instead
        // of going on to about 24'285.
        kit.readKey();
        EXPECT_EQ(kit.nowMicros(), 10'000);

        // A foreground tune is a wait as well.
        kit.playMusic("MFT120L4C");
        const std::int64_t afterMusic = kit.nowMicros();
        // A quarter at tempo 120 lasts 500'000 microseconds, of which 437'500 sound. The two
        // bounds accept a return at the end of the sound as well as after the rest that follows
        // it.
        EXPECT_GE(afterMusic, 10'000 + 437'500); // the sounding 7/8 of a quarter at 120
        EXPECT_LE(afterMusic, 10'000 + 500'000);
        kit.readKey();
        EXPECT_EQ(kit.nowMicros(), afterMusic);
    });
}

TEST(KitTime, BackgroundMusicIsNoWait) {
    runKit([](Kit& kit) {
        kit.readKey();
        kit.playMusic("MBT120L4C");
        kit.readKey();
        // Starting the tune takes no time and doesn't count as a wait, so the second poll still
        // has to wait its own frame.
        EXPECT_GE(kit.nowMicros(), 14'285);
        EXPECT_LT(kit.nowMicros(), 500'000);
    });
}

TEST(KitTime, ClockAndDateFollowTheLocalStartAndTheVirtualClock) {
    SimOptions options;
    // The parsed result is dereferenced unchecked, so the text must be a valid clock.
    options.startSeconds = *sim::parseClock("1999-12-31T23:59:59");
    runKit(
        [](Kit& kit) {
            // 23 * 3600 + 59 * 60 + 59, the last whole second of the day.
            EXPECT_DOUBLE_EQ(kit.timeOfDay(), 86'399.0);
            EXPECT_EQ(kit.date().year, 1999);
            // One and a half seconds cross midnight by half a second. The time of day starts again
            // from zero and keeps the fraction, the date rolls over day, month and year together,
            // and clock() shows whole seconds only.
            kit.delay(150);
            EXPECT_DOUBLE_EQ(kit.timeOfDay(), 0.5);
            const CalendarDate date = kit.date();
            EXPECT_EQ(date.year, 2000);
            EXPECT_EQ(date.month, 1);
            EXPECT_EQ(date.day, 1);
            const ClockTime time = kit.clock();
            EXPECT_EQ(time.hour, 0);
            EXPECT_EQ(time.minute, 0);
            EXPECT_EQ(time.second, 0);
        },
        options);
}

// One reading gives the date, the time and the offset the --clock named.
TEST(KitTime, LocalDateTimeCarriesTheUtcOffset) {
    // Each row has the same local time, and the checks below expect the same date and time for
    // each: the offset is reported beside them and doesn't shift them. West of UTC is negative, as
    // in -(9 * 3600 + 30 * 60) = -34'200, and a clock without a zone counts as offset 0.
    const std::pair<const char*, int> cases[] = {
        {"2026-12-21T23:59:59+01:00", 3600},
        {"2026-12-21T23:59:59-09:30", -34'200},
        {"2026-12-21T23:59:59Z", 0},
        {"2026-12-21T23:59:59", 0},
    };
    for (const auto& [clock, offset] : cases) {
        const SimOptions options = sim::parseSimArguments({"--clock", clock});
        // The init captures copy the values because a C++17 lambda can't capture structured
        // bindings by name.
        runKit(
            [offset = offset, clock = clock](Kit& kit) {
                kit.delay(150);
                const LocalDateTime now = kit.localDateTime();
                EXPECT_EQ(now.utcOffsetSeconds, offset) << clock;
                EXPECT_EQ(now.date.year, 2026) << clock;
                EXPECT_EQ(now.date.month, 12) << clock;
                EXPECT_EQ(now.date.day, 22) << clock;
                EXPECT_EQ(now.time.hour, 0) << clock;
                EXPECT_EQ(now.time.minute, 0) << clock;
                EXPECT_EQ(now.time.second, 0) << clock;
            },
            options);
    }
}

TEST(KitTime, UtcOffsetsOfTheClockOption) {
    // An empty optional means the text is refused. Accepted are a capital Z or a sign, two-digit
    // hours, a colon and minutes below 60; +14:00 still passes and +14:01 doesn't. For example,
    // +05:45 gives 5 * 3600 + 45 * 60 = 20'700.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"+00:00", 0},
        {"Z", 0},
        {"+14:00", 50'400},
        {"-12:00", -43'200},
        {"+05:45", 20'700},
        {"+14:01", {}},
        {"+1:00", {}},
        {"01:00", {}},
        {"+01-00", {}},
        {"+01:60", {}},
        {"z", {}},
        {"", {}},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(sim::parseUtcOffset(text), seconds) << text;
    }
}

TEST(KitTime, LeapDayAndDefaultStart) {
    // With no start given, the clock begins at 10:00 on a day in 2000.
    runKit([](Kit& kit) {
        const ClockTime time = kit.clock();
        EXPECT_EQ(time.hour, 10);
        EXPECT_EQ(time.minute, 0);
        EXPECT_EQ(kit.date().year, 2000);
    });
    SimOptions options;
    options.startSeconds = *sim::parseClock("2024-02-28T23:00:00");
    runKit(
        [](Kit& kit) {
            // 23:00 on 28 February plus an hour is midnight, which falls on the 29th because 2024
            // is a leap year; in a common year it would be 1 March.
            kit.delay(360'000); // one hour
            EXPECT_EQ(kit.date().month, 2);
            EXPECT_EQ(kit.date().day, 29);
        },
        options);
}

TEST(KitDisplay, QueryDisplayReportsTheAdapterFound) {
    const std::pair<const char*, int> adapters[] = {
        {"cga", 2},
        {"ega", 3},
        {"mcga", 4},
        {"vga", 5},
    };
    for (const auto& [adapter, code] : adapters) {
        const SimOptions options = sim::parseSimArguments({"--adapter", adapter});
        runKit(
            [code = code](Kit& kit) {
                DisplayRecord record;
                // Zero is none of the expected codes, so a match below can only come from the
                // query filling the record.
                record.adapter = 0;
                EXPECT_EQ(kit.queryDisplay(record), kitOk);
                EXPECT_EQ(record.adapter, code);
            },
            options);
    }
}

TEST(KitDisplay, ModeSwitchesClearBothScreens) {
    runKit([](Kit& kit) {
        EXPECT_EQ(kit.selectDisplayType(0), kitOk);
        EXPECT_EQ(kit.setGraphicsMode(1), kitOk);
        EXPECT_EQ(kit.state().mode, ScreenMode::Graphics);
        // Both screens get a mark, although only the graphics one is showing, to prove that the
        // switch clears the hidden one too: pixels to 0, text cells to a space.
        kit.state().screen[500] = 3;
        kit.state().textScreen[10].character = 'X';
        EXPECT_EQ(kit.setGraphicsMode(0), kitOk);
        EXPECT_EQ(kit.state().mode, ScreenMode::Text);
        EXPECT_EQ(kit.state().screen[500], 0);
        EXPECT_EQ(kit.state().textScreen[10].character, ' ');
        // A refused mode number leaves the current mode in place.
        EXPECT_EQ(kit.setGraphicsMode(2), kitErrorBadArgument);
        EXPECT_EQ(kit.state().mode, ScreenMode::Text);
    });
}

} // namespace
} // namespace zarnix
