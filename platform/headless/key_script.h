// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts of zarnix-sim: one entry a line, `#` starts a comment.
//
//   T KEYS                 at virtual time T (hundredths of a second)
//   +D KEYS                D hundredths after the previous line's keys
//   @"TEXT" [+D] KEYS      once a drawn string contains TEXT, D later
//
// KEYS are key names (ENTER, UP, ALT-D, ...), single visible characters and
// double-quoted strings that type their characters (\" and \\ inside).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarnix::sim {

struct ScriptLine {
    enum class Start { AtTime, AfterPrevious, OnText };
    Start start = Start::AtTime;
    std::int64_t hundredths = 0; // the time T, or the delay D
    std::string text;            // OnText: the text to wait for
    std::vector<std::string> keys;
    int lineNumber = 0;
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& message)
        : std::runtime_error(message), lineNumber(line) {}
    int lineNumber;
};

// The lines of a script; throws ScriptError naming the first bad line.
std::vector<ScriptLine> parseKeyScript(std::string_view script);

} // namespace zarnix::sim
