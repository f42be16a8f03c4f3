// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for build/zarnix: an executable carrying a resource library of
// plain striped pictures and the built-in character set as fonts, for tests
// that run the program without the real assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gft.h"
#include "platform/kit.h"
#include "platform/library.h"
#include "platform/pcx.h"
#include "platform/pictures.h"

namespace zarnix::test_support {

using Bytes = std::vector<std::uint8_t>;

// A picture of stripes whose colours depend on its number, so that each
// picture is told from the others on the screen.
inline Picture stripedPicture(int k, int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<size_t>(y * width + x)] =
                static_cast<std::uint8_t>((x / 4 + y / 3 + k) % 4);
        }
    }
    return picture;
}

// Font 1 (8 x 8, all 256 codes) and font 2 (6 x 8, codes 0..127) from the
// built-in character set; font 3 a tall font of plain blocks.
inline Font standInFont(int n) {
    const auto rom = romFont();
    Font font;
    if (n == 3) {
        font.firstChar = 33;
        font.lastChar = 90;
        font.height = 37;
        const int count = font.lastChar - font.firstChar + 1;
        font.bytesPerRow = count * 2;
        for (int i = 0; i <= count; ++i) {
            font.columnStart.push_back(16 * i);
        }
        font.bitmap.assign(static_cast<size_t>(font.height * font.bytesPerRow), 0x7E);
        return font;
    }
    const int width = n == 1 ? 8 : 6;
    const int glyphs = n == 1 ? 256 : 128;
    font.firstChar = 0;
    font.lastChar = 255;
    font.height = 8;
    font.bytesPerRow = glyphs * width / 8;
    for (int c = 0; c <= 256; ++c) {
        font.columnStart.push_back(width * std::min(c, glyphs));
    }
    font.bitmap.assign(static_cast<size_t>(8 * font.bytesPerRow), 0);
    for (int c = 0; c < glyphs; ++c) {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < width; ++col) {
                if ((rom[static_cast<size_t>(c * 8 + row)] >> (7 - col)) & 1) {
                    const int bit = c * width + col;
                    font.bitmap[static_cast<size_t>(row * font.bytesPerRow + bit / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (bit % 8));
                }
            }
        }
    }
    return font;
}

inline Bytes standInLibrary() {
    std::vector<PackedEntry> entries;
    for (int n = 1; n <= 3; ++n) {
        entries.push_back({"FONT" + std::to_string(n) + ".GFT",
                           encodeGft(standInFont(n), "FONT", libraryFontMetrics(n)),
                           0,
                           0});
    }
    for (const PictureSize& size : pictureSizes) {
        entries.push_back({pictureFileName(size.number),
                           encodePcx(stripedPicture(size.number, size.width, size.height)),
                           0,
                           0});
    }
    return packResourceLibrary(entries, "stand-in", "ZARNIX TEST LIBRARY");
}

// A 512-byte MZ image followed by `appended`.
inline Bytes standInExecutable(const Bytes& appended) {
    Bytes exe(512, 0);
    exe[0] = 'M';
    exe[1] = 'Z';
    exe[4] = 1; // one page, the last one full
    exe.insert(exe.end(), appended.begin(), appended.end());
    return exe;
}

} // namespace zarnix::test_support
