#include "extras/robots.h"

#include "shell/program.h"

namespace zarnix {

// No robot has been drawn yet: a right answer goes on without one.
void robotReward(Program&) {}

} // namespace zarnix
