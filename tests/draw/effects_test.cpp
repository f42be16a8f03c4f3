// SPDX-License-Identifier: GPL-3.0-or-later
// Transition effects: each ends with exactly the picture, runs in the
// direction asked for, and stays short at the settings the program uses.
#include "tests/draw/draw_fixture.h"

#include <functional>
#include <tuple>

namespace zarnix::testing {
namespace {

// Shows pictures through showWithEffect and judges each effect by three things: the final screen,
// the time spent on a virtual clock, and the first frame handed to the backend. A run needs its
// order kept: install the buffer, set kind, grain and delay, clear the screen, then show. Clearing
// matters because the pictures hold no colour 0, so that colour marks what is still hidden. Frames
// are recorded only while keepShown is set, which keeps the prepared screen out of the record.
constexpr int pictureBuffer = 4;

class EffectTest : public DrawTest {
  protected:
    // The screen before the effect: colour 0, which no test picture holds.
    void prepareScreen() { clearTo(0); }

    // A failed assertion in here leaves only this helper; the test itself carries on with the
    // settings it has.
    void setEffect(int kind, int grain, int delay) {
        ASSERT_EQ(kit.setEffectKind(kind), kitOk);
        ASSERT_EQ(kit.setEffectGrain(grain), kitOk);
        ASSERT_EQ(kit.setEffectDelay(delay), kitOk);
    }

