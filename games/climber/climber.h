#pragma once

#include <string>

namespace zarnix {

struct Program;

void playClimber(Program& p);
std::string playMatchScore(Program& p, long score); // "YES" or "NO"

} // namespace zarnix
