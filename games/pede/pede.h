#pragma once

namespace zarnix {

struct Program;

void playPede(Program& p);

} // namespace zarnix
