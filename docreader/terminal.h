#pragma once

#include <optional>
#include <string>

namespace docreader {

// Why this terminal cannot show a screen of `rows` x `columns`: input or
// output is no terminal, TERM is unset or unknown, the terminal cannot
// place the cursor, or it is too small. The one line to tell, or none when
// curses may start. Writes nothing to the terminal.
std::optional<std::string> terminalProblem(int rows, int columns);

} // namespace docreader
