// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_image.h"

#include <algorithm>

namespace zarnix {

namespace {

// Turns a screen view into 0xRRGGBB pixels, stored row by row without padding, and does the
// rectangle and scaling arithmetic around them. The mode picks the path: graphics pixels go
// through the four-entry palette, text cells through the character set. renderScreen allocates an
// image of the right width, while the two variants that write into a caller's buffer rely on it
// being large enough for the mode.
void renderGraphics(const ScreenView& screen, std::uint32_t* pixels, int top, int bottom) {
    std::array<std::uint32_t, 4> rgb{};
    for (std::size_t c = 0; c < rgb.size(); ++c) {
        rgb[c] = pcColourRgb(screen.palette[c] & 15);
    }
    const auto end = static_cast<std::size_t>(bottom) * screenWidth;
    for (auto i = static_cast<std::size_t>(top) * screenWidth; i < end; ++i) {
        pixels[i] = rgb[screen.pixels[i] & 3];
    }
}

void renderText(const ScreenView& screen, std::uint32_t* pixels, bool showCursor) {
    const auto font = romFont();
    for (int row = 0; row < textRows; ++row) {
        for (int column = 0; column < textColumns; ++column) {
            const TextCell& cell =
                screen.textCells[static_cast<size_t>(row) * textColumns + column];
            const std::uint32_t fg = pcColourRgb(cell.foreground & 15);
            const std::uint32_t bg = pcColourRgb(cell.background & 15);
            // The screen's cursor position counts from 1, the loop's row and column from 0.
            const bool cursorHere =
                showCursor && row + 1 == screen.cursorRow && column + 1 == screen.cursorColumn;
            for (int y = 0; y < 8; ++y) {
                // Each character has 8 bytes in the font, one per pixel row from the top, so
                // character 65 starts at byte 520. The cursor replaces the bottom row with eight
                // foreground pixels.
                const std::uint8_t bits = (cursorHere && y == 7)
                                              ? 0xFF
                                              : font[static_cast<size_t>(cell.character) * 8 + y];
                std::uint32_t* out =
                    pixels + static_cast<size_t>(row * 8 + y) * textScreenWidth + column * 8;
                for (int x = 0; x < 8; ++x) {
                    // The highest bit is the leftmost pixel: 0x81 lights only x = 0 and x = 7.
                    out[x] = (bits & (0x80 >> x)) != 0 ? fg : bg;
                }
            }
        }
    }
}

} // namespace

void renderScreenInto(const ScreenView& screen, std::uint32_t* pixels, bool showCursor) {
    if (screen.mode == ScreenMode::Graphics) {
        renderGraphics(screen, pixels, 0, screenHeight);
    } else {
        renderText(screen, pixels, showCursor);
    }
}

void renderGraphicsRows(const ScreenView& screen, std::uint32_t* pixels, int top, int bottom) {
    // The rows keep their place in the full image, so pixels must point to row 0 and not to row
    // top.
    renderGraphics(screen, pixels, std::max(top, 0), std::min(bottom, screenHeight));
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rect must not take part in the minimum below: its default corner at 0, 0 would
    // stretch the result to the image's origin.
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    // For example, {10, 20, 5, 5} and {12, 30, 10, 2} have their far edges at 22 and 32, which
    // gives {10, 20, 12, 12}.
    return {left, top, right - left, bottom - top};
}

RgbImage renderScreen(const ScreenView& screen, bool showCursor) {
    RgbImage image;
    image.width = screen.mode == ScreenMode::Graphics ? screenWidth : textScreenWidth;
    image.height = screenHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    renderScreenInto(screen, image.pixels.data(), showCursor);
    return image;
}

RgbImage scaleImage(const RgbImage& image, int width, int height) {
    RgbImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int sy = nearestSource(y, image.height, height);
        for (int x = 0; x < width; ++x) {
            // Rounds down: from 320 to 640 wide, x = 4 and x = 5 both show source column 2, and x
            // = 639 shows column 319.
            const int sx = nearestSource(x, image.width, width);
            out.pixels[static_cast<size_t>(y) * width + x] = image.at(sx, sy);
        }
    }
    return out;
}

} // namespace zarnix
