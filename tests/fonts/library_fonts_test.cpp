// SPDX-License-Identifier: GPL-3.0-or-later
// The three fonts of the resource library: their layout, the special glyphs
// of FONT1, the widths of FONT2 and FONT3, and their GFT sizes.
#include "assets/asset_sources.h"
#include "platform/gft.h"
#include "platform/kit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using zarnix::Font;
using zarnix::assets::makeFont;

// Checks the three library fonts pixel by pixel against their table, the built-in set and the
// rules their glyphs must keep. The fonts are made once for the whole suite and shared through a
// static pointer, which works because the tests only read them through font(n). Most tests then
// ask widthOf and pixel directly; glyph and hasInk serve where a whole glyph is compared or
// searched. The layout test also sends each font through the GFT encoder and back.
class LibraryFonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The empty font in slot 0 makes the font number the index.
        fonts_ = new std::vector<Font>{Font{}, makeFont(1), makeFont(2), makeFont(3)};
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    static const Font& font(int n) { return (*fonts_)[static_cast<std::size_t>(n)]; }

    // Flattens the glyph row by row, so that two glyphs of equal size can be compared pixel by
    // pixel or put into a set.
    static std::vector<bool> glyph(const Font& f, int code) {
        std::vector<bool> pixels;
        for (int row = 0; row < f.height; ++row) {
            for (int col = 0; col < f.widthOf(code); ++col) {
                pixels.push_back(f.pixel(code, col, row));
            }
        }
        return pixels;
    }
    static bool hasInk(const Font& f, int code) {
        for (bool p : glyph(f, code)) {
            if (p) {
                return true;
            }
        }
        return false;
    }
    static bool romPixel(int code, int col, int row) {
        // Each glyph takes eight bytes, one a row, with the leftmost pixel in the highest bit:
        // column 0 tests 0x80, column 7 tests 0x01.
        return (zarnix::romFont()[static_cast<std::size_t>(code) * 8 + row] & (0x80 >> col)) != 0;
    }

  private:
    static std::vector<Font>* fonts_;
};

std::vector<Font>* LibraryFonts::fonts_ = nullptr;

TEST_F(LibraryFonts, LayoutsMatchTheFontTable) {
    struct Layout {
        int n, first, last, height, bytesPerRow;
        std::size_t gftBytes;
    };
    const Layout layouts[] = {
        {1, 0, 255, 8, 256, 2646},
        {2, 0, 255, 8, 96, 1366},
        {3, 33, 90, 37, 100, 3902},
    };
    for (const Layout& l : layouts) {
        const Font& f = font(l.n);
        EXPECT_EQ(f.firstChar, l.first) << l.n;
        EXPECT_EQ(f.lastChar, l.last) << l.n;
        EXPECT_EQ(f.height, l.height) << l.n;
        EXPECT_EQ(f.bytesPerRow, l.bytesPerRow) << l.n;
        // One start for each code and one more for the end of the last glyph: FONT3 has 90 - 33 +
        // 2 = 59.
        EXPECT_EQ(f.columnStart.size(), static_cast<std::size_t>(l.last - l.first + 2)) << l.n;
        EXPECT_EQ(f.bitmap.size(), static_cast<std::size_t>(l.height * l.bytesPerRow)) << l.n;
        // The last start is the total width in pixels and must fit the row. FONT2 has 128 glyphs
        // of 6, or 768 pixels, exactly its 96 bytes.
        EXPECT_LE(f.columnStart.back(), l.bytesPerRow * 8) << l.n;

        const auto bytes =
            zarnix::encodeGft(f, "FONT" + std::to_string(l.n), zarnix::libraryFontMetrics(l.n));
        EXPECT_EQ(bytes.size(), l.gftBytes) << l.n;
        Font decoded;
        // The right size would not show scrambled contents, so the bytes are read back; a failed
        // decode stops here, before the comparisons.
        ASSERT_EQ(zarnix::decodeGft(bytes, decoded), zarnix::kitOk) << l.n;
        EXPECT_EQ(decoded.columnStart, f.columnStart) << l.n;
        EXPECT_EQ(decoded.bitmap, f.bitmap) << l.n;
    }
}

