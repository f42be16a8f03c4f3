// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/generator/contact_sheet.h"

#include "platform/png_writer.h"
#include "platform/screen_image.h"

#include <algorithm>
#include <array>

namespace zarnix::assets {

namespace {

// Draws pictures and their labels on one canvas of palette numbers and turns that into a PNG.
// contactSheetPng first calls layOut, which finds a place for each item and the height of the
// sheet, since the canvas can be made only when that height is known. Labels and pictures are then
// drawn at those places, and the palette turns numbers into RGB at the very end.
constexpr int scale = 2;
constexpr int sheetWidth = 1360;
constexpr int margin = 24;
constexpr int labelScale = 1;
constexpr int labelGap = 4;

// Palette of the sheet: drawing colours 0..3 as the game starts (blue, light
// green, light red, yellow), then the sheet's own background, frame and ink.
constexpr std::array<std::uint32_t, 7> sheetPalette{0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55,
                                                    0x404040, 0xA0A0A0, 0xFFFFFF};
constexpr std::uint8_t background = 4, frame = 5, ink = 6;

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Points outside the canvas are dropped, so the drawing functions need no clipping of their
    // own.
    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            pixels[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    void fill(int x, int y, int w, int h, std::uint8_t colour) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                set(x + i, y + j, colour);
            }
        }
    }
};

int glyphWidth(const Font& font, int code) {
    if (code < font.firstChar || code > font.lastChar) {
        return 0;
    }
    // A glyph's width is the distance to the start of the next one, so columnStart needs one entry
    // more than there are characters.
    std::size_t i = static_cast<std::size_t>(code - font.firstChar);
    return font.columnStart[i + 1] - font.columnStart[i];
}

// Does not check the code: drawLabel gets width 0 for a code outside the font and so never asks
// for its pixels.
bool glyphPixel(const Font& font, int code, int col, int row) {
    int column = font.columnStart[static_cast<std::size_t>(code - font.firstChar)] + col;
    std::uint8_t byte = font.bitmap[static_cast<std::size_t>(row) * font.bytesPerRow + column / 8];
    // The leftmost pixel is the highest bit: column 13 is in byte 1, shifted right by 2. The shift
    // binds tighter than the &.
    return byte >> (7 - column % 8) & 1;
}

void drawLabel(Canvas& canvas, int x, int y, const std::string& text, const Font& font) {
    for (char c : text) {
        // Through unsigned char, since a plain char above 127 may be negative.
        int code = static_cast<unsigned char>(c);
        int width = glyphWidth(font, code);
        for (int row = 0; row < font.height; ++row) {
            for (int col = 0; col < width; ++col) {
                if (glyphPixel(font, code, col, row)) {
                    canvas.fill(x + col * labelScale, y + row * labelScale, labelScale, labelScale,
                                ink);
                }
            }
        }
        x += width * labelScale;
    }
}

void drawPicture(Canvas& canvas, int x, int y, const Picture& picture) {
    int w = picture.width * scale, h = picture.height * scale;
    // The frame is a filled box that the picture then covers, leaving a border 2 pixels wide.
    canvas.fill(x - 2, y - 2, w + 4, h + 4, frame);
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            canvas.fill(x + px * scale, y + py * scale, scale, scale, picture.at(px, py) & 3);
        }
    }
}

int labelWidth(const Font& font, const std::string& text) {
    int width = 0;
    for (char c : text) {
        width += glyphWidth(font, static_cast<unsigned char>(c));
    }
    return width * labelScale;
}

struct Placement {
    int x = 0;
    int y = 0;
};

// Shelves from left to right, a new shelf when a cell does not fit.
std::vector<Placement> layOut(const std::vector<SheetItem>& items, const Font& font, int& height) {
    int labelHeight = font.height * labelScale;
    std::vector<Placement> places;
    int x = margin, y = margin, shelfHeight = 0;
    for (const SheetItem& item : items) {
        int w = std::max(item.picture->width * scale, labelWidth(font, item.label));
        int h = labelHeight + labelGap + item.picture->height * scale;
        // The first cell of a shelf is placed even if it is too wide, which avoids an empty shelf.
        // With cells 640 wide, the second starts at 688 and ends at 1328, within 1336; a third
        // would start at 1352 and moves down.
        if (x > margin && x + w > sheetWidth - margin) {
            x = margin;
            y += shelfHeight + margin;
            shelfHeight = 0;
        }
        places.push_back({x, y});
        x += w + margin;
        shelfHeight = std::max(shelfHeight, h);
    }
    // Without items this gives 48, the two margins.
    height = y + shelfHeight + margin;
    return places;
}

} // namespace

std::vector<std::uint8_t> contactSheetPng(const std::vector<SheetItem>& items, const Font& font) {
    int labelHeight = font.height * labelScale;
    int height = 0;
    std::vector<Placement> places = layOut(items, font, height);
    Canvas canvas{
        sheetWidth, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(sheetWidth) * height, background)};
    for (std::size_t i = 0; i < items.size(); ++i) {
        drawLabel(canvas, places[i].x, places[i].y, items[i].label, font);
        drawPicture(canvas, places[i].x, places[i].y + labelHeight + labelGap, *items[i].picture);
    }
    RgbImage image{canvas.width, canvas.height, {}};
    image.pixels.reserve(canvas.pixels.size());
    for (std::uint8_t index : canvas.pixels) {
        image.pixels.push_back(sheetPalette[index]);
    }
    return encodePng(image);
}

} // namespace zarnix::assets
