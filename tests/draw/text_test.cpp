// SPDX-License-Identifier: GPL-3.0-or-later
// Font text with justification and flags, the 40 x 25 grid of the built-in
// character set, and the 80 x 25 text screen.
#include "tests/draw/draw_fixture.h"

#include <memory>
#include <tuple>

namespace zarnix::testing {
namespace {

using Map = std::vector<std::string>;

// A font of four codes: A two pixels wide, B without a glyph, C three wide,
// D one wide; three rows.
//   A    C    D
//   1.   1.1  1
//   .1   .1.  .
//   11   1.1  1
std::unique_ptr<Font> smallFont() {
    auto font = std::make_unique<Font>();
    font->firstChar = 'A';
    font->lastChar = 'D';
    font->height = 3;
    font->bytesPerRow = 1;
    // A glyph runs from its own entry up to the next, so four codes need five entries: B starts
    // and ends at 2 and has width 0, and the 6 closes D.
    font->columnStart = {0, 2, 2, 5, 6};
    // One byte per row, leftmost column in the highest bit: 0xAC starts with 10, 101, 1, the top
    // rows of A, C and D.
    font->bitmap = {0xAC, 0x50, 0xEC};
    return font;
}

class TextTest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        // The font must be in its slot before useFont, which refuses an empty one.
        kit.state().fonts[1] = smallFont();
        ASSERT_EQ(kit.useFont(1), kitOk);
        ASSERT_EQ(kit.setTextColours(2, 1), kitOk);
        ASSERT_EQ(kit.setTextJustify(1, 8), kitOk);
    }
};

TEST_F(TextTest, FontReportsWidthsAndPixels) {
    const Font& font = *kit.state().fonts[1];
    EXPECT_EQ(font.widthOf('A'), 2);
    EXPECT_EQ(font.widthOf('B'), 0);
    EXPECT_EQ(font.widthOf('C'), 3);
    EXPECT_EQ(font.widthOf('D'), 1);
    EXPECT_EQ(font.widthOf('@'), 0);
    EXPECT_EQ(font.widthOf('E'), 0);
    EXPECT_TRUE(font.pixel('C', 0, 0));
    EXPECT_FALSE(font.pixel('C', 1, 0));
    EXPECT_TRUE(font.pixel('C', 1, 1));
    // C starts at column 2 of the strip, so its column 3 would be D's set pixel; the glyph's width
    // has to stop the read.
    EXPECT_FALSE(font.pixel('C', 3, 0)); // beyond the glyph
    EXPECT_FALSE(font.pixel('A', 0, 3)); // below it
    // B shares its start column with C, whose top left pixel is set, so only the zero width makes
    // this false.
    EXPECT_FALSE(font.pixel('B', 0, 0));
}

TEST_F(TextTest, TopLeftTextPaintsGlyphCellsInBothColours) {
    ASSERT_EQ(kit.drawText("ACD", 10, 20), kitOk);
    // The window leaves one pixel around the 6 x 3 text, so paint just outside it would show.
    EXPECT_EQ(map(9, 19, 8, 5), (Map{"........", ".212122.", ".121211.", ".222122.", "........"}));
    EXPECT_EQ(events.texts, (std::vector<TextEvent>{{10, 20, 2, 1, "ACD"}}));
}

TEST_F(TextTest, CharactersWithoutGlyphTakeNoRoom) {
    // The literal is split because a hex escape takes in every hex digit that follows, D included.
    // The four codes between A and D have no glyph, so D lands at x = 2.
    ASSERT_EQ(kit.drawText("AB Z\xff"
                           "D",
                           0,
                           0),
              kitOk);
    EXPECT_EQ(map(0, 0, 4, 3), (Map{"212.", "121.", "222."}));
}

