#include "platform/screen_image.h"

namespace zarnix {

namespace {

void renderGraphics(const ScreenView& screen, std::uint32_t* pixels) {
    std::array<std::uint32_t, 4> rgb{};
    for (std::size_t c = 0; c < rgb.size(); ++c) {
        rgb[c] = pcColourRgb(screen.palette[c] & 15);
    }
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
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
            const bool cursorHere =
                showCursor && row + 1 == screen.cursorRow && column + 1 == screen.cursorColumn;
            for (int y = 0; y < 8; ++y) {
                const std::uint8_t bits = (cursorHere && y == 7)
                                              ? 0xFF
                                              : font[static_cast<size_t>(cell.character) * 8 + y];
                std::uint32_t* out =
                    pixels + static_cast<size_t>(row * 8 + y) * textScreenWidth + column * 8;
                for (int x = 0; x < 8; ++x) {
                    out[x] = (bits & (0x80 >> x)) != 0 ? fg : bg;
                }
            }
        }
    }
}

} // namespace

void renderScreenInto(const ScreenView& screen, std::uint32_t* pixels, bool showCursor) {
    if (screen.mode == ScreenMode::Graphics) {
        renderGraphics(screen, pixels);
    } else {
        renderText(screen, pixels, showCursor);
    }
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
        const int sy = static_cast<int>(static_cast<long>(y) * image.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long>(x) * image.width / width);
            out.pixels[static_cast<size_t>(y) * width + x] = image.at(sx, sy);
        }
    }
    return out;
}

} // namespace zarnix
