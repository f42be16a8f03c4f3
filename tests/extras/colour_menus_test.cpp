// SPDX-License-Identifier: GPL-3.0-or-later
// The colour menus driven key by key on a small machine: the CGA push-up,
// the EGA hops, and when the score file is written.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/keys.h"
#include "extras/colour_menus.h"
#include "extras/colours.h"
#include "records/records.h"
#include "tests/support/files.h"
#include "tests/support/helper_test.h"
#include "tests/support/temporary_folder.h"

namespace zarnix {
namespace {

using test_support::HelperTest;
using test_support::TemporaryFolder;

class ColourMenu : public HelperTest {
  protected:
    ColourMenu() {
        program.config.soundOn = false;
        program.config.scoreFilePath = folder.file("ZARNIX.SCO");
        loadScoreFile(program);
    }

    // The menu with `keys` typed one after another, then `leave`.
    void runMenu(const std::vector<std::string>& keys, const std::string& leave = " ") {
        double at = static_cast<double>(machine.nowMicros()) / 10000 + 50;
        for (const std::string& key : keys) {
            machine.keyAt(at, key);
            at += 10;
        }
        machine.keyAt(at, leave);
        colourMenu(program);
    }

    bool saved() const { return std::filesystem::exists(folder.file("ZARNIX.SCO")); }

    test_support::Bytes savedColours() const {
        const test_support::Bytes bytes = test_support::readBytes(folder.file("ZARNIX.SCO"));
        return test_support::Bytes(bytes.begin() + 93, bytes.begin() + 99);
    }

    TemporaryFolder folder;
};

struct CgaCase {
    int background;
    int palette;
    std::vector<std::string> keys;
    int expectedBackground;
    int expectedPalette;
};

class CgaMenu : public ColourMenu, public ::testing::WithParamInterface<CgaCase> {};

TEST_P(CgaMenu, MovesWrapAndPushForbiddenBackgroundsUp) {
    const CgaCase& c = GetParam();
    program.config.adapterKind = AdapterKind::cga;
    program.colours.cgaBackground = c.background;
    program.colours.cgaPalette = c.palette;
    runMenu(c.keys);
    EXPECT_EQ(program.colours.cgaBackground, c.expectedBackground);
    EXPECT_EQ(program.colours.cgaPalette, c.expectedPalette);
    EXPECT_FALSE(cgaBackgroundForbidden(program.colours.cgaBackground, program.colours.cgaPalette));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys,
    CgaMenu,
    ::testing::Values(CgaCase{1, 0, {keys::down}, 3, 0},  // 2 is green on palette 0
                      CgaCase{14, 3, {keys::down}, 0, 3}, // 15 is white, 16 wraps
                      CgaCase{2, 1, {keys::left}, 3, 0},  // green under palette 0
                      CgaCase{3, 0, {keys::up}, 3, 0},    // up onto 2 is pushed back
                      CgaCase{0, 1, {keys::up}, 15, 1},
                      CgaCase{1, 3, {keys::right}, 1, 0},
                      CgaCase{1, 0, {keys::left}, 1, 3},
                      CgaCase{1, 1, {keys::down, keys::down, keys::up}, 2, 1}));
// clang-format on

TEST_F(ColourMenu, CgaSavesTheChoiceWhenItChanged) {
    program.config.adapterKind = AdapterKind::cga;
    runMenu({keys::down, keys::down, keys::right}, keys::esc);
    ASSERT_TRUE(saved());
    // Cyan under palette 2 is pushed on to red.
    EXPECT_EQ(savedColours(), (test_support::Bytes{4, 2, 1, 10, 12, 14}));
    EXPECT_EQ(kit.state().palette[0], 4); // the background shows at once
}

TEST_F(ColourMenu, CgaBackWhereItStartedSavesNothing) {
    program.config.adapterKind = AdapterKind::cga;
    runMenu({keys::down, keys::right, keys::left, keys::up});
    EXPECT_EQ(program.colours.cgaBackground, 1);
    EXPECT_EQ(program.colours.cgaPalette, 1);
    EXPECT_FALSE(saved());
}

TEST_F(ColourMenu, CgaSTogglesTheSound) {
    program.config.adapterKind = AdapterKind::cga;
    runMenu({"S"});
    EXPECT_TRUE(program.config.soundOn);
    EXPECT_FALSE(saved());
}

// Colours 1, 10, 12 and 14, list 0: Down hops over the colours in use.
TEST_F(ColourMenu, EgaDownHopsOverTheColoursOfTheOtherLists) {
    program.config.adapterKind = AdapterKind::ega;
    const std::vector<int> expected{2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15};
    for (size_t downs = 1; downs <= expected.size(); ++downs) {
        program.colours.egaColours = {1, 10, 12, 14};
        runMenu(std::vector<std::string>(downs, keys::down));
        EXPECT_EQ(program.colours.egaColours[0], expected[downs - 1]) << downs;
    }
}

// Two lists showing one colour (as no file read today can give): moving
// any list still ends, on a colour none of the other three shows.
TEST_F(ColourMenu, EgaMovesEndEvenWhenTwoListsShareAColour) {
    program.config.adapterKind = AdapterKind::ega;
    for (const std::string& key : {keys::down, keys::up}) {
        for (int list = 0; list < 4; ++list) {
            program.colours.egaColours = {10, 10, 12, 14};
            std::vector<std::string> keys(static_cast<std::size_t>(list), keys::right);
            keys.push_back(key);
            runMenu(keys);
            const std::array<int, 4>& colours = program.colours.egaColours;
            for (int other = 0; other < 4; ++other) {
                if (other != list) {
                    EXPECT_NE(colours[list], colours[other]) << list << " " << other;
                }
            }
        }
    }
}

TEST_F(ColourMenu, EgaUpWrapsFromZeroToFifteenOnTheLastList) {
    program.config.adapterKind = AdapterKind::ega;
    program.colours.egaColours = {1, 2, 3, 0};
    runMenu({keys::left, keys::up});
    EXPECT_EQ(program.colours.egaColours, (std::array<int, 4>{1, 2, 3, 15}));
    EXPECT_EQ(kit.state().palette, (std::array<std::uint8_t, 4>{1, 2, 3, 15}));
    ASSERT_TRUE(saved());
    EXPECT_EQ(savedColours(), (test_support::Bytes{1, 1, 1, 2, 3, 15}));
}

TEST_F(ColourMenu, EgaSDoesNothingAndEscLeavesLikeTheSpaceBar) {
    program.config.adapterKind = AdapterKind::ega;
    runMenu({keys::right, "S", keys::down, keys::up}, keys::esc);
    EXPECT_FALSE(program.config.soundOn);
    EXPECT_EQ(program.colours.egaColours, (std::array<int, 4>{1, 10, 12, 14}));
    EXPECT_FALSE(saved());
}

// Both menus end by putting back the screen they covered.
TEST_F(ColourMenu, LeavingRestoresTheScreen) {
    for (const AdapterKind adapter : {AdapterKind::cga, AdapterKind::ega}) {
        program.config.adapterKind = adapter;
        kit.fillBox(0, 0, 319, 199, 0);
        kit.fillBox(40, 30, 120, 90, 2);
        const auto before = kit.state().screen;
        runMenu({keys::down});
        EXPECT_EQ(kit.state().screen, before) << static_cast<int>(adapter);
    }
}

} // namespace
} // namespace zarnix
