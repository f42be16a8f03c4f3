// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix-sim's screen files, chosen by the file's ending: .pcx the graphics
// screen in drawing colours 0..3, .png the window's picture (640 x 480 RGB),
// .txt the 80 x 25 text screen as 25 lines (empty in graphics mode).
#pragma once

#include "platform/kit.h"

#include <string>
#include <string_view>
#include <vector>

namespace zarnix::sim {

// Width and height of the .png picture: the 4:3 window at twice 320.
constexpr int shotWidth = 640;
constexpr int shotHeight = 480;

bool isScreenFileName(std::string_view path);
std::vector<std::uint8_t> screenFileBytes(const KitState& state, std::string_view path);
// Writes the screen file; false with a line on standard error when it fails.
bool writeScreenFile(const KitState& state, const std::string& path);

} // namespace zarnix::sim
