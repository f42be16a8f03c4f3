// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/generator/icons.h"

#include "assets/asset_sources.h"
#include "platform/png_writer.h"

#include <algorithm>

namespace zarnix::assets {

namespace {

// Makes square icons from one library picture and writes them as PNG bytes or as C++ source text.
// iconImage colours the picture and fits it to the wanted size; iconPng and windowIconHeader only
// encode its result.
constexpr int robotHeadPicture = 1;
// The colours the game starts with: blue, light green, light red, yellow.
constexpr std::array<int, 4> startColours{1, 10, 12, 14};

RgbImage pictureInStartColours(const Picture& picture) {
    RgbImage image{picture.width, picture.height, {}};
    image.pixels.reserve(picture.pixels.size());
    for (std::uint8_t pixel : picture.pixels) {
        // Pixels must be 0 to 3, as they index the four start colours unchecked.
        image.pixels.push_back(pcColourRgb(startColours[pixel]));
    }
    return image;
}

// Does not clip: the image must fit inside the canvas at the given place.
void paste(RgbImage& canvas, const RgbImage& image, int left, int top) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            canvas.pixels[static_cast<std::size_t>(top + y) * canvas.width + left + x] =
                image.at(x, y);
        }
    }
}

} // namespace

// Big icons keep the head's pixels square (a whole-number enlargement);
// small ones squeeze it to the icon's size.
RgbImage iconImage(int size) {
    const RgbImage head = pictureInStartColours(makePicture(robotHeadPicture));
    const int longest = std::max(head.width, head.height);
    // At most 15/16 of the icon is used, rounded down to a whole factor. For a longest side of 50,
    // size 64 gives 60 / 50 = 1, while size 48 gives 45 / 50 = 0 and takes the squeezing path.
    const int factor = size * 15 / 16 / longest;
    if (factor < 1) {
        return scaleImage(head, size, size);
    }
    RgbImage canvas{size, size,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size,
                                               pcColourRgb(startColours[0]))};
    const RgbImage big = scaleImage(head, head.width * factor, head.height * factor);
    // An odd pixel left over goes to the right or bottom edge.
    paste(canvas, big, (size - big.width) / 2, (size - big.height) / 2);
    return canvas;
}

std::vector<std::uint8_t> iconPng(int size) {
    return encodePng(iconImage(size));
}

std::string windowIconHeader() {
    const RgbImage icon = iconImage(windowIconSize);
    std::string out = "// Made by zarnix-assets icons: the window's icon.\n#pragma once\n\n"
                      "constexpr int windowIconWidth = " +
                      std::to_string(icon.width) +
                      ";\nconstexpr int windowIconHeight = " + std::to_string(icon.height) +
                      ";\nconstexpr unsigned char windowIconRgb[] = {";
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const std::uint32_t rgb = icon.pixels[i];
        out += (i % 4 == 0 ? "\n   " : "");
        // Red, green, blue: 0x0000AA becomes 0, 0, 170. The comma after the last number is allowed
        // in an initializer.
        for (int shift : {16, 8, 0}) {
            out += " " + std::to_string((rgb >> shift) & 0xFF) + ",";
        }
    }
    return out + "\n};\n";
}

} // namespace zarnix::assets
