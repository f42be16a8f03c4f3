// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "extras/colours.h"
#include "games/common/screens.h"
#include "tests/support/helper_test.h"

namespace zarnix {
namespace {

using test_support::DrawnText;
using test_support::HelperTest;
using test_support::PlacedPicture;

// Thrown from a wait to end the screen under test once it has been seen.
struct ScreenSeen {};

class ShellScreens : public HelperTest {
  protected:
    ShellScreens() { program.config.soundOn = false; }

    void makeBuffer(int n, int width, int height, int colour = 0) {
        ASSERT_EQ(kit.createBuffer(n, width, height), kitOk);
        Picture* picture = kit.buffer(n);
        std::fill(
            picture->pixels.begin(), picture->pixels.end(), static_cast<std::uint8_t>(colour));
    }

    // Runs `screen` until `seen` says so at one of its waits, keeps the
    // screen as it was there and ends the screen.
    void runUntil(const std::function<void()>& screen,
                  const std::function<bool(std::int64_t)>& seen) {
        machine.onWait = [&](Kit& k, std::int64_t micros) {
            if (seen(micros)) {
                shot.assign(k.state().screen.begin(), k.state().screen.end());
                throw ScreenSeen{};
            }
        };
        EXPECT_THROW(screen(), ScreenSeen);
        machine.onWait = nullptr;
    }

    // Until the `count`-th wait of `hundredths`.
    void runUntilWait(const std::function<void()>& screen, int hundredths, int count) {
        int waits = 0;
        runUntil(screen, [&](std::int64_t micros) {
            return micros == hundredths * 10000 && ++waits == count;
        });
    }

    // Until the first wait after a text containing `needle` was drawn.
    void runUntilDrawn(const std::function<void()>& screen, const std::string& needle) {
        runUntil(screen, [&](std::int64_t) {
            return std::any_of(machine.texts.begin(), machine.texts.end(), [&](const DrawnText& d) {
                return d.text.find(needle) != std::string::npos;
            });
        });
    }

    int at(int x, int y) const { return shot[static_cast<size_t>(y * screenWidth + x)]; }

