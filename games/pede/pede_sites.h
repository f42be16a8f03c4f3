// Call-site numbers that Zarnixpede hands to checkKit with kit statuses.
#pragma once

namespace zarnix::site {

enum : int {
    pedeMenuBlink = 451,
    pedeEquation = 452,
    pedeTick = 453,
    pedeCircles = 454,
    pedeBonusSpiral = 455,
    pedeCrashFlash = 456,
    pedeCrashPalette = 457,
    pedeCount = 458,
};

} // namespace zarnix::site
