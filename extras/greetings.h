// SPDX-License-Identifier: GPL-3.0-or-later
// The surprises for a few special player names chosen at start-up.
#pragma once

#include <string_view>

namespace zarnix {

struct Program;

// A drawing with sounds for the three greeted names (and longer names that
// start with one); any other name returns at once.
void greetSpecialPlayer(Program& p, std::string_view name, bool soundOn);

// The message robot's own greeting for the two robot friends' names.
void greetRobotFriends(Program& p);

} // namespace zarnix
