// The global hot keys and the screens they open that the shell owns.
#pragma once

namespace zarnix {

struct Program;

void handleHotKey(Program& p);
void showHelp(Program& p);
void showDefinition(Program& p);
void confirmQuit(Program& p);
void showOrderingInformation(Program& p);
void captureScreen(Program& p);
[[noreturn]] void showClosingCredits(Program& p);
[[noreturn]] void shutdown(Program& p);

} // namespace zarnix