TEST_F(TextTest, JustificationPlacesTheTextsBoxAroundThePoint) {
    struct Case {
        int h, v;
        int left, top; // of the 6 x 3 text "ACD" drawn at (100, 50)
    };
    // Centring subtracts half the size, rounded down: 100 - 6 / 2 = 97 and 50 - 3 / 2 = 49. Right
    // and bottom put the last pixel on the point itself: 100 - 5 = 95 and 50 - 2 = 48.
    for (Case c : {Case{1, 8, 100, 50},
                   Case{2, 4, 97, 49},
                   Case{4, 8, 95, 50},
                   Case{1, 2, 100, 48},
                   Case{2, 8, 97, 50},
                   Case{1, 4, 100, 49}}) {
        clearTo(0);
        events.texts.clear();
        ASSERT_EQ(kit.setTextJustify(c.h, c.v), kitOk);
        ASSERT_EQ(kit.drawText("ACD", 100, 50), kitOk);
        EXPECT_EQ(map(c.left, c.top, 6, 3), (Map{"212122", "121211", "222122"}))
            << c.h << "," << c.v;
        // Of the 320 x 200 pixels exactly 6 x 3 may differ from 0; the map alone would miss paint
        // elsewhere.
        EXPECT_EQ(64000u - pixelsOf(0).size(), 18u);
        ASSERT_EQ(events.texts.size(), 1u);
        EXPECT_EQ(std::pair(events.texts[0].x, events.texts[0].y), std::pair(c.left, c.top));
    }
}

TEST_F(TextTest, CentredTextOfOddWidthLeansLeft) {
    ASSERT_EQ(kit.setTextJustify(2, 4), kitOk);
    ASSERT_EQ(kit.drawText("C", 50, 50), kitOk); // 3 x 3 around (50, 50)
    EXPECT_EQ(map(49, 49, 3, 3), (Map{"212", "121", "212"}));
}

// A font of 8 x 8 cells holding the built-in glyphs, like the everyday font.
std::unique_ptr<Font> cellFont() {
    auto font = std::make_unique<Font>();
    font->firstChar = 0;
    font->lastChar = 255;
    font->height = 8;
    font->bytesPerRow = 256;
    // Runs to 256 inclusive, because the width of code 255 needs the entry after it.
    for (int c = 0; c <= 256; ++c) {
        font->columnStart.push_back(8 * c);
    }
    font->bitmap.resize(8 * 256);
    for (int row = 0; row < 8; ++row) {
        for (int c = 0; c < 256; ++c) {
            // The built-in set keeps the eight bytes of a glyph together, a Font keeps one pixel
            // row of all glyphs together. Row 1 of code 65 moves from 65 * 8 + 1 = 521 to 256 + 65
            // = 321.
            font->bitmap[static_cast<std::size_t>(row * 256 + c)] =
                romFont()[static_cast<std::size_t>(c * 8 + row)];
        }
    }
    return font;
}

TEST_F(DrawTest, CentredTextOfEvenLengthLinesUpWithTheTextGrid) {
    // Centred on x = 160 and the middle of row r (y = 8 r - 4), a text of even
    // length covers whole cells: the same pixels as printing it in the grid.
    kit.state().fonts[1] = cellFont();
    ASSERT_EQ(kit.useFont(1), kitOk);
    ASSERT_EQ(kit.setTextColours(3, 0), kitOk);
    ASSERT_EQ(kit.setTextJustify(2, 4), kitOk);
    // "ZARNIX" is printed from column 21 - 3 = 18, which is x = 136; centred, its 48 pixels also
    // start at 160 - 24 = 136. For row 1 the point is y = 4, and 4 - 8 / 2 = 0 is the top of that
    // row.
    for (auto [row, text] : {std::pair{1, std::string("ZARNIX")},
                             std::pair{24, std::string(32, 'W')},
                             std::pair{12, std::string("AB")}}) {
        clearTo(2);
        kit.printText(row, 21 - static_cast<int>(text.size()) / 2, text);
        // Kept apart because the next clear wipes the screen. Neither way of drawing uses colour
        // 2, so background left unpainted by just one of them shows as a difference.
        const auto printed = kit.state().screen;
        clearTo(2);
        ASSERT_EQ(kit.drawText(text, 160, 8 * row - 4), kitOk);
        EXPECT_EQ(kit.state().screen, printed) << text;
    }
    // An odd length sits half a cell off the grid, its middle cell on x 156..163.
    clearTo(2);
    ASSERT_EQ(kit.drawText("ABC", 160, 8 * 5 - 4), kitOk);
    EXPECT_EQ(at(147, 32), 2);
    EXPECT_EQ(at(148, 32), 0);
    EXPECT_EQ(at(171, 39), 0);
    EXPECT_EQ(at(172, 39), 2);
    EXPECT_EQ(at(160, 31), 2);
}

