// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_fixture.h"

#include "platform/gft.h"

#include <gtest/gtest.h>

namespace zarnix::testing_library {
namespace {

// A font shaped like library font n, with a recognisable bitmap.
Font fontLike(int first, int last, int height, int bytesPerRow, int width) {
    Font f;
    f.firstChar = first;
    f.lastChar = last;
    f.height = height;
    f.bytesPerRow = bytesPerRow;
    int column = 0;
    // Runs one past the last character, to add the column where that character ends.
    for (int c = first; c <= last + 1; ++c) {
        f.columnStart.push_back(column);
        // The column stops advancing when another step would leave the strip, so the table never
        // points outside it. With 96 bytes per row and width 6 it reaches 768 after 128 characters
        // and stays there.
        if (column + width <= bytesPerRow * 8) {
            column += width;
        }
    }
    for (int i = 0; i < height * bytesPerRow; ++i) {
        // The factor is odd, so a byte value comes back only after 256 bytes, and a bitmap read
        // from a slightly wrong offset does not match.
        f.bitmap.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    return f;
}

std::uint16_t word(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(Gft, LayoutOfTheHeaderTableAndBitmap) {
    Font font = fontLike(33, 90, 37, 100, 12);
    GftMetrics metrics = libraryFontMetrics(3);
    Bytes b = encodeGft(font, "FONT3", metrics);
    // 84 bytes of header, 59 table entries of two bytes and 37 rows of 100 bytes: 84 + 118 + 3700
    // = 3902.
    ASSERT_EQ(b.size(), 3902u);
    EXPECT_EQ(get32(b, 0), 0u);
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 9), "FONT3");
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(word(b, 36), 33);
    EXPECT_EQ(word(b, 38), 90);
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        // Eleven metrics of two bytes fill bytes 40 to 61, right up to the field checked next.
        EXPECT_EQ(word(b, 40 + 2 * i), metrics[i]) << i;
    }
    EXPECT_EQ(get32(b, 62), 0x55555555u);
    EXPECT_EQ(Bytes(b.begin() + 66, b.begin() + 72), Bytes(6, 0));
    EXPECT_EQ(get32(b, 72), 84u);
    // The bitmap follows the column table: 84 + 118 = 202, the offset at which its first byte is
    // checked below.
    EXPECT_EQ(get32(b, 76), 84u + 2 * 59);
    EXPECT_EQ(word(b, 80), 100);
    EXPECT_EQ(word(b, 82), 37);
    EXPECT_EQ(word(b, 84 + 2 * 1), 12); // column of the second character
    EXPECT_EQ(b[202], font.bitmap[0]);
    EXPECT_EQ(b.back(), font.bitmap.back());
}

TEST(Gft, SizesOfTheThreeLibraryFonts) {
    // 256 characters need 257 table entries, so the size is 84 + 514 + 8 * 256 = 2646. The second
    // font differs only in its row length: 84 + 514 + 8 * 96 = 1366.
    EXPECT_EQ(encodeGft(fontLike(0, 255, 8, 256, 8), "FONT1", libraryFontMetrics(1)).size(), 2646u);
    EXPECT_EQ(encodeGft(fontLike(0, 255, 8, 96, 6), "FONT2", libraryFontMetrics(2)).size(), 1366u);
    EXPECT_EQ(encodeGft(fontLike(33, 90, 37, 100, 13), "FONT3", libraryFontMetrics(3)).size(),
              3902u);
    EXPECT_EQ(libraryFontMetrics(1), (GftMetrics{0, 6, 4, 2, 8, 8, 8, 0, 0, 1, 1}));
    EXPECT_EQ(libraryFontMetrics(2), (GftMetrics{0, 6, 0, 2, 0, 8, 8, 0, 0, 1, 1}));
    EXPECT_EQ(libraryFontMetrics(3), (GftMetrics{0, 23, 18, 14, 37, 31, 32, 0, 0, 1, 1}));
}

TEST(Gft, RoundTrip) {
    // The middle font is the smallest case, one character in a bitmap of one byte.
    for (Font font :
         {fontLike(0, 255, 8, 96, 6), fontLike(65, 65, 1, 1, 5), fontLike(33, 90, 37, 100, 13)}) {
        Font decoded;
        ASSERT_EQ(decodeGft(encodeGft(font, "X", {}), decoded), kitOk);
        EXPECT_EQ(decoded.firstChar, font.firstChar);
        EXPECT_EQ(decoded.lastChar, font.lastChar);
        EXPECT_EQ(decoded.height, font.height);
        EXPECT_EQ(decoded.bytesPerRow, font.bytesPerRow);
        EXPECT_EQ(decoded.columnStart, font.columnStart);
        EXPECT_EQ(decoded.bitmap, font.bitmap);
    }
}

TEST(Gft, FontsThatDoNotHoldTogetherAreNotEncoded) {
    // Each broken font is a copy of this one with a single thing wrong, so a refusal can be traced
    // to that defect.
    Font good = fontLike(0, 9, 2, 4, 3);
    Font shortTable = good;
    shortTable.columnStart.pop_back();
    Font shortBitmap = good;
    shortBitmap.bitmap.pop_back();
    Font backwards = good;
    backwards.lastChar = -1;
    for (const Font& f : {shortTable, shortBitmap, backwards, Font{}}) {
        // The encoder reports failure by returning no bytes, not by an error code.
        EXPECT_TRUE(encodeGft(f, "BAD", {}).empty());
    }
    EXPECT_FALSE(encodeGft(good, "GOOD", {}).empty());
}

TEST(Gft, CorruptFontsAreBadData) {
    // Ten characters, two rows of four bytes: the table is at 84, the bitmap at 106 and the end at
    // 114. Each row is 32 columns wide. The cases below are chosen against these numbers.
    Bytes good = encodeGft(fontLike(0, 9, 2, 4, 3), "F", {});
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool wide;
    };
    // The first case raises the first character to 20, above the last, 9. Nine rows would need 36
    // bytes where 8 are left, column 33 is past the strip's 32, and entry 3 drops to 1 after entry
    // 2 holds 6. The offset 0xFFFFFFFF catches an end computed in 32 bits, which would wrap round.
    for (Case c : {Case{"last below first", 36, 20, false},
                   Case{"no rows", 82, 0, false},
                   Case{"no row bytes", 80, 0, false},
                   Case{"table outside", 72, 5000, true},
                   Case{"bitmap outside", 76, 5000, true},
                   Case{"bitmap overflow", 76, 0xFFFFFFFF, true},
                   Case{"more rows than bytes", 82, 9, false},
                   Case{"table past the strip", 84 + 2 * 10, 33, false},
                   Case{"table runs backwards", 84 + 2 * 3, 1, false},
                   Case{"many characters", 38, 0xFFFF, false}}) {
        Bytes bad = good;
        if (c.wide) {
            put32(bad, c.at, c.value);
        } else {
            put16(bad, c.at, c.value);
        }
        Font font;
        // A marker: a decode that fails must leave the caller's font as it was.
        font.height = 99;
        EXPECT_EQ(decodeGft(bad, font), kitErrorBadData) << c.what;
        EXPECT_EQ(font.height, 99) << c.what;
    }
    // The bitmap ends the data, so even a cut of one byte leaves it incomplete.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        Font font;
        EXPECT_EQ(decodeGft(Bytes(good.begin(), good.begin() + static_cast<long>(cut)), font),
                  kitErrorBadData)
            << cut;
    }
}

} // namespace
} // namespace zarnix::testing_library
