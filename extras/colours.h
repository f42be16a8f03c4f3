// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the player's colour choice on the display.
#pragma once

namespace zarnix {

struct Program;

// A CGA background equal to one of the palette's three colours would hide it.
bool cgaBackgroundForbidden(int background, int palette);
// The colour choice onto the display; a forbidden CGA background is pushed
// one colour up first.
void applyColours(Program& p);

} // namespace zarnix