TEST_F(TextTest, FlagThirtyTwoLeavesTheBackgroundUnderTheText) {
    clearTo(3);
    ASSERT_EQ(kit.setTextFlags(32), kitOk);
    ASSERT_EQ(kit.drawText("ACD", 0, 0), kitOk);
    EXPECT_EQ(map(0, 0, 6, 3), (Map{"232322", "323233", "222322"}));
    ASSERT_EQ(kit.setTextFlags(0), kitOk);
    ASSERT_EQ(kit.drawText("ACD", 0, 0), kitOk);
    EXPECT_EQ(map(0, 0, 6, 3), (Map{"212122", "121211", "222122"}));
}

TEST_F(TextTest, FlagsHoldOnlyUntilAFontIsChosen) {
    // The car robot sets flag 32 once for its big word; the text drawn after
    // the next font choice paints its background again, so blanks blank.
    clearTo(3);
    ASSERT_EQ(kit.setTextFlags(32), kitOk);
    ASSERT_EQ(kit.drawText("A", 0, 0), kitOk);
    ASSERT_EQ(kit.drawText("A", 10, 0), kitOk);
    EXPECT_EQ(map(0, 0, 2, 3), (Map{"23", "32", "22"}));
    EXPECT_EQ(map(10, 0, 2, 3), (Map{"23", "32", "22"})) << "the flags hold for the font";
    // Choosing a font resets the flags even when it is the one already in use.
    ASSERT_EQ(kit.useFont(1), kitOk);
    EXPECT_EQ(kit.state().textFlags, 0);
    ASSERT_EQ(kit.drawText("A", 0, 0), kitOk);
    EXPECT_EQ(map(0, 0, 2, 3), (Map{"21", "12", "22"}));
}

TEST_F(TextTest, TextClipsAtTheEdges) {
    // A falls off the left edge and the top row off the upper one, which leaves the lower two rows
    // of C and D.
    ASSERT_EQ(kit.drawText("ACD", -2, -1), kitOk);
    EXPECT_EQ(map(0, 0, 5, 2), (Map{"1211.", "2122."}));
    ASSERT_EQ(kit.drawText("ACD", 317, 198), kitOk);
    EXPECT_EQ(map(317, 198, 3, 2), (Map{"212", "121"}));
    ASSERT_EQ(kit.drawText("ACD", 5000, -5000), kitOk);
}

TEST_F(TextTest, SettingsRefuseWhatTheyDoNotKnow) {
    EXPECT_EQ(kit.useFont(0), kitErrorBadFont);
    EXPECT_EQ(kit.useFont(2), kitErrorBadFont); // not loaded
    EXPECT_EQ(kit.useFont(4), kitErrorBadFont);
    // Each refused pair of colours holds one valid value. Had that been stored before the other
    // was checked, the pair compared below would no longer be 2 and 1.
    EXPECT_EQ(kit.setTextColours(4, 0), kitErrorBadArgument);
    EXPECT_EQ(kit.setTextColours(0, -1), kitErrorBadArgument);
    EXPECT_EQ(kit.setTextJustify(3, 8), kitErrorBadArgument);
    EXPECT_EQ(kit.setTextJustify(1, 0), kitErrorBadArgument);
    EXPECT_EQ(kit.setTextFlags(-1), kitErrorBadArgument);
    // The refused calls changed nothing.
    EXPECT_EQ(kit.state().currentFont, 1);
    EXPECT_EQ(std::pair(kit.state().textFg, kit.state().textBg), std::pair(2, 1));
    EXPECT_EQ(std::pair(kit.state().justifyH, kit.state().justifyV), std::pair(1, 8));

    // The current font number stays 1 while its slot goes empty, so drawText has to check the slot
    // itself and fail before it records an event.
    kit.state().fonts[1].reset();
    EXPECT_EQ(kit.drawText("A", 0, 0), kitErrorBadFont);
    EXPECT_TRUE(events.texts.empty());
}

