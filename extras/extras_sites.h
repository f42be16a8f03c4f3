// SPDX-License-Identifier: GPL-3.0-or-later
// Call-site numbers that the boss screen, the colour menus, the greetings,
// the robots and the pause hand to checkKit with kit statuses.
#pragma once

namespace zarnix::site {

enum : int {
    bossTextMode = 701,
    bossGraphicsMode = 702,
    colourMenuDelay = 711,
    colourMenuText = 712,
    greetingDelay = 721,
    robotText = 733,
    robotDelay = 734,
    tallRobotRise = 735,
    carRobotText = 736,
    carRobotDrive = 737,
    pauseDelay = 741,
};

} // namespace zarnix::site
