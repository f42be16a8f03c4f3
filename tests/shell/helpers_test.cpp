// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/helpers.h"
#include "core/machine_images.h"
#include "core/program.h"
#include "platform/backend.h"
#include "shell/startup.h"
#include "tests/support/helper_test.h"

namespace zarnix {
namespace {

using test_support::HelperTest;

// Checks the shared drawing, key, sound and screen helpers on a recording machine. A helper acts
// on the program, and the test then looks at the texts, prints and effects the machine noted or at
// single pixels read back through the kit. Time and keys come from the same setup, so a key can be
// queued ahead of the wait that needs it. The last two tests use no fixture and check fixed
// pictures and prompt texts.
TEST_F(HelperTest, NumbersArePaddedWithThePatternsFirstCharacterButNeverCut) {
    drawNumberAt(program, 3, 5, "000", 7);
    drawNumberAt(program, 3, 5, "000", 1234);
    // The minus sign is dropped: -42 becomes "42" and is filled up to the pattern's three places
    // with its space. An empty pattern adds no padding, yet zero still gives "0".
    drawNumberAt(program, 3, 5, "   ", -42);
    drawNumberAt(program, 3, 5, "", 0);
    ASSERT_EQ(machine.texts.size(), 4u);
    EXPECT_EQ(machine.texts[0].text, "007");
    EXPECT_EQ(machine.texts[1].text, "1234");
    EXPECT_EQ(machine.texts[2].text, " 42");
    EXPECT_EQ(machine.texts[3].text, "0");
    // Row and column count from 1 in cells of 8 pixels, so column 5 gives x = 8 * 4 = 32 and row 3
    // gives y = 8 * 2 = 16.
    EXPECT_EQ(machine.texts[0].x, 32);
    EXPECT_EQ(machine.texts[0].y, 16);
    for (const auto& drawn : machine.texts) {
        EXPECT_GE(drawn.colour, 1);
        EXPECT_LE(drawn.colour, 3);
    }
}

TEST_F(HelperTest, CentredTextWithColourZeroTakesARandomColour) {
    // With three equally likely colours, 30 draws would miss one of them only about once in 64,000
    // runs, so the check that all were seen is dependable.
    for (int i = 0; i < 30; ++i) {
        drawCenteredText(program, 1, "ABCD", 0);
    }
    bool seen[4] = {};
    for (const auto& drawn : machine.texts) {
        // The range is asserted and not just expected, because the colour is used as an index into
        // seen right after.
        ASSERT_GE(drawn.colour, 1);
        ASSERT_LE(drawn.colour, 3);
        seen[drawn.colour] = true;
        EXPECT_EQ(drawn.y, 0); // centred on y 4: the 8-pixel row starts at 0
        // Four characters of 8 pixels are 32 wide, so the text starts half of that, 16, left of
        // the middle at 160.
        EXPECT_EQ(drawn.x, 160 - 16);
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

struct FlashCase {
    int length;
    int column;
};

class FlashCentring : public HelperTest, public ::testing::WithParamInterface<FlashCase> {};

// The column is 21 minus half the length, with a half rounded to the even number. Length 3 gives
// 19.5 and column 20, length 5 gives 18.5 and column 18, and length 7 gives 17.5 and again column
// 18. Ordinary rounding up would put length 5 at 19.
TEST_P(FlashCentring, ColumnZeroCentresWithHalvesToEven) {
    const std::string text(static_cast<size_t>(GetParam().length), 'W');
    flashText(program, 9, 0, text);
    ASSERT_FALSE(machine.texts.empty());
    for (const auto& drawn : machine.texts) {
        // Columns count from 1, so column 20 starts at x = 152. The blanks must start there too,
        // or they would not cover the text.
        EXPECT_EQ(drawn.x, 8 * (GetParam().column - 1));
    }
    EXPECT_EQ(machine.texts.size(), 6u); // blanks and the text in colours 1, 2 and 3
    EXPECT_EQ(machine.texts.back().colour, 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lengths,
    FlashCentring,
    ::testing::Values(
        FlashCase{3, 20},
        FlashCase{5, 18},
        FlashCase{7, 18},
        FlashCase{10, 16},
        FlashCase{15, 14}));
// clang-format on

TEST_F(HelperTest, FadeBoxEndsBlack) {
    // The screen is first filled with colour 2, so that both the blackened box and the untouched
    // pixels around it can be told apart.
    kit.fillBox(0, 0, 319, 199, 2);
    fadeBox(program, 10, 20, 60, 40);
    // Both corners belong to the box, so the loops include 40 and 60; the two points checked
    // afterwards lie one pixel outside.
    for (int y = 20; y <= 40; ++y) {
        for (int x = 10; x <= 60; ++x) {
            ASSERT_EQ(kit.pointColour(x, y), 0);
        }
    }
    EXPECT_EQ(kit.pointColour(9, 20), 2);
    EXPECT_EQ(kit.pointColour(61, 40), 2);
    EXPECT_EQ(machine.effects, (std::vector<int>{1039, 1039, 1039, 1039}));
}

TEST_F(HelperTest, PopBoxIsABlackPanelWithFrameAndShadow) {
    popBox(program, 100, 50, 200, 100);
    EXPECT_EQ(kit.pointColour(150, 70), 0);
    // The frame is found 2 pixels up and left of the corners passed in, while the lower right
    // corner itself, at 200, 100, shows the shadow.
    EXPECT_EQ(kit.pointColour(98, 48), 3);   // frame, top left
    EXPECT_EQ(kit.pointColour(198, 98), 3);  // frame, bottom right
    EXPECT_EQ(kit.pointColour(200, 100), 1); // shadow
    EXPECT_EQ(kit.pointColour(97, 70), 0);   // outside
}

TEST_F(HelperTest, CheckKitReturnsForZeroAndPositiveStatuses) {
    checkKit(program, 0, 17);
    checkKit(program, 5, 17);
    EXPECT_EQ(kit.state().mode, ScreenMode::Graphics);
    EXPECT_TRUE(machine.textPrints.empty());
}

TEST_F(HelperTest, CheckKitReportsANegativeStatusInTextModeAndEndsWithStatusOne) {
    // The key x is queued before the space, so a key that is not asked for arrives first.
    machine.keyAt(50, "x");
    machine.keyAt(60, " ");
    // The value stays -1 if no ProgramExit is thrown, so a checkKit that simply returned would
    // fail the comparison with 1.
    int status = -1;
    testing::internal::CaptureStderr();
    try {
        checkKit(program, kitErrorEntryNotFound, 113);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(kit.state().mode, ScreenMode::Text);
    // The same report goes to the error stream and to the screen, and the negative status appears
    // there as plain 4.
    EXPECT_NE(errors.find("  Error >>> 4\n\nAddress >>> 113\n"), std::string::npos);
    EXPECT_NE(errors.find("Press Spacebar To Continue"), std::string::npos);
    std::vector<std::string> printed;
    for (const auto& p : machine.textPrints) {
        printed.push_back(p.text);
    }
    const std::vector<std::string> expected{"  Error >>> 4",
                                            "",
                                            "Address >>> 113",
                                            "",
                                            "You need 512K and CGA to run this program!",
                                            "",
                                            "Check ZARNIX.DOC for more information!",
                                            "",
                                            "Press Spacebar To Continue"};
    // Empty lines may or may not reach the screen as prints of their own.
    std::vector<std::string> shown;
    for (const auto& line : printed) {
        if (!line.empty()) {
            shown.push_back(line);
        }
    }
    std::vector<std::string> wanted;
    for (const auto& line : expected) {
        if (!line.empty()) {
            wanted.push_back(line);
        }
    }
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(machine.textPrints.front().y, 1);
    // The report has nine lines, from row 1 to row 9, so an empty line takes up its row even if
    // nothing is printed for it.
    EXPECT_EQ(machine.textPrints.back().y, 9);
}

TEST_F(HelperTest, ResumeOutsideAGameFlushesKeysAndPlaysNoTune) {
    kit.fillBox(0, 0, 319, 199, 1);
    saveScreen(program);
    // The second fill stands for whatever covered the saved picture. Colour 1 after resuming can
    // come only from the saved copy.
    kit.fillBox(0, 0, 319, 199, 3);
    kit.pushKey("A");
    resumeScreen(program);
    EXPECT_EQ(kit.pointColour(160, 100), 1);
    EXPECT_TRUE(machine.effects.empty());
    EXPECT_TRUE(kit.state().keyBuffer.empty());
}

TEST_F(HelperTest, ResumeInsideAGamePlaysTheReturnTuneAndKeepsKeys) {
    saveScreen(program);
    kit.pushKey("A");
    // The marker alone makes the difference from the test above: with it set, the waiting key
    // survives and a tune is played.
    program.keys.inGameMarker = true;
    resumeScreen(program);
    EXPECT_EQ(machine.effects, std::vector<int>{1008});
    EXPECT_EQ(kit.state().keyBuffer.size(), 1u);
    // Resuming uses the marker up, so it must be set again before another resume counts as inside
    // a game.
    EXPECT_FALSE(program.keys.inGameMarker);
}

TEST_F(HelperTest, ResumeInsideAGameWithSoundOffWaitsInstead) {
    saveScreen(program);
    program.keys.inGameMarker = true;
    program.config.soundOn = false;
    const auto before = kit.nowMicros();
    resumeScreen(program);
    EXPECT_TRUE(machine.effects.empty());
    // With no tune to fill the pause, the helper lets at least one second go by on the kit's
    // clock, counted in microseconds.
    EXPECT_GE(kit.nowMicros() - before, 1'000'000);
}

TEST_F(HelperTest, ToggleSoundFlipsOnSAndLeavesOtherKeys) {
    kit.pushKey("s");
    toggleSound(program);
    EXPECT_FALSE(program.config.soundOn);
    // The S was used up by the switch, so it is not left as the current key for the caller to act
    // on again.
    EXPECT_TRUE(program.keys.currentKey.empty());
    kit.pushKey("y");
    toggleSound(program);
    EXPECT_FALSE(program.config.soundOn);
    // A key other than S is kept as the current key, in upper case, so the caller can still
    // respond to it.
    EXPECT_EQ(program.keys.currentKey, "Y");
}

TEST_F(HelperTest, ReadKeyUpperLeavesExtendedKeysAlone) {
    // An extended key is a zero byte followed by a scan code. Here that code, 120, equals the
    // letter x, and turning it into upper case would give 88, another key. The braces build the
    // string from single characters, as a literal would end at the zero byte.
    const std::string alt1{'\0', static_cast<char>(120)}; // scan code of 'x'
    kit.pushKey(alt1);
    kit.pushKey("q");
    EXPECT_EQ(readKeyUpper(program.kit), alt1);
    EXPECT_EQ(readKeyUpper(program.kit), "Q");
    // With no key waiting the call returns an empty string and does not block.
    EXPECT_EQ(readKeyUpper(program.kit), "");
}

TEST_F(HelperTest, FlushKeysEmptiesTheKeyboardAndTheCurrentKey) {
    for (int i = 0; i < 15; ++i) {
        kit.pushKey("A");
    }
    program.keys.currentKey = "B";
    flushKeys(program);
    EXPECT_TRUE(kit.state().keyBuffer.empty());
    EXPECT_TRUE(program.keys.currentKey.empty());
}

TEST_F(HelperTest, SoundOffSilencesEffectsButNotSettingStrings) {
    program.config.soundOn = false;
    playEffect(program, Effect::chime);
    EXPECT_TRUE(machine.effects.empty());
    playEffect(program, static_cast<Effect>(1099)); // an empty entry
    program.config.soundOn = true;
    playEffect(program, static_cast<Effect>(1099));
    // Entry 1099 was asked for twice but is noted once, so the call made with sound off did not
    // reach the machine.
    EXPECT_EQ(machine.effects, std::vector<int>{1099});
}

TEST_F(HelperTest, RandomTextUsesCodesBelow255) {
    const std::string& text = makeRandomText(program, 400);
    ASSERT_EQ(text.size(), 400u);
    for (char c : text) {
        EXPECT_NE(static_cast<unsigned char>(c), 255);
    }
    // The text lives in one string inside the program and is returned by reference. This second
    // call overwrites what the first reference shows, so a caller who needs the old text must copy
    // it first.
    EXPECT_EQ(&makeRandomText(program, 3), &program.scratch.randomText);
}

TEST_F(HelperTest, StretchDoublesEachLineOfTheRow) {
    // Row 2 (y 8..15): one line of colour 3 at y 10.
    kit.line(40, 10, 279, 10, 3);
    stretchTextRow(program, 2);
    int lit = 0;
    // The line at y 10 is 2 below the top of the row at 8, so doubling moves it to 4 and 5 below,
    // at y 12 and 13. Counting from 8 to 24 also proves that the line at 10 itself is gone.
    for (int y = 8; y <= 24; ++y) {
        lit += kit.pointColour(100, y) == 3 ? 1 : 0;
    }
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(kit.pointColour(100, 12), 3);
    EXPECT_EQ(kit.pointColour(100, 13), 3);
}

TEST(MachinePictures, PointerAndStripesMatchTheirRows) {
    test_support::RecordingMachine machine;
    Kit kit(machine);
    kit.setGraphicsMode(1);
    kit.putImage(10, 20, pointerSprite, PutMode::Pset);
    const std::string row7 = "1112.........................2111";
    for (int x = 0; x < 33; ++x) {
        // A dot stands for colour 0 and a digit for its own colour. Row 7 of the picture is at y
        // 26 because row 1 lies on y 20.
        const int expected =
            row7[static_cast<size_t>(x)] == '.' ? 0 : row7[static_cast<size_t>(x)] - '0';
        EXPECT_EQ(kit.pointColour(10 + x, 26), expected) << x;
    }
    // The first element is 66 for a picture 33 pixels wide, two bits for each pixel, and the
    // second is its 16 rows.
    EXPECT_EQ(pointerSprite[0], 66);
    EXPECT_EQ(pointerSprite[1], 16);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(stripeFrame(k)[0], 46);
        EXPECT_EQ(stripeFrame(k)[1], 7);
    }
    kit.putImage(100, 100, stripeFrame(2), PutMode::Pset);
    EXPECT_EQ(kit.pointColour(101, 100), 3); // frame 2 row 1: ".3..3..."
    EXPECT_EQ(kit.pointColour(100, 100), 0);
    EXPECT_EQ(kit.pointColour(100, 101), 3); // row 2: "3..3..."
}

TEST(Prompts, TheAlternateFormIsFontOnesOtherCapitals) {
    EXPECT_EQ(continuePrompt, "PRESS SPACEBAR TO CONTINUE");
    ASSERT_EQ(alternateContinuePrompt.size(), 26u);
    // The other capitals lie 70 above the usual codes, so P, 80, becomes 150. That is beyond 127,
    // and without the cast a signed char would compare as negative. The space keeps its code.
    EXPECT_EQ(static_cast<unsigned char>(alternateContinuePrompt[0]), 'P' + 70);
    EXPECT_EQ(static_cast<unsigned char>(alternateContinuePrompt[25]), 'E' + 70);
    EXPECT_EQ(alternateContinuePrompt[5], ' ');
}

} // namespace
} // namespace zarnix