TEST_F(LibraryFonts, EverydayFontIsTheBuiltInSetWithItsOwnGlyphs) {
    const Font& f = font(1);
    auto replaced = [](int code) {
        return (code >= 135 && code <= 160) || (code >= 180 && code <= 193) || code == 227 ||
               (code >= 230 && code <= 243);
    };
    for (int code = 0; code <= 255; ++code) {
        // Replaced codes must keep the width of 8 too, so this stands before the skip.
        ASSERT_EQ(f.widthOf(code), 8) << code;
        if (replaced(code)) {
            continue;
        }
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                EXPECT_EQ(f.pixel(code, col, row), romPixel(code, col, row))
                    << "code " << code << " at " << col << "," << row;
            }
        }
    }
}

// The title separator of the level and colour menus: a sparkle, the same
// turned any quarter turn, not the built-in set's pi.
TEST_F(LibraryFonts, TitleSeparatorIsASymmetricSparkle) {
    const Font& f = font(1);
    EXPECT_TRUE(f.pixel(227, 3, 3));
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            // The mirror across the diagonal and the one from left to right together make a
            // quarter turn about (3, 3): (1, 2) goes to (2, 1) and then to (4, 1). Only the 7 by 7
            // area is compared; column 7 and row 7 are left out.
            EXPECT_EQ(f.pixel(227, col, row), f.pixel(227, row, col)) << col << "," << row;
            EXPECT_EQ(f.pixel(227, col, row), f.pixel(227, 6 - col, row)) << col << "," << row;
        }
    }
}

TEST_F(LibraryFonts, AlternateCapitalsAreTheCapitalsOnePixelLower) {
    const Font& f = font(1);
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        const int alternate = letter + 70;
        for (int col = 0; col < 8; ++col) {
            EXPECT_FALSE(f.pixel(alternate, col, 0)) << static_cast<char>(letter);
            // The capital needs its bottom row blank, or moving it down a row would push ink out
            // of the cell.
            EXPECT_FALSE(f.pixel(letter, col, 7)) << static_cast<char>(letter);
            for (int row = 0; row < 7; ++row) {
                EXPECT_EQ(f.pixel(alternate, col, row + 1), f.pixel(letter, col, row))
                    << static_cast<char>(letter) << " at " << col << "," << row;
            }
        }
    }
}

TEST_F(LibraryFonts, MarkerFramesAreAllDifferent) {
    const Font& f = font(1);
    std::set<std::vector<bool>> frames;
    for (int code = 180; code <= 193; ++code) {
        EXPECT_TRUE(hasInk(f, code)) << code;
        frames.insert(glyph(f, code));
    }
    EXPECT_EQ(frames.size(), 14U);
}

TEST_F(LibraryFonts, MarkerFramesChangeLittleFromOneToTheNext) {
    // Cycling 180 -> 193 -> 180 animates: each step, the wrap included,
    // changes only part of the marker.
    const Font& f = font(1);
    for (int k = 0; k < 14; ++k) {
        const auto a = glyph(f, 180 + k);
        const auto b = glyph(f, 180 + (k + 1) % 14);
        int changed = 0;
        int inked = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            changed += a[i] != b[i] ? 1 : 0;
            inked += a[i] ? 1 : 0;
        }
        EXPECT_GT(changed, 0) << 180 + k;
        // The bound is the ink of the first frame of the pair. For k = 13 the modulo gives 180
        // again, which checks the wrap.
        EXPECT_LT(changed, inked) << 180 + k;
    }
}

TEST_F(LibraryFonts, RampsRiseAndFallAcrossSixCells) {
    const Font& f = font(1);
    auto columnHeight = [&f](int code, int col) {
        int height = 0;
        for (int row = 0; row < 8; ++row) {
            height += f.pixel(code, col, row) ? 1 : 0;
        }
        return height;
    };
    std::vector<int> rising;
    std::vector<int> falling;
    for (int i = 0; i < 6; ++i) {
        for (int col = 0; col < 8; ++col) {
            // Six cells of 8 columns give 48 heights for each ramp, joined in cell order so that
            // the comparison also covers the seams between cells.
            rising.push_back(columnHeight(230 + i, col));
            falling.push_back(columnHeight(236 + i, col));
        }
    }
    for (std::size_t i = 1; i < rising.size(); ++i) {
        EXPECT_GE(rising[i], rising[i - 1]) << i;
    }
    EXPECT_LT(rising.front(), rising.back());
    // The falling ramp must be the rising one read backwards, which also settles that it never
    // rises.
    EXPECT_EQ(std::vector<int>(rising.rbegin(), rising.rend()), falling);
}