// The built-in character set on the 40 x 25 grid.

void expectRomGlyph(const Kit& kit, unsigned char code, int x, int y) {
    const auto glyphs = romFont();
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            // A glyph is eight bytes, top row first, with its leftmost pixel in bit 0x80.
            const bool set = (glyphs[code * 8u + static_cast<unsigned>(row)] & (0x80 >> col)) != 0;
            EXPECT_EQ(kit.pointColour(x + col, y + row), set ? 3 : 0)
                << "glyph " << int(code) << " at " << x + col << "," << y + row;
        }
    }
}

TEST_F(DrawTest, PrintTextUsesTheGridAndTheBuiltInGlyphs) {
    clearTo(1);
    // Rows and columns count from 1, so column 3 is x = 2 * 8 = 16 and row 2 is y = 8. Two glyphs
    // end at x = 31, and the pixels at 15 and 32 keep colour 1.
    kit.printText(2, 3, "H7");
    expectRomGlyph(kit, 'H', 16, 8);
    expectRomGlyph(kit, '7', 24, 8);
    EXPECT_EQ(at(15, 8), 1);
    EXPECT_EQ(at(32, 8), 1);
    EXPECT_EQ(events.texts, (std::vector<TextEvent>{{16, 8, 3, 0, "H7"}}));
}

