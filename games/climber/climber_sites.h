// SPDX-License-Identifier: GPL-3.0-or-later
// Call-site numbers that Zarnix Climber hands to checkKit with kit statuses.
#pragma once

#include "core/game.h"

namespace zarnix::site {

enum : int {
    climberNumbers = 401,
    climberLevel = 402,
    climberWalk = 403,
    climberJump = 404,
    climberFall = 405,
    climberCelebration = 406,
    climberBursts = 407,
    climberReturn = 408,
    climberGameOver = 409,
    matchScore = 410,
};

static_assert(gameInfo(Game::climber).sites.first <= climberNumbers &&
              matchScore <= gameInfo(Game::climber).sites.last);

} // namespace zarnix::site
