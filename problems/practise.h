// SPDX-License-Identifier: GPL-3.0-or-later
// "Practise my facts" (/P): most problems come from the player's facts to
// practise, as the answer record tells them, the rest at random.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarnix {

struct Program;

// The share of problems drawn from the facts to practise while there are
// any within the menu's operators and highest number.
inline constexpr double practiseShare = 2.0 / 3.0;

// With /P and facts to practise: perhaps one of them as the current
// problem (true), else false for a problem at random. Without /P it draws
// no random number at all.
bool drawPractiseProblem(Program& p);

// An answer just written to the answer record: the facts count it at once,
// so a fact answered right and quickly leaves the list within the game.
void notePractisedAnswer(Program& p, std::string_view game, char sign, int a, int b, int result,
                         bool correct, std::int64_t micros);

} // namespace zarnix
