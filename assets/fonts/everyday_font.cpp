// SPDX-License-Identifier: GPL-3.0-or-later
// FONT1, the everyday 8 x 8 font: the built-in character set with the
// program's own glyphs in place of some codes:
// - 135..160: the capitals A..Z again, one pixel lower, so that a text
//   switched between the two forms (the continue prompt) hops;
// - 180..193: a spinning marker, one frame a code: run forward through the
//   codes it turns one way, run backward the other;
// - 230..235 and 236..241: a ramp rising over six cells and one falling;
// - 242 and 243: arrowheads pointing right and left;
// - 227: a four-pointed sparkle that sets off the letters of a title.
#include "assets/fonts/font_strip.h"
#include "assets/fonts/fonts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zarnix::assets {
namespace {

constexpr int cell = 8;
using Glyph = std::array<std::uint8_t, cell>;

constexpr int alternateCapitalOffset = 70;
constexpr int firstMarker = 180;
constexpr int markerFrames = 14;
constexpr int firstRisingRamp = 230;
constexpr int firstFallingRamp = 236;
constexpr int rampCells = 6;
constexpr int rightArrowhead = 242;
constexpr int leftArrowhead = 243;
constexpr int titleSparkle = 227;

Glyph romGlyph(int code) {
    Glyph glyph{};
    const auto rom = romFont();
    for (int row = 0; row < cell; ++row) {
        glyph[row] = rom[static_cast<std::size_t>(code) * cell + row];
    }
    return glyph;
}

void setPixel(Glyph& glyph, int col, int row) {
    if (col >= 0 && col < cell && row >= 0 && row < cell) {
        glyph[row] = static_cast<std::uint8_t>(glyph[row] | (0x80 >> col));
    }
}

Glyph loweredByOnePixel(const Glyph& glyph) {
    Glyph lowered{};
    for (int row = 1; row < cell; ++row) {
        lowered[row] = glyph[row - 1];
    }
    return lowered;
}

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Frame k of the marker: a two-bladed propeller with a hub inside the 7 x 7
// body of the cell, turned by k / 14 of a half turn, so the 14 frames make
// one smooth cycle.
Glyph markerFrame(int k) {
    constexpr int body = 7;
    const double angle = std::numbers::pi * k / markerFrames;
    const double centre = 3.5;
    const double reach = 3.3;
    const double ax = centre + reach * std::cos(angle);
    const double ay = centre - reach * std::sin(angle);
    const double bx = centre - reach * std::cos(angle);
    const double by = centre + reach * std::sin(angle);
    Glyph glyph{};
    for (int row = 0; row < body; ++row) {
        for (int col = 0; col < body; ++col) {
            const double px = col + 0.5;
            const double py = row + 0.5;
            const bool blade = distanceToSegment(px, py, ax, ay, bx, by) <= 0.9;
            const bool hub = std::hypot(px - centre, py - centre) <= 1.5;
            if (blade || hub) {
                setPixel(glyph, col, row);
            }
        }
    }
    return glyph;
}

// Cell i of a ramp over six cells: filled from the bottom text row (6) up to
// an edge that climbs from row 6 at its low end to row 0 at its high end.
Glyph rampCell(int i, bool rising) {
    constexpr int width = rampCells * cell;
    Glyph glyph{};
    for (int col = 0; col < cell; ++col) {
        const int along = rising ? i * cell + col : width - 1 - (i * cell + col);
        const int top = 6 - along * 7 / width;
        for (int row = top; row <= 6; ++row) {
            setPixel(glyph, col, row);
        }
    }
    return glyph;
}

Glyph arrowhead(bool pointingRight) {
    Glyph glyph{};
    for (int row = 0; row < 7; ++row) {
        const int length = 7 - 2 * std::abs(row - 3);
        for (int i = 0; i < length; ++i) {
            setPixel(glyph, pointingRight ? i : 6 - i, row);
        }
    }
    return glyph;
}

Glyph sparkle() {
    constexpr int centre = 3;
    Glyph glyph{};
    for (int d = -centre; d <= centre; ++d) {
        setPixel(glyph, centre + d, centre);
        setPixel(glyph, centre, centre + d);
    }
    for (int d = -1; d <= 1; ++d) {
        setPixel(glyph, centre + d, centre - 1);
        setPixel(glyph, centre + d, centre + 1);
    }
    return glyph;
}

std::array<Glyph, 256> everydayGlyphs() {
    std::array<Glyph, 256> glyphs{};
    for (int code = 0; code < 256; ++code) {
        glyphs[code] = romGlyph(code);
    }
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        glyphs[letter + alternateCapitalOffset] = loweredByOnePixel(glyphs[letter]);
    }
    for (int k = 0; k < markerFrames; ++k) {
        glyphs[firstMarker + k] = markerFrame(k);
    }
    for (int i = 0; i < rampCells; ++i) {
        glyphs[firstRisingRamp + i] = rampCell(i, true);
        glyphs[firstFallingRamp + i] = rampCell(i, false);
    }
    glyphs[rightArrowhead] = arrowhead(true);
    glyphs[leftArrowhead] = arrowhead(false);
    glyphs[titleSparkle] = sparkle();
    return glyphs;
}

} // namespace

Font makeEverydayFont() {
    const auto glyphs = everydayGlyphs();
    StripBuilder strip(0, 255, cell, 256);
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = glyphs[code];
        strip.addGlyph(code, cell,
                       [&glyph](int col, int row) { return (glyph[row] & (0x80 >> col)) != 0; });
    }
    return strip.finish();
}

} // namespace zarnix::assets