TEST_F(DrawTest, PrintingBlanksClearsTheCells) {
    clearTo(2);
    kit.printText(23, 5, std::string(32, ' '));
    for (int y = 176; y <= 183; ++y) {
        for (int x = 32; x <= 287; ++x) {
            ASSERT_EQ(at(x, y), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(at(31, 176), 2);
    EXPECT_EQ(at(288, 176), 2);
    EXPECT_EQ(at(32, 175), 2);
    EXPECT_EQ(at(32, 184), 2);
}

TEST_F(DrawTest, PrintTextBeyondTheGridIsCut) {
    // Only columns 39 and 40 are left for A and B; C and D are dropped, not wrapped.
    kit.printText(25, 39, "ABCD");
    expectRomGlyph(kit, 'A', 304, 192);
    expectRomGlyph(kit, 'B', 312, 192);
    kit.printText(26, 1, "X");
    kit.printText(0, 1, "X");
    // The letters fall on columns -2, -1, 0 and 1, so D alone is visible, in the first cell.
    kit.printText(1, -2, "ABCD");
    expectRomGlyph(kit, 'D', 0, 0);
}

// The 80 x 25 text screen.

std::string textRow(const Kit& kit, int row) {
    std::string s;
    // The cells lie row by row from index 0 while rows count from 1: row 3 starts at 2 * 80 = 160.
    for (int c = 0; c < textColumns; ++c) {
        s +=
            static_cast<char>(kit.state()
                                  .textScreen[static_cast<std::size_t>((row - 1) * textColumns + c)]
                                  .character);
    }
    // Without its trailing blanks an untouched row reads as "", but blanks printed at the end of a
    // row cannot be told from empty cells.
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

std::pair<int, int> cursor(const Kit& kit) {
    return {kit.state().textCursorRow, kit.state().textCursorColumn};
}

TEST_F(DrawTest, TextPrintWritesAtTheCursorInTheColours) {
    kit.textColour(14, 1);
    kit.textLocate(3, 10);
    kit.textPrint("SUM");
    EXPECT_EQ(textRow(kit, 3), std::string(9, ' ') + "SUM");
    const TextCell& cell = kit.state().textScreen[2 * 80 + 9];
    EXPECT_EQ(std::tuple(cell.character, cell.foreground, cell.background), std::tuple('S', 14, 1));
    EXPECT_EQ(cursor(kit), std::pair(3, 13));
    kit.textPrint("!");
    EXPECT_EQ(textRow(kit, 3), std::string(9, ' ') + "SUM!");
    EXPECT_EQ(events.screenTexts,
              (std::vector<ScreenTextEvent>{{3, 10, 14, 1, "SUM"}, {3, 13, 14, 1, "!"}}));
}

TEST_F(DrawTest, TextPrintWrapsPastColumnEighty) {
    kit.textLocate(3, 79);
    kit.textPrint("abcd");
    EXPECT_EQ(textRow(kit, 3), std::string(78, ' ') + "ab");
    EXPECT_EQ(textRow(kit, 4), "cd");
    EXPECT_EQ(cursor(kit), std::pair(4, 3));
}

TEST_F(DrawTest, FillingColumnEightyWrapsOnlyWithTheNextCharacter) {
    kit.textLocate(5, 78);
    kit.textPrint("xyz");
    // The cursor has passed column 80, but the wrap waits for the next character. The event for
    // "w" therefore starts at row 6, column 1, where it is really written.
    EXPECT_EQ(textRow(kit, 6), "");
    kit.textPrint("w");
    EXPECT_EQ(textRow(kit, 6), "w");
    EXPECT_EQ(events.screenTexts.back(), (ScreenTextEvent{6, 1, 7, 0, "w"}));
}

TEST_F(DrawTest, ModeSwitchAfterAFullRowStartsAtTheTopLeft) {
    kit.textLocate(7, 80);
    kit.textPrint("x");
    // The full row has left a wrap waiting. The mode switch must drop it as well as home the
    // cursor, or "y" would not land in row 1.
    ASSERT_EQ(kit.setGraphicsMode(0), kitOk);
    kit.textPrint("y");
    EXPECT_EQ(textRow(kit, 1), "y");
}

TEST_F(DrawTest, TextPrintScrollsPastRowTwentyFive) {
    kit.textLocate(1, 1);
    kit.textPrint("first");
    kit.textLocate(2, 1);
    kit.textPrint("second");
    kit.textLocate(25, 80);
    kit.textPrint("Z"); // the last cell: no scroll yet
    EXPECT_EQ(textRow(kit, 1), "first");
    // The delayed wrap happens now: every row moves up by one, "first" is lost, and "12" starts
    // the emptied bottom row.
    kit.textPrint("12");
    EXPECT_EQ(textRow(kit, 1), "second");
    EXPECT_EQ(textRow(kit, 24), std::string(79, ' ') + "Z");
    EXPECT_EQ(textRow(kit, 25), "12");
    EXPECT_EQ(cursor(kit), std::pair(25, 3));
}

TEST_F(DrawTest, NewLineStartsTheNextRowAndScrollsAtTheBottom) {
    kit.textLocate(24, 5);
    // The first new line reaches row 25 and the second scrolls, so "one" ends in row 23. Each new
    // line also returns to column 1, not to column 5.
    kit.textPrint("one\ntwo\nthree");
    EXPECT_EQ(textRow(kit, 23), std::string(4, ' ') + "one");
    EXPECT_EQ(textRow(kit, 24), "two");
    EXPECT_EQ(textRow(kit, 25), "three");
}

TEST_F(DrawTest, TextClearBlanksInTheColoursAndHomesTheCursor) {
    kit.textLocate(10, 10);
    kit.textPrint("xx");
    kit.textColour(7, 4);
    kit.textClear();
    for (const TextCell& c : kit.state().textScreen) {
        ASSERT_EQ(std::tuple(c.character, c.foreground, c.background), std::tuple(' ', 7, 4));
    }
    EXPECT_EQ(cursor(kit), std::pair(1, 1));
}

TEST_F(DrawTest, TextLocateKeepsTheCursorOnTheScreen) {
    kit.textLocate(0, 0);
    EXPECT_EQ(cursor(kit), std::pair(1, 1));
    kit.textLocate(99, 200);
    EXPECT_EQ(cursor(kit), std::pair(25, 80));
}

} // namespace
} // namespace zarnix::testing
