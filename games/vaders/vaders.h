#pragma once

namespace zarnix {

struct Program;

void playVaders(Program& p);

} // namespace zarnix
