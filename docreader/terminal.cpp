// SPDX-License-Identifier: GPL-3.0-or-later
#include "docreader/terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace docreader {

namespace {

bool hasString(const char* capability) {
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

bool hasFlag(const char* capability) {
    return tigetflag(capability) > 0;
}

// In quotes, with anything unprintable shown as '?', so that no terminal
// type can smuggle a control sequence into the message.
std::string quoted(std::string text) {
    for (char& c : text) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    return "\"" + text + "\"";
}

// Reads the terminal's description without sending it anything and checks
// what the screen needs; leaves no terminal description behind.
std::optional<std::string> descriptionProblem(const std::string& type) {
    int error = 0;
    if (setupterm(type.c_str(), STDOUT_FILENO, &error) != OK) {
        return error == 0 ? "docreader does not know the terminal type " + quoted(type) + "."
                          : std::string("docreader finds no terminal descriptions (terminfo).");
    }
    std::optional<std::string> problem;
    if (!hasString("cup") || hasFlag("hc") || hasFlag("gn")) {
        problem =
            "docreader needs a terminal that can place the cursor; " + quoted(type) + " cannot.";
    }
    del_curterm(cur_term);
    return problem;
}

} // namespace

std::optional<std::string> terminalProblem() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        return "docreader needs a terminal for its input and output.";
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        return "docreader needs the terminal's type in TERM.";
    }
    return descriptionProblem(type);
}

} // namespace docreader
