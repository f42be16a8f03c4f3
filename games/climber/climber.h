// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zarnix {

struct Program;

void playClimber(Program& p);
bool playMatchScore(Program& p, long score); // true: an extra life won

} // namespace zarnix
