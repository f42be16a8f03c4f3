// Call-site numbers that Zarnixvaders hands to checkKit with kit statuses.
#pragma once

namespace zarnix::site {

enum : int {
    vadersMenu = 461,
    vadersLevel = 462,
    vadersShot = 463,
    vadersHit = 464,
    vadersGameOver = 465,
};

} // namespace zarnix::site
