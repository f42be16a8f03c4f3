// SPDX-License-Identifier: GPL-3.0-or-later
// Call-site numbers that the explanations and the level menu hand to
// checkKit with kit statuses.
#pragma once

namespace zarnix::site {

enum : int {
    explainDelay = 301,
    additionDelay = 302,
    subtractionDelay = 303,
    multiplicationDelay = 304,
    divisionDelay = 305,
    levelMenuDelay = 306,
    levelMenuJustify = 307,
    levelMenuColours = 308,
    levelMenuText = 309,
};

} // namespace zarnix::site
