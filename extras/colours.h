// Putting the player's colour choice on the display.
#pragma once

namespace zarnix {

struct Program;

void applyColours(Program& p);

} // namespace zarnix
