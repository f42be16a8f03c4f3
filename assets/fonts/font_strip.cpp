// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/fonts/font_strip.h"

#include <stdexcept>
#include <string>

namespace zarnix::assets {

// Packs glyphs side by side into one bitmap and notes the column where each code starts. addGlyph
// draws at nextColumn_ and moves it on; finish closes the table with one entry past lastChar, so a
// glyph's width is the difference between neighbouring starts. readSheets is separate: it turns
// drawn text into bit rows.
StripBuilder::StripBuilder(int firstChar, int lastChar, int height, int bytesPerRow)
    : nextCode_(firstChar) {
    font_.firstChar = firstChar;
    font_.lastChar = lastChar;
    font_.height = height;
    font_.bytesPerRow = bytesPerRow;
    font_.bitmap.assign(static_cast<std::size_t>(height) * bytesPerRow, 0);
}

// Codes skipped over get the same start column as the next glyph, hence width 0.
void StripBuilder::startCodesUpTo(int code) {
    while (nextCode_ <= code) {
        font_.columnStart.push_back(nextColumn_);
        ++nextCode_;
    }
}

void StripBuilder::addGlyph(int code, int width, const GlyphPixels& pixels) {
    // Both checks come before any change, so a refused glyph leaves the builder as it was.
    if (code < nextCode_ || code > font_.lastChar) {
        throw std::logic_error("glyph " + std::to_string(code) + " out of order");
    }
    if (nextColumn_ + width > font_.bytesPerRow * 8) {
        throw std::logic_error("glyph " + std::to_string(code) + " does not fit the strip");
    }
    startCodesUpTo(code);
    for (int row = 0; row < font_.height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (pixels(col, row)) {
                const int column = nextColumn_ + col;
                // The leftmost pixel is the highest bit: column 19 is byte 2 of its row, mask 0x80
                // >> 3 = 0x10.
                const auto byte = static_cast<std::size_t>(row) * font_.bytesPerRow + column / 8;
                font_.bitmap[byte] =
                    static_cast<std::uint8_t>(font_.bitmap[byte] | (0x80 >> (column % 8)));
            }
        }
    }
    nextColumn_ += width;
}

Font StripBuilder::finish() {
    startCodesUpTo(font_.lastChar + 1);
    return font_;
}

std::array<BitGlyph, 256> readSheets(std::span<const GlyphSheet> sheets, int width) {
    std::array<BitGlyph, 256> glyphs{};
    const auto step = static_cast<std::size_t>(width) + 1;
    for (const GlyphSheet& sheet : sheets) {
        // The last glyph has no blank after it, hence the + 1: three glyphs of width 6 take 20
        // characters, and 21 / 7 = 3. Only the first row is measured, so the other rows must be as
        // long.
        const std::size_t count = (sheet.rows[0].size() + 1) / step;
        for (std::size_t g = 0; g < count; ++g) {
            BitGlyph& glyph = glyphs[static_cast<std::size_t>(sheet.firstCode) + g];
            glyph.width = width;
            for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
                const std::string_view cells = sheet.rows[row].substr(g * step, width);
                for (char c : cells) {
                    // Shifting left puts the first character in the highest of the `width` bits,
                    // where BitGlyph::pixel looks for it.
                    glyph.rows[row] = (glyph.rows[row] << 1) | (c == 'X' ? 1U : 0U);
                }
            }
        }
    }
    return glyphs;
}

} // namespace zarnix::assets