TEST_F(LibraryFonts, ArrowheadsPointRightAndLeft) {
    const Font& f = font(1);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 7; ++col) {
            EXPECT_EQ(f.pixel(242, col, row), f.pixel(243, 6 - col, row)) << col << "," << row;
        }
    }
    // The point: the right arrowhead's middle row reaches further right than
    // its top and bottom rows.
    EXPECT_TRUE(f.pixel(242, 6, 3));
    EXPECT_FALSE(f.pixel(242, 6, 0));
    EXPECT_TRUE(f.pixel(242, 0, 0));
}

TEST_F(LibraryFonts, SmallFontHasSixColumnGlyphsForTheLowHalf) {
    const Font& f = font(2);
    for (int code = 0; code <= 255; ++code) {
        EXPECT_EQ(f.widthOf(code), code <= 127 ? 6 : 0) << code;
    }
    EXPECT_FALSE(hasInk(f, 0));
    EXPECT_FALSE(hasInk(f, ' '));
    for (int code = 1; code <= 127; ++code) {
        if (code != ' ') {
            EXPECT_TRUE(hasInk(f, code)) << code;
        }
    }
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (char c : text) {
        for (int row = 0; row < 8; ++row) {
            // The sixth column is the spacing between letters, so text set six pixels apart does
            // not run together.
            EXPECT_FALSE(f.pixel(static_cast<unsigned char>(c), 5, row)) << c;
        }
    }
}

TEST_F(LibraryFonts, LargeFontHasExactlyItsGlyphSet) {
    const Font& f = font(3);
    const std::string withGlyph = "!*+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int code = 33; code <= 90; ++code) {
        // Codes in the range but outside the set keep a place in the table with width 0; the set
        // has 40 of the 58 codes.
        const bool expected = withGlyph.find(static_cast<char>(code)) != std::string::npos;
        const int width = f.widthOf(code);
        if (expected) {
            EXPECT_GE(width, 8) << static_cast<char>(code);
            EXPECT_LE(width, 31) << static_cast<char>(code);
            EXPECT_TRUE(hasInk(f, code)) << static_cast<char>(code);
        } else {
            EXPECT_EQ(width, 0) << static_cast<char>(code);
        }
    }
    // The space, 32, lies just below the first code, so this asks widthOf about a code outside the
    // range, which must also give 0.
    EXPECT_EQ(f.widthOf(' '), 0);
    EXPECT_EQ(f.widthOf('='), 0);
    EXPECT_EQ(f.widthOf('?'), 0);
}

TEST_F(LibraryFonts, LargeFontIsProportional) {
    const Font& f = font(3);
    EXPECT_LT(f.widthOf('I'), f.widthOf('E'));
    EXPECT_LT(f.widthOf('!'), f.widthOf('E'));
    EXPECT_GT(f.widthOf('M'), f.widthOf('E'));
    EXPECT_GT(f.widthOf('W'), f.widthOf('E'));
}

TEST_F(LibraryFonts, LargeFontGlyphsKeepApartAndInsideTheirRows) {
    // Each glyph leaves its first and last column blank, so letters never
    // touch, and leaves the top and bottom row blank.
    const Font& f = font(3);
    for (int code = 33; code <= 90; ++code) {
        const int width = f.widthOf(code);
        // Codes with no glyph have width 0; the condition on width keeps column width - 1 from
        // becoming -1.
        for (int row = 0; row < f.height && width > 0; ++row) {
            EXPECT_FALSE(f.pixel(code, 0, row)) << static_cast<char>(code) << " row " << row;
            EXPECT_FALSE(f.pixel(code, width - 1, row)) << static_cast<char>(code);
        }
        for (int col = 0; col < width; ++col) {
            EXPECT_FALSE(f.pixel(code, col, 0)) << static_cast<char>(code);
            EXPECT_FALSE(f.pixel(code, col, f.height - 1)) << static_cast<char>(code);
        }
    }
}

TEST_F(LibraryFonts, PraiseWordsFitTheScreen) {
    const Font& f = font(3);
    for (const std::string word : {"EXCELLENT!",
                                   "AWESOME!",
                                   "FANTASTIC!",
                                   "SPECTACULAR!",
                                   "GREAT!",
                                   "SUPERB!",
                                   "SPLENDID!"}) {
        int width = 0;
        for (char c : word) {
            // A letter without a glyph would add nothing to the sum and let the word pass as
            // fitting, so each one must have a width.
            EXPECT_GT(f.widthOf(static_cast<unsigned char>(c)), 0) << word;
            width += f.widthOf(static_cast<unsigned char>(c));
        }
        EXPECT_LE(width, zarnix::screenWidth) << word;
    }
}

} // namespace
