// SPDX-License-Identifier: GPL-3.0-or-later
// Call-site numbers that Zarnixvaders hands to checkKit with kit statuses:
// the upper half of the games' last hundred, 550..599.
#pragma once

#include "core/game.h"

namespace zarnix::site {

enum : int {
    vadersMenu = 551,
    vadersLevel = 552,
    vadersShot = 553,
    vadersHit = 554,
    vadersGameOver = 555,
};

static_assert(gameInfo(Game::vaders).sites.first <= vadersMenu &&
              vadersGameOver <= gameInfo(Game::vaders).sites.last);

} // namespace zarnix::site
