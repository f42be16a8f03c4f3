// SPDX-License-Identifier: GPL-3.0-or-later
// What the asset generator packs: the 26 pictures and 3 fonts, each made by
// drawing code or pixel maps in assets/pictures/ and assets/fonts/.
#pragma once

#include "platform/kit.h"

namespace zarnix::assets {

// Picture k of the library (0..27, not 5 or 14), at its inventory size.
Picture makePicture(int k);

// Font n of the library (1..3), as the kit uses it once loaded.
Font makeFont(int n);

} // namespace zarnix::assets
