// SPDX-License-Identifier: GPL-3.0-or-later
// Building the fonts of the resource library: glyphs are added one after the
// other into a strip bitmap, each with its own width, as the kit reads them.
#pragma once

#include "platform/kit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace zarnix::assets {

// Glyph pixels as a predicate: is column `col`, row `row` set?
using GlyphPixels = std::function<bool(int col, int row)>;

class StripBuilder {
  public:
    StripBuilder(int firstChar, int lastChar, int height, int bytesPerRow);

    // Appends the glyph of `code`, `width` columns wide. Codes come in rising
    // order; every code skipped on the way gets width 0 (no glyph).
    void addGlyph(int code, int width, const GlyphPixels& pixels);

    // The finished font; the codes after the last glyph have width 0.
    Font finish();

  private:
    void startCodesUpTo(int code);
    Font font_;
    int nextCode_;
    int nextColumn_ = 0;
};

// One glyph of a fixed-width font: its rows of bits, leftmost pixel in the
// highest of `width` bits.
struct BitGlyph {
    int width = 0;
    std::array<std::uint32_t, 8> rows{};
    bool pixel(int col, int row) const {
        return col >= 0 && col < width && ((rows[row] >> (width - 1 - col)) & 1U) != 0;
    }
};

// A sheet of glyphs drawn side by side for consecutive codes: each string
// is one pixel row, `width` columns a glyph, glyphs separated by one blank,
// "X" for a set pixel.
struct GlyphSheet {
    int firstCode;
    std::array<std::string_view, 8> rows;
};

// Reads sheets of glyphs `width` columns wide into glyphs by code (0..255).
std::array<BitGlyph, 256> readSheets(std::span<const GlyphSheet> sheets, int width);

} // namespace zarnix::assets
