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

// Nearest-neighbour scaling to width x height.
RgbImage scaleImage(const RgbImage& image, int width, int height);

} // namespace zarnix
