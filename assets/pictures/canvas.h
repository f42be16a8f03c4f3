// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing board of the artwork: a kit on a headless backend of its own,
// its 320 x 200 screen in graphics mode with the library fonts installed,
// and the lettering, panel and pixel-map helpers that the pictures share.
// A picture is drawn at the top left of the screen and then captured at its
// own size.
#pragma once

#include "platform/kit.h"
#include "platform/virtual_backend.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

namespace zarnix::assets {

// The machine the artwork is drawn on: nothing attached, a clock that jumps
// to every wake-up time.
using CanvasBackend = VirtualBackend;

// Colour of a lettering pixel: glyph row (0 = top row of the font) and the
// pixel's offset inside the scaled row.
using Shade = std::function<int(int fontRow, int subRow)>;

// Shade presets for scaled lettering.
Shade solid(int colour);
Shade striped(int light, int dark);            // alternate scan lines
Shade banded(int top, int middle, int bottom); // thirds of the letter height

struct Lettering {
    int font = 1;
    int scaleX = 1;
    int scaleY = 1;
    int spacing = 0; // extra pixels between characters
};

class Canvas {
  public:
    Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Kit& kit() { return kit_; }

    // The kit's own text drawing: top-left at (x, y), or centred on cx.
    void text(std::string_view s, int x, int y, int fg, int bg = 0, int font = 1);
    void centredText(std::string_view s, int cx, int y, int fg, int bg = 0, int font = 1);

    // Glyph pixels only (the background shows through), scaled and shaded.
    void letters(std::string_view s, int x, int y, const Lettering& style, const Shade& shade);
    void centredLetters(std::string_view s, int cx, int y, const Lettering& style,
                        const Shade& shade);
    // Centred lettering with a drop shadow offset by (dx, dy).
    void shadowedLetters(std::string_view s, int cx, int y, const Lettering& style,
                         const Shade& shade, int shadowColour, int dx = 1, int dy = 1);
    int lettersWidth(std::string_view s, const Lettering& style) const;
    int textWidth(std::string_view s, int font = 1) const;

    // A text pixel map: digits are colours, '.' is colour 0, any other
    // character leaves the screen as it is.
    void pixelMap(int x, int y, std::initializer_list<std::string_view> rows, int scale = 1);

    // Panels and frames.
    void frame(int x1, int y1, int x2, int y2, int outer, int inner);
    void roundedBox(int x1, int y1, int x2, int y2, int colour);
    void roundedPanel(int x1, int y1, int x2, int y2, int border, int fill);
    void dottedLine(int x1, int y1, int x2, int y2, int colour);
    void checks(int x1, int y1, int x2, int y2, int colour); // every second pixel

    // The top-left w x h of the screen as a picture of that size; pictures
    // taller than the screen get colour 0 below row 199.
    Picture capture(int width, int height);

  private:
    CanvasBackend backend_;
    Kit kit_;
};

// Small condensed capitals, 7 rows high, for labels too narrow for the fonts
// (letters, digits, blank and '&'); returns the width drawn.
int miniTextWidth(std::string_view s);
void miniText(Canvas& canvas, std::string_view s, int x, int y, int colour);

} // namespace zarnix::assets
