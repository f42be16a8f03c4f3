// SPDX-License-Identifier: GPL-3.0-or-later
// The three fonts of the resource library, one maker each.
#pragma once

#include "platform/kit.h"

namespace zarnix::assets {

Font makeEverydayFont(); // FONT1: 8 x 8, codes 0..255
Font makeSmallFont();    // FONT2: 6 x 8, codes 0..127
Font makeLargeFont();    // FONT3: 37 rows, ! * + - digits and capitals

} // namespace zarnix::assets
