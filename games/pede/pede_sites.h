// Call-site numbers that Zarnixpede hands to checkKit with kit statuses:
// the game's own hundred, 501..599.
#pragma once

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

} // namespace zarnix::site