    std::vector<std::uint8_t> shot;
};

// The runner's lane around the quit question after one lap: along the top
// from x 10, down the right side, back along the bottom to x 5 and up the
// left side to y 58, where the runner itself stands in colour 1.
TEST_F(ShellScreens, QuitRunnerGoesOnceAroundTheQuestion) {
    makeBuffer(4, 320, 99);
    runUntilWait([&] { confirmQuit(program); }, 5, 152);
    auto inLane = [](int x, int y) {
        const bool top = x >= 10 && x <= 314 && y >= 55 && y <= 59;
        const bool right = x >= 310 && x <= 314 && y >= 55 && y <= 127;
        const bool bottom = x >= 5 && x <= 314 && y >= 123 && y <= 127;
        const bool left = x >= 5 && x <= 9 && y >= 58 && y <= 127;
        return top || right || bottom || left;
    };
    int wrong = 0;
    for (int y = 42; y <= 140; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const bool runner = x >= 5 && x <= 9 && y >= 58 && y <= 62;
            const int expected = runner ? 1 : inLane(x, y) ? 2 : 0;
            wrong += at(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The number: a one, 100 zeros in groups of three with commas between the
// groups, and a full stop after the last zero.
TEST_F(ShellScreens, DefinitionWritesOneAndAHundredZerosInGroupsOfThree) {
    runUntilDrawn([&] { showDefinition(program); }, "PRESS SPACEBAR TO CONTINUE");

    const std::array<std::pair<int, int>, 6> zeroCells{
        {{2, 20}, {3, 20}, {3, 20}, {3, 20}, {3, 20}, {3, 11}}};
    const std::array<std::set<int>, 6> commasAfter{{{2, 5, 8, 11, 14, 17, 20},
                                                    {5, 8, 11, 14, 17, 20},
                                                    {5, 8, 11, 14, 17, 20},
                                                    {5, 8, 11, 14, 17, 20},
                                                    {5, 8, 11, 14, 17, 20},
                                                    {5, 8}}};
    int zeros = 0;
    for (int r = 1; r <= 6; ++r) {
        const auto [first, last] = zeroCells[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= 21; ++c) { // from cell 22 on the probes meet the frame
            const bool zero = c >= first && c <= last;
            // the top of a zero's outer ring, and the tail of a comma
            EXPECT_EQ(at(13 * c + 17, 20 * r + 36), zero ? 3 : 0) << "line " << r << " cell " << c;
            const bool comma = commasAfter[static_cast<size_t>(r - 1)].count(c) == 1;
            EXPECT_EQ(at(13 * c + 24, 20 * r + 51), comma ? 3 : 0) << "line " << r << " cell " << c;
            zeros += zero ? 1 : 0;
        }
    }
    EXPECT_EQ(zeros, 100);
    EXPECT_EQ(at(34, 64), 3); // the one
    EXPECT_EQ(at(35, 64), 3);
    EXPECT_EQ(at(166, 173), 3); // the full stop after line 6, cell 11
    EXPECT_EQ(at(167, 172), 3);
}

// The ten passes of black dots leave nothing of the car that stands at
// x 100..231 after its drive; after the first pass most of it still shows.
TEST_F(ShellScreens, ClosingDissolveTurnsTheWholeCarToBlack) {
    makeBuffer(9, 132, 37, 2);
    makeBuffer(10, 132, 37, 2);
    auto carPixels = [&] {
        int count = 0;
        for (int y = 146; y <= 182; ++y) {
            for (int x = 101; x <= 231; ++x) {
                count += at(x, y) != 0 ? 1 : 0;
            }
        }
        return count;
    };
    runUntilWait([&] { showClosingCredits(program); }, 50, 1);
    EXPECT_GT(carPixels(), 131 * 37 * 8 / 10);
    runUntilWait([&] { showClosingCredits(program); }, 50, 10);
    EXPECT_EQ(carPixels(), 0);
}

struct WelcomeCase {
    Game game;
    std::vector<int> rows;
};

class WelcomeRows : public ShellScreens, public ::testing::WithParamInterface<WelcomeCase> {};

// Each game's lines on their rows, in colour 1 for the rules, 2 for the key
// reminders and 3 for the title and the prompt.
TEST_P(WelcomeRows, DrawsTheLinesOfTheGame) {
    program.game.currentGame = GetParam().game;
    runUntilDrawn([&] { showWelcome(program); }, "PRESS SPACEBAR TO CONTINUE");
    std::vector<int> rows;
    for (const DrawnText& d : machine.texts) {
        const int row = d.y / 8 + 1;
        rows.push_back(row);
        const int colour = row >= 3 && row <= 16 ? 1 : row >= 18 && row <= 22 ? 2 : 3;
        EXPECT_EQ(d.colour, colour) << d.text;
    }
    EXPECT_EQ(rows, GetParam().rows);
    EXPECT_EQ(machine.texts.front().text,
              "WELCOME TO " + std::string(gameName(GetParam().game)) + " !!!");
}

INSTANTIATE_TEST_SUITE_P(
    Games, WelcomeRows,
    ::testing::Values(WelcomeCase{Game::climber, {2, 5, 6, 7, 9, 10, 12, 14, 16, 18, 19, 21, 23}},
                      WelcomeCase{Game::pede, {2, 5, 7, 8, 10, 12, 14, 16, 18, 19, 21, 23}},
                      WelcomeCase{Game::vaders,
                                  {2, 5, 6, 7, 9, 10, 12, 14, 15, 16, 18, 19, 21, 23}}));

TEST_F(ShellScreens, WelcomeEndsOnlyOnTheSpaceBarAndSTogglesTheSound) {
    program.game.currentGame = Game::climber;
    machine.keyAt(50, "a");
    machine.keyAt(100, keys::enter);
    machine.keyAt(150, "s");
    machine.keyAt(300, " ");
    showWelcome(program);
    EXPECT_GE(kit.nowMicros(), 300 * 10000);
    EXPECT_TRUE(program.config.soundOn);
}

struct ColourCase {
    int palette;
    int background;
    int shown; // the background applyColours settles on
};

class CgaColours : public ShellScreens, public ::testing::WithParamInterface<ColourCase> {};

// A background that equals one of the palette's colours is pushed one
// step up, from 15 round to 0.
TEST_P(CgaColours, ForbiddenBackgroundMovesOneStepUp) {
    program.config.adapterKind = AdapterKind::cga;
    program.colours.cgaPalette = GetParam().palette;
    program.colours.cgaBackground = GetParam().background;
    applyColours(program);
    EXPECT_EQ(program.colours.cgaBackground, GetParam().shown);
    static constexpr std::array<std::array<int, 3>, 4> colours{
        {{2, 4, 6}, {10, 12, 14}, {3, 5, 7}, {11, 13, 15}}};
    const auto& fg = colours[static_cast<size_t>(GetParam().palette)];
    const std::array<std::uint8_t, 4> expected{static_cast<std::uint8_t>(GetParam().shown),
                                               static_cast<std::uint8_t>(fg[0]),
                                               static_cast<std::uint8_t>(fg[1]),
                                               static_cast<std::uint8_t>(fg[2])};
    EXPECT_EQ(kit.state().palette, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pairs,
    CgaColours,
    ::testing::Values(
        ColourCase{1, 1, 1},
        ColourCase{0, 2, 3},
        ColourCase{0, 6, 7},
        ColourCase{1, 14, 15},
        ColourCase{2, 7, 8},
        ColourCase{3, 15, 0},
        ColourCase{3, 11, 12},
        ColourCase{1, 2, 2},
        ColourCase{0, 0, 0}));
// clang-format on

TEST_F(ShellScreens, EgaColoursGoStraightToThePaletteRegisters) {
    program.config.adapterKind = AdapterKind::ega;
    program.colours.egaColours = {7, 0, 15, 9};
    program.colours.cgaBackground = 2;
    program.colours.cgaPalette = 0;
    applyColours(program);
    EXPECT_EQ(kit.state().palette, (std::array<std::uint8_t, 4>{7, 0, 15, 9}));
    EXPECT_EQ(program.colours.cgaBackground, 2);
}

struct CatalogueCase {
    PictureCode code;
    int problemType;
    std::vector<PlacedPicture> placed;
};

class Catalogue : public ShellScreens, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(Catalogue, PutsThePictureOfTheCodeInItsPlace) {
    for (const auto& size : pictureSizes) {
        makeBuffer(size.number, size.width, size.height, 1);
    }
    program.problem.problemType = GetParam().problemType;
    program.vaders.shooterX = 140;
    showPicture(program, GetParam().code);
    EXPECT_EQ(machine.pictures, GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Catalogue,
    ::testing::Values(CatalogueCase{PictureCode::climberMenu, 1, {{18, 0, 0}}},
                      CatalogueCase{PictureCode::pedeMenu, 1, {{19, 0, 0}}},
                      CatalogueCase{PictureCode::vadersMenu, 1, {{20, 0, 0}}},
                      CatalogueCase{PictureCode::speedSlow, 1, {{15, 245, 41}}},
                      CatalogueCase{PictureCode::speedFast, 7, {{17, 245, 137}}},
                      CatalogueCase{PictureCode::speedMedium, 4, {{16, 245, 89}}},
                      CatalogueCase{PictureCode::shooterFrame1, 1, {{22, 140, 161}}},
                      CatalogueCase{PictureCode::shooterFrame6, 1, {{27, 140, 161}}},
                      CatalogueCase{PictureCode::climberPlayArea, 1, {{21, 24, 32}}},
                      CatalogueCase{PictureCode::quitQuestion, 1, {{4, 0, 42}}},
                      CatalogueCase{static_cast<PictureCode>(5), 1, {}},
                      CatalogueCase{static_cast<PictureCode>(21), 1, {}}));

TEST_F(ShellScreens, RobotFaceGetsAFreshPatternEveryTime) {
    makeBuffer(1, 48, 49, 0);
    Picture* face = kit.buffer(1);
    for (int x = 0; x < 48; ++x) { // a frame of colour 3 around the face
        face->pixels[static_cast<size_t>(x)] = 3;
        face->pixels[static_cast<size_t>(48 * 48 + x)] = 3;
    }
    for (int y = 0; y < 49; ++y) {
        face->pixels[static_cast<size_t>(48 * y)] = 3;
        face->pixels[static_cast<size_t>(48 * y + 47)] = 3;
    }
    program.game.robotRow = 10;
    program.game.robotColumn = 20;
    auto faceNow = [&] {
        std::vector<std::uint8_t> pixels;
        for (int y = 60; y < 108; ++y) {
            for (int x = 141; x < 187; ++x) {
                pixels.push_back(kit.state().screen[static_cast<size_t>(y * screenWidth + x)]);
            }
        }
        return pixels;
    };
    showPicture(program, PictureCode::robotFace);
    const auto first = faceNow();
    showPicture(program, PictureCode::robotFace);
    EXPECT_NE(faceNow(), first);
    EXPECT_EQ(machine.pictures.front(), (PlacedPicture{1, 140, 59}));
}

} // namespace
} // namespace zarnix
