// SPDX-License-Identifier: GPL-3.0-or-later
// PCX pictures of two bits a pixel in one plane, run-length encoded: the
// form of the library's pictures and of the screen capture.
#pragma once

#include "platform/kit.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zarnix {

constexpr std::size_t pcxHeaderSize = 128;

struct PcxOptions {
    // RGB shown for drawing colours 0..3; they open the header's 16-colour
    // palette, which the PC's own colours 4..15 complete.
    std::array<std::uint32_t, 4> colours{0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
    // The window origin stored in the header.
    int originX = 0;
    int originY = 0;
};

// The PCX bytes of `picture` (pixels 0..3; higher values keep their low two
// bits). A picture without pixels gives an empty vector.
std::vector<std::uint8_t> encodePcx(const Picture& picture, const PcxOptions& options = {});

// Decodes a two-bit, one-plane, run-length encoded PCX into `picture`.
// Returns kitOk, or kitErrorBadData for anything else, a header that does not
// add up, or pixel data that ends early; `picture` is untouched on failure.
int decodePcx(std::span<const std::uint8_t> bytes, Picture& picture);

} // namespace zarnix
