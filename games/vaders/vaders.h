// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zarnix {

struct Program;

void playVaders(Program& p);

} // namespace zarnix
