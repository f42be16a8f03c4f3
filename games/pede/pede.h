// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zarnix {

struct Program;

void playPede(Program& p);

} // namespace zarnix
