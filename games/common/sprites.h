// SPDX-License-Identifier: GPL-3.0-or-later
// Building the game images of Sprites at start-up.
#pragma once

#include "core/sprites.h"

namespace zarnix {

struct Program;
void buildSprites(Program& p);

} // namespace zarnix
