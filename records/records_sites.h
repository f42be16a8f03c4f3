// SPDX-License-Identifier: GPL-3.0-or-later
// Call-site numbers that the records screens hand to checkKit with kit
// statuses.
#pragma once

namespace zarnix::site {

enum : int {
    highScoresFrame = 601,
    highScoresTitle = 602,
    highScoresEntry = 603,
    highScoresMarkers = 604,
    rosterWait = 611,
    certificateFrame = 621,
};

} // namespace zarnix::site
