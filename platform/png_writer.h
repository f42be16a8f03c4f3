// SPDX-License-Identifier: GPL-3.0-or-later
// A small PNG writer (screenshots, the contact sheet): 8-bit RGB, zlib stream of fixed
// Huffman deflate blocks with a simple LZ77 match finder.
#pragma once

#include "platform/screen_image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zarnix {

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

// A zlib stream (RFC 1950) of `bytes`.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> encodePng(const RgbImage& image);

} // namespace zarnix
