// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as the player sees it, in RGB: the graphics screen through the
// palette, or the 80 x 25 text screen drawn with the built-in character set.
// Shared by the window and by zarnix-sim's screenshots.
#pragma once

#include "platform/kit.h"

#include <cstdint>
#include <vector>

namespace zarnix {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row-major
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr int textScreenWidth = textColumns * 8; // 640 x 200 pixels of text mode

// 320 x 200 in graphics mode, 640 x 200 in text mode. With `showCursor` the
// text cursor is drawn as an underline in its cell's colour.
RgbImage renderScreen(const ScreenView& screen, bool showCursor = false);

// Into `pixels` (width x 200, width 320 or 640 by the mode), without
// allocating: for the window's per-frame update.
void renderScreenInto(const ScreenView& screen, std::uint32_t* pixels, bool showCursor);

// A part of the screen image, in its pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rect holding both.
PixelRect unite(const PixelRect& a, const PixelRect& b);

// Into `pixels`, only rows [top, bottom) of the graphics screen.
void renderGraphicsRows(const ScreenView& screen, std::uint32_t* pixels, int top, int bottom);

// Nearest-neighbour scaling of `fromSize` pixels onto `toSize`: the source
// pixel that destination pixel `to` shows, and the first destination pixel
// that shows source pixel `from` (or toSize for from = fromSize).
constexpr int nearestSource(int to, int fromSize, int toSize) {
    return static_cast<int>(static_cast<long>(to) * fromSize / toSize);
}
constexpr int firstShowing(int from, int fromSize, int toSize) {
    return static_cast<int>((static_cast<long>(from) * toSize + fromSize - 1) / fromSize);
}

// Nearest-neighbour scaling to width x height.
RgbImage scaleImage(const RgbImage& image, int width, int height);

} // namespace zarnix
