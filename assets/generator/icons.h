// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the robot head of X001 on the game's starting
// background, for the desktop (hicolor PNGs) and for the window itself.
#pragma once

#include "platform/screen_image.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zarnix::assets {

inline constexpr std::array<int, 8> iconSizes{16, 22, 24, 32, 48, 64, 128, 256};
// The web page's app icons add the sizes that browsers install apps with.
inline constexpr std::array<int, 2> webIconSizes{192, 512};
inline constexpr int windowIconSize = 64;

RgbImage iconImage(int size);
std::vector<std::uint8_t> iconPng(int size);

// A C++ header defining windowIconWidth, windowIconHeight and
// windowIconRgb (three bytes a pixel, rows top to bottom).
std::string windowIconHeader();

} // namespace zarnix::assets
