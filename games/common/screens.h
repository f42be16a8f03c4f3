// Screens shared by the three games: the picture catalogue and the welcome.
#pragma once

namespace zarnix {

struct Program;

void showPicture(Program& p, int code);
void showWelcome(Program& p);

} // namespace zarnix
