// SPDX-License-Identifier: GPL-3.0-or-later
// GFT fonts: a header, a table of the pixel column where each character
// starts, and one bitmap strip holding all characters side by side (one bit a
// pixel, most significant bit leftmost).
#pragma once

#include "platform/kit.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zarnix {

constexpr std::size_t gftTableOffset = 84;

using GftMetrics = std::array<std::uint16_t, 11>;

// The metric words stored with library font n (1..3); zeros for any other n.
GftMetrics libraryFontMetrics(int n);

// The GFT bytes of `font` under `name` (cut to 32 characters). Empty when
// the font does not hold together: no characters, a column table whose size
// is not last - first + 2, or a bitmap whose size is not height x bytes a row.
std::vector<std::uint8_t> encodeGft(const Font& font, std::string_view name,
                                    const GftMetrics& metrics);

// Decodes GFT bytes into `font`. Returns kitOk, or kitErrorBadData when the
// header, table or bitmap lie outside the bytes, the table runs backwards or
// past the strip, or the font has no rows; `font` is untouched on failure.
int decodeGft(std::span<const std::uint8_t> bytes, Font& font);

} // namespace zarnix
