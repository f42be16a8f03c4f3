// A small PNG writer for the contact sheet: 8-bit palette images, deflated
// with runs (distance-one matches) under the fixed Huffman codes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zarnix::assets {

// `indices` holds width x height palette indices, row by row; `palette`
// holds the RGB of each index (at most 256).
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> indices,
                                    std::span<const std::uint32_t> palette);

} // namespace zarnix::assets
