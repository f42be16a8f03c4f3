// SPDX-License-Identifier: GPL-3.0-or-later
// The colour menus: a grid of CGA backgrounds and palettes, or four lists
// of the sixteen EGA colours, one for each drawing colour.
#pragma once

namespace zarnix {

struct Program;

// Changes take effect at once; the score file is saved on leaving when the
// choice differs from what it was on entry.
void colourMenu(Program& p);

} // namespace zarnix
