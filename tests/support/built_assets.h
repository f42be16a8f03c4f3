// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and fonts that the build's asset generator wrote into
// build/assets/, read once a test program: the tests play on the very
// files packed into the game's library without drawing them again.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gft.h"
#include "platform/kit.h"
#include "platform/pcx.h"
#include "platform/pictures.h"

namespace zarnix::test_support {

inline std::vector<std::uint8_t> builtAssetBytes(const std::string& name) {
    const std::string path = std::string(ZARNIX_BUILD_DIR) + "/assets/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("no " + path + " (build the zarnix-library target)");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures 0..27 by number; 5 and 14 are empty.
inline const std::vector<Picture>& builtPictures() {
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> read(picture::last + 1);
        for (const PictureSize& size : pictureSizes) {
            const auto bytes = builtAssetBytes(pictureFileName(size.number));
            if (decodePcx(bytes, read[static_cast<size_t>(size.number)]) < 0) {
                throw std::runtime_error("undecodable " + pictureFileName(size.number));
            }
        }
        return read;
    }();
    return pictures;
}

// Fonts 1..3 by number; 0 is empty.
inline const std::vector<Font>& builtFonts() {
    static const std::vector<Font> fonts = [] {
        std::vector<Font> read(4);
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "FONT" + std::to_string(n) + ".GFT";
            if (decodeGft(builtAssetBytes(name), read[static_cast<size_t>(n)]) < 0) {
                throw std::runtime_error("undecodable " + name);
            }
        }
        return read;
    }();
    return fonts;
}

} // namespace zarnix::test_support
