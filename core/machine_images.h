// SPDX-License-Identifier: GPL-3.0-or-later
// The little machines beside the roster, the level menu and the help page:
// a pointer and three frames of its turning stripes, in getImage form,
// made at compile time from rows of drawing colours ('1'..'3', else 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kit.h"

namespace zarnix {

// Packs pictures written as text rows into image words that the kit can draw. Four two-bit pixels
// go into a byte, leftmost in the high bits, and the bytes then pair up into words behind a
// two-word header. The pointer and the three stripe frames below are built this way, and
// stripeFrame hands out a view of one frame.
template <std::size_t width, std::size_t height>
constexpr auto imageFromRows(const std::array<std::string_view, height>& rows) {
    // Rows are rounded up to whole bytes: width 33 needs 66 bits, so 9 bytes.
    constexpr std::size_t rowBytes = (2 * width + 7) / 8;
    std::array<std::uint8_t, rowBytes * height> bytes{};
    for (std::size_t y = 0; y < height; ++y) {
        // A row shorter than width is filled with colour 0, and a longer one is cut.
        for (std::size_t x = 0; x < width && x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const int colour = c >= '1' && c <= '3' ? c - '0' : 0;
            // Pixel x = 5 goes into byte 1 of its row, shifted left by 4.
            bytes[y * rowBytes + x / 4] |= static_cast<std::uint8_t>(colour << (6 - 2 * (x % 4)));
        }
    }
    std::array<ImageWord, 2 + (bytes.size() + 1) / 2> store{};
    // The header holds the width in bits, not pixels: 66 for the pointer.
    store[0] = static_cast<ImageWord>(2 * width);
    store[1] = static_cast<ImageWord>(height);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // Even bytes take the low half of a word and odd bytes the high half.
        const int shifted = k % 2 == 0 ? bytes[k] : bytes[k] << 8;
        store[2 + k / 2] = static_cast<ImageWord>(static_cast<std::uint16_t>(store[2 + k / 2]) |
                                                  static_cast<std::uint16_t>(shifted));
    }
    return store;
}

namespace machine_rows {

inline constexpr std::array<std::string_view, 16> pointer{
    "......1111..3.3...3.3..1111......", "........1....3.....3....1........",
    "...222222222222222222222222222...", "..32.........................23..",
    "...2.........................2...", ".112.........................211.",
    "1112.........................2111", "...2.........................2...",
    "1112.........................2111", ".112.........................211.",
    "...2.........................2...", "..32.........................23..",
    "...222222222222222222222222222...", "....11...11..3..3..3..11...11....",
    "...333333333.........333333333...", "...1.3.1.3.1.........1.3.1.3.1...",
};

// Each string mirrors about its middle column. From A to B to C the marks move one column outwards
// on both sides, and A follows C again.
inline constexpr std::string_view stripeA = "..3..3..3..3..3..3..3..";
inline constexpr std::string_view stripeB = ".3..3..3..3.3..3..3..3.";
inline constexpr std::string_view stripeC = "3..3..3..3...3..3..3..3";

// Every row steps A, B, C, A from one frame to the next, so the frames must be shown in order to
// turn smoothly.
inline constexpr std::array<std::array<std::string_view, 7>, 3> stripes{{
    {stripeA, stripeB, stripeC, stripeA, stripeC, stripeB, stripeA},
    {stripeB, stripeC, stripeA, stripeB, stripeA, stripeC, stripeB},
    {stripeC, stripeA, stripeB, stripeC, stripeB, stripeA, stripeC},
}};

} // namespace machine_rows

inline constexpr auto pointerSprite = imageFromRows<33>(machine_rows::pointer);

// The stripes' three frames; frame n (1..3) of the screens is stripeFrame(n).
inline constexpr std::array stripeFrames{imageFromRows<23>(machine_rows::stripes[0]),
                                         imageFromRows<23>(machine_rows::stripes[1]),
                                         imageFromRows<23>(machine_rows::stripes[2])};

constexpr std::span<const ImageWord> stripeFrame(int frame) {
    // Frame 0 or 4 makes at() throw. The span views a static array, so it stays valid.
    return stripeFrames.at(static_cast<std::size_t>(frame - 1));
}

} // namespace zarnix