    // Checks that the screen shows `picture` at (x, y), clipped, and the
    // background everywhere else.
    void expectPictureOnBlank(const Picture& picture, int x, int y, const std::string& what) {
        // Wrong pixels are counted and reported once, with the case named, instead of up to 64000
        // separate failures.
        int wrong = 0;
        for (int sy = 0; sy < screenHeight; ++sy) {
            for (int sx = 0; sx < screenWidth; ++sx) {
                // Screen position turned into picture position: with the picture at x = -30,
                // screen column 0 shows picture column 30.
                const int px = sx - x;
                const int py = sy - y;
                const bool inside = px >= 0 && px < picture.width && py >= 0 && py < picture.height;
                const int expected = inside ? picture.at(px, py) : 0;
                wrong += at(sx, sy) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }

    // The clock counts microseconds and moves only by the kit's waits, so the result is the
    // waiting asked for and does not depend on the machine's speed.
    double secondsOf(const std::function<void()>& run) {
        const std::int64_t start = machine.now;
        run();
        return static_cast<double>(machine.now - start) / 1e6;
    }
};

using EffectCase = std::tuple<int, int>; // kind, direction

class EveryEffect : public EffectTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EveryEffect, EndsWithExactlyThePictureClipped) {
    const auto [kind, direction] = GetParam();
    const Picture picture =
        scatterPicture(41, 26, static_cast<unsigned>(kind * 100 + direction + 7));
    installBuffer(pictureBuffer, picture);
    setEffect(kind, 3, 1);
    // One place wholly on the screen, four across its corners and one wholly outside. At (-30,
    // -10) an 11 x 16 part of the 41 x 26 picture is left.
    for (auto [x, y] : {std::pair{10, 20},
                        std::pair{-30, -10},
                        std::pair{300, 185},
                        std::pair{-20, 190},
                        std::pair{290, -5},
                        std::pair{400, 300}}) {
        prepareScreen();
        ASSERT_EQ(kit.showWithEffect(pictureBuffer, x, y, direction), kitOk);
        expectPictureOnBlank(picture,
                             x,
                             y,
                             "kind " + std::to_string(kind) + " direction " +
                                 std::to_string(direction) + " at " + std::to_string(x) + "," +
                                 std::to_string(y));
    }
}

// Ten kinds with fourteen directions, among them 0, 99 and -1, which must still end with the full
// picture. GoogleTest allows no minus sign in a test's name, so negative directions are spelled
// out.
INSTANTIATE_TEST_SUITE_P(
    KindsAndDirections, EveryEffect,
    ::testing::Combine(::testing::Range(0, 10),
                       ::testing::Values(0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 16, 99, -1)),
    [](const auto& info) {
        const int direction = std::get<1>(info.param);
        return "kind" + std::to_string(std::get<0>(info.param)) + "_direction" +
               (direction < 0 ? "minus" + std::to_string(-direction) : std::to_string(direction));
    });

TEST_F(EffectTest, TinyPicturesAndZeroDelayEndExactly) {
    for (int kind = 0; kind < 10; ++kind) {
        for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{9, 1}, std::pair{2, 2}}) {
            const Picture picture = scatterPicture(w, h);
            installBuffer(pictureBuffer, picture);
            // The grain of 64 is larger than any of these pictures, so the steps must cope with
            // blocks that reach past the picture's edges.
            setEffect(kind, 64, 0);
            prepareScreen();
            const double seconds =
                secondsOf([&] { ASSERT_EQ(kit.showWithEffect(pictureBuffer, 5, 5, 8), kitOk); });
            expectPictureOnBlank(picture, 5, 5, "kind " + std::to_string(kind));
            // An exact comparison is right here: with no delay the kit must not wait at all, so
            // the clock stands still.
            EXPECT_EQ(seconds, 0.0);
        }
    }
}

struct Setting {
    const char* name;
    int width, height, x, y;
    int kind, grain, delay;
    std::vector<int> directions;
};

TEST_F(EffectTest, ProgramSettingsTakeWellUnderTwoSeconds) {
    std::vector<Setting> settings{
        {"title", 320, 200, 0, 0, 9, 16, 1, {0}},
        {"climber play area", 272, 161, 24, 32, 7, 16, 1, {5, 6, 9, 10}},
        {"quit slide", 320, 99, 0, 42, 3, 4, 1, {4, 8, 12, 16}},
        {"car arrival", 132, 37, 168, 146, 4, 1, 10, {8}},
        {"message robot", 200, 59, 40, 30, 3, 8, 1, {1, 2, 4, 8}},
    };
    // Kind 9 chooses among the other kinds, so a single run of it times just one of them. Here
    // kinds 0 to 8 are each timed with the title's settings.
    for (int kind = 0; kind < 9; ++kind) {
        settings.push_back({"title", 320, 200, 0, 0, kind, 16, 1, {0}});
    }
    // The pause show: every kind with its directions.
    for (int kind = 0; kind < 10; ++kind) {
        // Kind 7 takes the four diagonals, kind 9 needs no direction, kinds 0, 3, 4 and 5 run up
        // and down, and the others get 1 and 2.
        std::vector<int> directions = kind == 7   ? std::vector{5, 6, 9, 10}
                                      : kind == 9 ? std::vector{0}
                                      : (kind == 0 || (kind >= 3 && kind <= 5)) ? std::vector{4, 8}
                                                                                : std::vector{1, 2};
        settings.push_back({"pause", 72, 39, 100, 80, kind, 2, 2, directions});
    }
    for (const Setting& s : settings) {
        const Picture picture = scatterPicture(s.width, s.height);
        installBuffer(pictureBuffer, picture);
        setEffect(s.kind, s.grain, s.delay);
        for (int direction : s.directions) {
            // Needed before each run: the picture left by the last direction would make an effect
            // that draws nothing look complete.
            prepareScreen();
            const double seconds = secondsOf(
                [&] { ASSERT_EQ(kit.showWithEffect(pictureBuffer, s.x, s.y, direction), kitOk); });
            const std::string what = std::string(s.name) + " kind " + std::to_string(s.kind) +
                                     " direction " + std::to_string(direction);
            EXPECT_LT(seconds, 1.5) << what;
            // The lower bound catches an effect that jumps straight to the end, which the check of
            // the final screen can't see.
            EXPECT_GT(seconds, 0.0) << what << ": shown in one step";
            expectPictureOnBlank(picture, s.x, s.y, what);
        }
    }
}

TEST_F(EffectTest, LongDelaysStillEndWithinAboutASecond) {
    const Picture picture = scatterPicture(320, 200);
    installBuffer(pictureBuffer, picture);
    for (int kind = 0; kind < 10; ++kind) {
        // The finest grain with a long delay. Showing 200 rows one by one within a second would
        // allow only 5 ms for each, so the total wait has to be limited whatever the settings ask
        // for.
        setEffect(kind, 1, 25);
        prepareScreen();
        const double seconds =
            secondsOf([&] { ASSERT_EQ(kit.showWithEffect(pictureBuffer, 0, 0, 8), kitOk); });
        EXPECT_LE(seconds, 1.0) << kind;
        EXPECT_GE(seconds, 0.25) << kind; // at least two steps of the delay
    }
}

// The first frame handed to the backend while an effect runs.
class EffectFrames : public EffectTest {
  protected:
    Picture picture = scatterPicture(60, 40);
    // The 60 x 40 picture ends at (159, 89), wholly on the screen, so the frame can be indexed
    // without clipping.
    const int x = 100, y = 50;

    std::array<std::uint8_t, screenWidth * screenHeight> firstFrame(int kind, int direction) {
        installBuffer(pictureBuffer, picture);
        setEffect(kind, 2, 1);
        prepareScreen();
        // Shown while recording is off, so the blank screen is not still waiting to be presented
        // when the effect begins and can't become the first recorded frame.
        KitInternals::presentIfDue(kit); // the prepared screen, not recorded
        // Some tests call this several times; frames of an earlier effect must not be taken for
        // this one's.
        machine.shown.clear();
        machine.keepShown = true;
        // A function that returns a value can't use the ASSERT macros, so a failure is noted here
        // and the run goes on.
        EXPECT_EQ(kit.showWithEffect(pictureBuffer, x, y, direction), kitOk);
        machine.keepShown = false;
        // One frame alone would be the finished picture. At least two are needed for the first to
        // show a stage on the way.
        EXPECT_GE(machine.shown.size(), 2u) << "kind " << kind << " direction " << direction;
        // With nothing recorded an all-zero frame is returned, as front() on an empty vector is
        // undefined.
        return machine.shown.empty() ? decltype(machine.shown)::value_type{}
                                     : machine.shown.front();
    }

