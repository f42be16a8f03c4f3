// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of zarnix-sim:
//   zarnix-sim [--seed N] [--clock YYYY-MM-DDTHH:MM:SS[+HH:MM|-HH:MM|Z]]
//              [--adapter cga|mcga|ega|vga]
//              [--keys FILE|-] [--until T] [--shot T:FILE | end:FILE]... [--log FILE]
//              [--exe PATH] [-- ZARNIX-ARGUMENTS...]
#pragma once

#include "platform/headless/key_script.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarnix::sim {

struct Shot {
    std::optional<std::int64_t> hundredths; // none: when the run ends
    std::string path;
};

// Local time 2000-01-01 10:00:00 in seconds since 1970.
constexpr std::int64_t defaultStartSeconds = 946'720'800;

struct SimOptions {
    std::uint32_t seed = 1;
    std::int64_t startSeconds = defaultStartSeconds; // local date and time at the start
    int utcOffsetSeconds = 0;                        // of that local time
    int adapter = 5;                                 // what display detection finds
    std::vector<ScriptLine> script;
    std::int64_t untilHundredths = 360'000;
    std::vector<Shot> shots;
    std::string logPath;     // empty: no log
    std::string exePath;     // empty: zarnix beside the running program
    std::string commandLine; // the game's own, words joined by blanks
};

// The largest key script read, in bytes: far beyond any replay, and a
// stop for a script that never ends (a device, a pipe).
constexpr std::size_t largestKeyScript = std::size_t{16} << 20;

// An unusable command line or key script (zarnix-sim exits with status 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name; reads the key script too.
SimOptions parseSimArguments(const std::vector<std::string>& args);

// Seconds since 1970 of a local "YYYY-MM-DDTHH:MM:SS"; none when malformed.
std::optional<std::int64_t> parseClock(std::string_view text);
// Seconds ahead of UTC of "+HH:MM", "-HH:MM" (at most 14 hours) or "Z".
std::optional<int> parseUtcOffset(std::string_view text);

} // namespace zarnix::sim
