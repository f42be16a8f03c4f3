// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures/canvas.h"

#include "assets/asset_sources.h"

#include <algorithm>
#include <memory>

namespace zarnix::assets {

// Draws and measures the artwork's lettering, panels and pixel maps on one kit screen, then cuts
// the finished picture out of its top-left corner. The Canvas constructor sets the graphics mode
// and loads the fonts, so a new canvas can be drawn on at once. Later calls overwrite earlier
// pixels, so a picture is built from back to front and ends with capture. Plain text goes through
// the kit, while scaled lettering reads the glyph pixels itself and asks a Shade for each colour.
Shade solid(int colour) {
    return [colour](int, int) { return colour; };
}

Shade striped(int light, int dark) {
    return [light, dark](int, int subRow) { return subRow % 2 == 0 ? light : dark; };
}

// The band depends on the font row alone, whatever the vertical scale: rows 0 to 2 are top, 3 and
// 4 middle, the rest bottom.
Shade banded(int top, int middle, int bottom) {
    return [top, middle, bottom](int fontRow, int) {
        if (fontRow < 3) {
            return top;
        }
        return fontRow < 5 ? middle : bottom;
    };
}

Canvas::Canvas() : kit_(backend_) {
    kit_.setGraphicsMode(1);
    // Font n goes into slot n; textWidth and letters dereference the slot directly, so their font
    // number must name a filled one.
    for (int n = 1; n <= 3; ++n) {
        kit_.state().fonts[static_cast<std::size_t>(n)] = std::make_unique<Font>(makeFont(n));
    }
}

void Canvas::text(std::string_view s, int x, int y, int fg, int bg, int font) {
    kit_.useFont(font);
    kit_.setTextColours(fg, bg);
    kit_.setTextJustify(1, 8);
    kit_.drawText(s, x, y);
}

void Canvas::centredText(std::string_view s, int cx, int y, int fg, int bg, int font) {
    text(s, cx - textWidth(s, font) / 2, y, fg, bg, font);
}

int Canvas::textWidth(std::string_view s, int font) const {
    const Font& f = *kit_.state().fonts[static_cast<std::size_t>(font)];
    int width = 0;
    for (char c : s) {
        width += f.widthOf(static_cast<unsigned char>(c));
    }
    return width;
}

int Canvas::lettersWidth(std::string_view s, const Lettering& style) const {
    // Without this, size() - 1 would wrap and an empty string would measure minus one spacing.
    if (s.empty()) {
        return 0;
    }
    return textWidth(s, style.font) * style.scaleX + style.spacing * static_cast<int>(s.size() - 1);
}

void Canvas::letters(std::string_view s, int x, int y, const Lettering& style, const Shade& shade) {
    const Font& f = *kit_.state().fonts[static_cast<std::size_t>(style.font)];
    for (char ch : s) {
        const int code = static_cast<unsigned char>(ch);
        const int width = f.widthOf(code);
        for (int col = 0; col < width; ++col) {
            for (int row = 0; row < f.height; ++row) {
                if (!f.pixel(code, col, row)) {
                    continue;
                }
                for (int sy = 0; sy < style.scaleY; ++sy) {
                    for (int sx = 0; sx < style.scaleX; ++sx) {
                        // A glyph pixel becomes a scaleX by scaleY block: at scale 2 by 2, column
                        // 3 of row 1 covers x + 6 to x + 7 and y + 2 to y + 3.
                        kit_.plot(x + col * style.scaleX + sx, y + row * style.scaleY + sy,
                                  shade(row, sy));
                    }
                }
            }
        }
        x += width * style.scaleX + style.spacing;
    }
}

void Canvas::centredLetters(std::string_view s, int cx, int y, const Lettering& style,
                            const Shade& shade) {
    letters(s, cx - lettersWidth(s, style) / 2, y, style, shade);
}

void Canvas::shadowedLetters(std::string_view s, int cx, int y, const Lettering& style,
                             const Shade& shade, int shadowColour, int dx, int dy) {
    const int x = cx - lettersWidth(s, style) / 2;
    // The shadow goes first so that the face covers it where the two overlap.
    letters(s, x + dx, y + dy, style, solid(shadowColour));
    letters(s, x, y, style, shade);
}

void Canvas::pixelMap(int x, int y, std::initializer_list<std::string_view> rows, int scale) {
    int row = 0;
    for (std::string_view line : rows) {
        for (int col = 0; col < static_cast<int>(line.size()); ++col) {
            const char c = line[static_cast<std::size_t>(col)];
            // Only 0 to 3 are drawn: a blank gives 32 - 48 = -16 and is skipped, as is '4'.
            const int colour = c == '.' ? 0 : c - '0';
            if (colour >= 0 && colour <= 3) {
                kit_.fillBox(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                             y + row * scale + scale - 1, colour);
            }
        }
        ++row;
    }
}

void Canvas::frame(int x1, int y1, int x2, int y2, int outer, int inner) {
    kit_.box(x1, y1, x2, y2, outer);
    kit_.box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, inner);
}

void Canvas::roundedBox(int x1, int y1, int x2, int y2, int colour) {
    kit_.line(x1 + 2, y1, x2 - 2, y1, colour);
    kit_.line(x1 + 2, y2, x2 - 2, y2, colour);
    kit_.line(x1, y1 + 2, x1, y2 - 2, colour);
    kit_.line(x2, y1 + 2, x2, y2 - 2, colour);
    kit_.plot(x1 + 1, y1 + 1, colour);
    kit_.plot(x2 - 1, y1 + 1, colour);
    kit_.plot(x1 + 1, y2 - 1, colour);
    kit_.plot(x2 - 1, y2 - 1, colour);
}

void Canvas::roundedPanel(int x1, int y1, int x2, int y2, int border, int fill) {
    // The fill reaches the four inner corner pixels, so the border has to be drawn after it.
    kit_.fillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
    roundedBox(x1, y1, x2, y2, border);
}

void Canvas::dottedLine(int x1, int y1, int x2, int y2, int colour) {
    kit_.line(x1, y1, x2, y2, colour, 0xAAAA);
}

void Canvas::checks(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y) {
        // Odd rows, counted from y1, start one pixel further right, which makes the pattern a
        // checkerboard anchored at the box's corner.
        for (int x = x1 + (y - y1) % 2; x <= x2; x += 2) {
            kit_.plot(x, y, colour);
        }
    }
}

Picture Canvas::capture(int width, int height) {
    constexpr int scratch = 0;
    kit_.createBuffer(scratch, width, height);
    // The copy is clamped to the screen while the buffer keeps the full size: a 320 x 400 picture
    // takes only rows 0 to 199 from here.
    kit_.copyScreenToBuffer(0, 0, std::min(width, screenWidth) - 1,
                            std::min(height, screenHeight) - 1, scratch, 0, 0);
    Picture picture = *kit_.buffer(scratch);
    kit_.freeBuffer(scratch);
    return picture;
}

} // namespace zarnix::assets