    // Whether any pixel of the picture's block (x1, y1)-(x2, y2) shows in `frame`.
    bool anyShown(const std::array<std::uint8_t, screenWidth * screenHeight>& frame,
                  std::array<int, 4> block) const {
        // Both corners of the block belong to it. The picture has no colour 0 and the screen was
        // cleared to 0, so a hidden pixel can't match. Picture pixel (0, 0) is at index 50 x 320 +
        // 100 = 16100.
        for (int py = block[1]; py <= block[3]; ++py) {
            for (int px = block[0]; px <= block[2]; ++px) {
                if (frame[static_cast<std::size_t>((y + py) * screenWidth + x + px)] ==
                    picture.at(px, py)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(EffectFrames, RevealsStartWhereTheDirectionSays) {
    struct Case {
        int kind, direction;
        std::array<int, 4> early, late; // blocks of the 60 x 40 picture: shown first, still hidden
    };
    // Corners within the picture, both included. The middle ones straddle the centre line of an
    // even size: columns 29 and 30 of 60, rows 19 and 20 of 40.
    const std::array<int, 4> top{0, 0, 59, 0}, bottom{0, 39, 59, 39}, left{0, 0, 0, 39},
        right{59, 0, 59, 39}, middleColumns{29, 0, 30, 39}, middleRows{0, 19, 59, 20},
        centre{27, 17, 32, 22}, topLeft{0, 0, 0, 0}, topRight{59, 0, 59, 0},
        bottomLeft{0, 39, 0, 39}, bottomRight{59, 39, 59, 39};
    // The diagonals of kind 7 are sums of two directions: 9 = 8 + 1 runs down and to the right, so
    // it starts at the top left, and 6 = 4 + 2 starts at the bottom right.
    for (Case c : {
             Case{0, 8, top, bottom}, // top to bottom
             Case{0, 0, top, bottom}, // unknown: as 8
             Case{0, 4, bottom, top}, // bottom to top
             Case{0, 1, left, right}, // left to right
             Case{0, 2, right, left}, // right to left
             Case{7, 9, topLeft, bottomRight},
             Case{7, 10, topRight, bottomLeft},
             Case{7, 5, bottomLeft, topRight},
             Case{7, 6, bottomRight, topLeft},
             Case{7, 8, topLeft, bottomRight},
             Case{1, 1, middleColumns, left}, // split: the middle opens first
             Case{1, 2, middleColumns, right},
             Case{1, 8, middleRows, top},
             Case{2, 1, left, middleColumns}, // crush: the edges close in
             Case{2, 4, bottom, middleRows},
             Case{8, 1, top, centre}, // spiral in
             Case{8, 2, top, centre},
             Case{8, 8, middleRows, topLeft}, // spiral out
             Case{6, 1, centre, topLeft},     // explode: out of the centre
             Case{4, 8, top, bottom},         // sand trickles from the top
             Case{4, 1, left, right},
             Case{5, 8, top, bottom}, // drips run down
             Case{5, 4, bottom, top},
         }) {
        const auto frame = firstFrame(c.kind, c.direction);
        // One visible pixel is enough for the early block, while the late block must be hidden
        // entirely.
        EXPECT_TRUE(anyShown(frame, c.early)) << c.kind << "/" << c.direction;
        EXPECT_FALSE(anyShown(frame, c.late)) << c.kind << "/" << c.direction;
    }
}

TEST_F(EffectFrames, SlideMovesThePictureInFromItsSide) {
    // Direction 8: the picture comes down from above, so its lowest rows show
    // first at the top of its place.
    auto frame = firstFrame(3, 8);
    // Looks for the picture row that now fills the top row of the place; all 60 pixels must agree.
    // The search starts at 1, because row 0 there would mean the picture was revealed in place and
    // had not moved.
    int row = -1;
    for (int k = 1; k < picture.height && row < 0; ++k) {
        bool all = true;
        for (int px = 0; px < picture.width; ++px) {
            all = all &&
                  frame[static_cast<std::size_t>(y * screenWidth + x + px)] == picture.at(px, k);
        }
        row = all ? k : -1;
    }
    EXPECT_GT(row, 0) << "the top row of the place shows a lower row of the picture";
    // The lowest row of the place is still background, so the picture has not arrived yet.
    EXPECT_EQ(frame[static_cast<std::size_t>((y + 39) * screenWidth + x)], 0);

    // Direction 1: from the left; the rightmost columns show first at the left.
    frame = firstFrame(3, 1);
    EXPECT_EQ(frame[static_cast<std::size_t>((y + 20) * screenWidth + x + 59)], 0);
    EXPECT_NE(frame[static_cast<std::size_t>((y + 20) * screenWidth + x)], 0);

    // Direction 12: the halves meet in the middle; the middle shows last.
    frame = firstFrame(3, 12);
    // 12 is 8 + 4, both vertical directions at once: the top and bottom rows are covered while row
    // 20 is still blank.
    EXPECT_NE(frame[static_cast<std::size_t>(y * screenWidth + x + 5)], 0);
    EXPECT_NE(frame[static_cast<std::size_t>((y + 39) * screenWidth + x + 5)], 0);
    EXPECT_EQ(frame[static_cast<std::size_t>((y + 20) * screenWidth + x + 5)], 0);

    // 16 is no direction of the kit nor a sum of two: the quit question given
    // it comes down from the top, as with 8.
    EXPECT_EQ(firstFrame(3, 16), firstFrame(3, 8));
}

TEST_F(EffectTest, RandomChoosesAmongTheOtherEffects) {
    // Run at many clock readings, Random shows more than one way of revealing:
    // the first frames differ.
    const Picture picture = scatterPicture(60, 40);
    installBuffer(pictureBuffer, picture);
    setEffect(9, 2, 1);
    std::vector<std::array<std::uint8_t, screenWidth * screenHeight>> firsts;
    for (int run = 0; run < 12; ++run) {
        // The step grows with each run, 0 the first time and 1,358,027 microseconds the last, so
        // the runs start at unevenly spaced times.
        machine.now += 123'457 * run;
        prepareScreen();
        KitInternals::presentIfDue(kit); // the prepared screen, not recorded
        machine.shown.clear();
        machine.keepShown = true;
        ASSERT_EQ(kit.showWithEffect(pictureBuffer, 10, 10, 0), kitOk);
        machine.keepShown = false;
        // Must hold before front() is called on the next line.
        ASSERT_FALSE(machine.shown.empty());
        firsts.push_back(machine.shown.front());
        expectPictureOnBlank(picture, 10, 10, "run " + std::to_string(run));
    }
    // std::unique drops only neighbouring equals, so the frames are sorted first. More than 2 left
    // means at least three different first frames in 12 runs.
    std::sort(firsts.begin(), firsts.end());
    EXPECT_GT(std::unique(firsts.begin(), firsts.end()) - firsts.begin(), 2);
}

TEST_F(EffectTest, SettingsRefuseValuesOutsideTheirRange) {
    EXPECT_EQ(kit.setEffectKind(-1), kitErrorBadArgument);
    // Valid kinds are 0 to 9, grains 1 to 64 and delays 0 to 500. Each limit is tried from just
    // outside, and the accepted ends follow below.
    EXPECT_EQ(kit.setEffectKind(10), kitErrorBadArgument);
    EXPECT_EQ(kit.setEffectGrain(0), kitErrorBadArgument);
    EXPECT_EQ(kit.setEffectGrain(65), kitErrorBadArgument);
    EXPECT_EQ(kit.setEffectDelay(-1), kitErrorBadArgument);
    EXPECT_EQ(kit.setEffectDelay(501), kitErrorBadArgument);
    for (int ok : {0, 9}) {
        EXPECT_EQ(kit.setEffectKind(ok), kitOk);
    }
    EXPECT_EQ(kit.setEffectGrain(64), kitOk);
    EXPECT_EQ(kit.setEffectDelay(500), kitOk);
    EXPECT_EQ(std::tuple(kit.state().effectKind, kit.state().effectGrain, kit.state().effectDelay),
              std::tuple(9, 64, 500));
}

TEST_F(EffectTest, ShowingLogsThePictureAndRefusesAnUnknownBuffer) {
    installBuffer(pictureBuffer, scatterPicture(8, 8));
    setEffect(0, 8, 0);
    EXPECT_EQ(kit.showWithEffect(pictureBuffer, 3, 4, 8), kitOk);
    EXPECT_EQ(kit.showWithEffect(77, 3, 4, 8), kitErrorBadBuffer);
    EXPECT_EQ(kit.showWithEffect(-1, 3, 4, 8), kitErrorBadBuffer);
    // Only the successful call is logged, and just once, with the place it was given. The two
    // refused buffers add nothing.
    EXPECT_EQ(events.pictures, (std::vector<PictureEvent>{{pictureBuffer, 3, 4}}));
}

} // namespace
} // namespace zarnix::testing
