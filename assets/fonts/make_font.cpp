// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/asset_sources.h"
#include "assets/fonts/fonts.h"

#include <stdexcept>
#include <string>

namespace zarnix::assets {

// Maps the font numbers 1 to 3 to the functions that make those fonts, and throws
// std::out_of_range for other numbers, 0 included.
Font makeFont(int n) {
    switch (n) {
    case 1:
        return makeEverydayFont();
    case 2:
        return makeSmallFont();
    case 3:
        return makeLargeFont();
    default:
        throw std::out_of_range("no library font " + std::to_string(n));
    }
}

} // namespace zarnix::assets
