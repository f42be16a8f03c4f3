// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet of all library pictures, scaled up, each under a label with its
// entry name and size, in the game's starting colours.
#pragma once

#include "platform/kit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zarnix::assets {

struct SheetItem {
    std::string label;
    const Picture* picture = nullptr;
};

// PNG bytes of the sheet; labels are drawn with `font` (font 1).
std::vector<std::uint8_t> contactSheetPng(const std::vector<SheetItem>& items, const Font& font);

} // namespace zarnix::assets
