// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen PC colours and the two ways of choosing which of them the four
// drawing colours show: the CGA background and palette, and the EGA
// palette registers.
#include "platform/kit.h"

namespace zarnix {

namespace {

constexpr std::array<std::uint32_t, 16> pcColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Colours 1, 2 and 3 of the four CGA palettes: green, red, brown; the same
// bright; cyan, magenta, light grey; the same bright.
constexpr std::array<std::array<std::uint8_t, 3>, 4> cgaPalettes{{
    {2, 4, 6},
    {10, 12, 14},
    {3, 5, 7},
    {11, 13, 15},
}};

} // namespace

std::uint32_t pcColourRgb(int colourNumber) {
    return pcColours[static_cast<std::size_t>(colourNumber & 15)];
}

int Kit::setCgaPalette(int background, int palette) {
    if (background < 0 || background > 15 || palette < 0 || palette > 3) {
        return kitErrorBadArgument;
    }
    state_.palette[0] = static_cast<std::uint8_t>(background);
    for (std::size_t i = 0; i < 3; ++i) {
        state_.palette[i + 1] = cgaPalettes[static_cast<std::size_t>(palette)][i];
    }
    drawChanged();
    return kitOk;
}

int Kit::setPaletteEntry(int attribute, int colour) {
    if (attribute < 0 || attribute > 3 || colour < 0 || colour > 15) {
        return kitErrorBadArgument;
    }
    state_.palette[static_cast<std::size_t>(attribute)] = static_cast<std::uint8_t>(colour);
    drawChanged();
    return kitOk;
}

} // namespace zarnix
