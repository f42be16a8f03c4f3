// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in character set: every code has a glyph where the PC has one,
// letters keep their spacing column, and the box-drawing lines meet the
// lines of the neighbouring cells.
#include "platform/kit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool romPixel(int code, int col, int row) {
    return (zarnix::romFont()[static_cast<std::size_t>(code) * 8 + row] & (0x80 >> col)) != 0;
}

bool blank(int code) {
    for (int row = 0; row < 8; ++row) {
        if (zarnix::romFont()[static_cast<std::size_t>(code) * 8 + row] != 0) {
            return false;
        }
    }
    return true;
}

TEST(RomFont, EveryCodeButTheBlanksHasAGlyph) {
    EXPECT_TRUE(blank(0));
    EXPECT_TRUE(blank(' '));
    EXPECT_TRUE(blank(255));
    for (int code = 1; code <= 254; ++code) {
        if (code != ' ') {
            EXPECT_FALSE(blank(code)) << "code " << code;
        }
    }
}

TEST(RomFont, LettersAndDigitsLeaveTheRightColumnBlank) {
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (char c : text) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_FALSE(romPixel(static_cast<unsigned char>(c), 7, row)) << c << " row " << row;
        }
    }
}

TEST(RomFont, GlyphsOfDifferentCodesDiffer) {
    // A code drawn twice by mistake shows up as two equal glyphs.
    const auto rom = zarnix::romFont();
    for (int a = 33; a <= 254; ++a) {
        for (int b = a + 1; b <= 254; ++b) {
            bool same = true;
            for (int row = 0; row < 8 && same; ++row) {
                same = rom[a * 8 + row] == rom[b * 8 + row];
            }
            EXPECT_FALSE(same) << "codes " << a << " and " << b;
        }
    }
}

// The arms of a box-drawing glyph: up, down, left, right, each 0 (none),
// 1 (single line) or 2 (double line).
struct BoxArms {
    int code;
    const char* arms;
};

// clang-format off
constexpr BoxArms boxArms[] = {
    {179, "1100"},
    {180, "1110"},
    {181, "1120"},
    {182, "2210"},
    {183, "0210"},
    {184, "0120"},
    {185, "2220"},
    {186, "2200"},
    {187, "0220"},
    {188, "2020"},
    {189, "2010"},
    {190, "1020"},
    {191, "0110"},
    {192, "1001"},
    {193, "1011"},
    {194, "0111"},
    {195, "1101"},
    {196, "0011"},
    {197, "1111"},
    {198, "1102"},
    {199, "2201"},
    {200, "2002"},
    {201, "0202"},
    {202, "2022"},
    {203, "0222"},
    {204, "2202"},
    {205, "0022"},
    {206, "2222"},
    {207, "1022"},
    {208, "2011"},
    {209, "0122"},
    {210, "0211"},
    {211, "2001"},
    {212, "1002"},
    {213, "0102"},
    {214, "0201"},
    {215, "2211"},
    {216, "1122"},
    {217, "1010"},
    {218, "0101"},
};
// clang-format on

// Where a line crosses the cell's edge: a single vertical line in columns
// 3 and 4, a double one in 1, 2 and 5, 6; a single horizontal line in row
// 3, a double one in rows 2 and 4.
std::string expectedEdge(int kind, bool vertical) {
    if (vertical) {
        return kind == 0 ? "........" : (kind == 1 ? "...XX..." : ".XX..XX.");
    }
    return kind == 0 ? "........" : (kind == 1 ? "...X...." : "..X.X...");
}

std::string edge(int code, int side) {
    std::string pixels;
    for (int i = 0; i < 8; ++i) {
        bool set = false;
        switch (side) {
        case 0:
            set = romPixel(code, i, 0);
            break;
        case 1:
            set = romPixel(code, i, 7);
            break;
        case 2:
            set = romPixel(code, 0, i);
            break;
        default:
            set = romPixel(code, 7, i);
            break;
        }
        pixels += set ? 'X' : '.';
    }
    return pixels;
}

TEST(RomFont, BoxDrawingLinesMeetTheirNeighbours) {
    for (const BoxArms& box : boxArms) {
        for (int side = 0; side < 4; ++side) {
            const int kind = box.arms[side] - '0';
            EXPECT_EQ(edge(box.code, side), expectedEdge(kind, side < 2))
                << "code " << box.code << " side "
                << "udlr"[side];
        }
    }
}

TEST(RomFont, DoubleLinesKeepTheirGapOpen) {
    // Inside a double-line corner the space between the two lines is empty:
    // the upper left corner has its inner line starting at column 5, row 4.
    const int topLeftDouble = 201;
    EXPECT_FALSE(romPixel(topLeftDouble, 3, 3));
    EXPECT_FALSE(romPixel(topLeftDouble, 4, 3));
    EXPECT_TRUE(romPixel(topLeftDouble, 5, 4));
    EXPECT_FALSE(romPixel(topLeftDouble, 5, 3));
    // The cross of double lines leaves the centre empty.
    EXPECT_FALSE(romPixel(206, 3, 3));
}

TEST(RomFont, BlocksAndShadesFillTheirShare) {
    auto inked = [](int code) {
        int count = 0;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                count += romPixel(code, col, row) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(inked(176), 16);
    EXPECT_EQ(inked(177), 32);
    EXPECT_EQ(inked(178), 48);
    EXPECT_EQ(inked(219), 64);
    for (int code = 220; code <= 223; ++code) {
        EXPECT_EQ(inked(code), 32) << code;
    }
    EXPECT_TRUE(romPixel(220, 0, 7));
    EXPECT_FALSE(romPixel(220, 0, 0));
    EXPECT_TRUE(romPixel(221, 0, 0));
    EXPECT_TRUE(romPixel(222, 7, 0));
    EXPECT_TRUE(romPixel(223, 0, 0));
}

} // namespace
