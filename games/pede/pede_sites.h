// SPDX-License-Identifier: GPL-3.0-or-later
// Call-site numbers that Zarnixpede hands to checkKit with kit statuses:
// the game's own hundred, 501..599.
#pragma once

#include "core/game.h"

namespace zarnix::site {

enum : int {
    pedeMenuBlink = 501,
    pedeEquation = 502,
    pedeTick = 503,
    pedeCircles = 504,
    pedeBonusSpiral = 505,
    pedeCrashFlash = 506,
    pedeCrashPalette = 507,
    pedeCount = 508,
};

static_assert(gameInfo(Game::pede).sites.first <= pedeMenuBlink &&
              pedeCount <= gameInfo(Game::pede).sites.last);

} // namespace zarnix::site
