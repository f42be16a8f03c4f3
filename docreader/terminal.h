// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace docreader {

// Why this terminal cannot show the manual: input or output is no
// terminal, TERM is unset or unknown, or the terminal cannot place the
// cursor. The one line to tell, or none when curses may start. A terminal
// that is only too small is no problem: the reader asks for a larger one
// and waits. Writes nothing to the terminal.
std::optional<std::string> terminalProblem();

} // namespace docreader
