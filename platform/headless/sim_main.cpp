// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix-sim: the whole game program on the headless platform.
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"
#include "platform/program_information.h"
#include "shell/run_zarnix.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

namespace {

// Runs the game headless from one command line. main first lets answeredInformation deal with the
// words that only ask for a text, then has parseSimArguments build the options, and passes
// runHeadless a callback that starts the game on the Kit it is given. The value runHeadless
// returns becomes the exit status, while exceptions end in the handlers, with 2 for a UsageError
// and 3 for the rest.
constexpr const char* usageText =
    "Usage: zarnix-sim [OPTIONS] [-- ZARNIX-OPTIONS...]\n"
    "Zarnix Math Games without a window, on a virtual clock: keys from a\n"
    "script, the screen and a log of events to files.\n"
    "\n"
    "Options:\n"
    "  --seed N          seed of the random generator, 0..4294967295 (1)\n"
    "  --clock YYYY-MM-DDTHH:MM:SS[+HH:MM|-HH:MM|Z]\n"
    "                    local date and time at the start, and how far that is\n"
    "                    ahead of UTC (2000-01-01T10:00:00+00:00)\n"
    "  --adapter cga|mcga|ega|vga\n"
    "                    what display detection finds (vga)\n"
    "  --keys FILE       the key script; - reads standard input (no keys)\n"
    "  --until T         stop at virtual time T if the game has not ended\n"
    "                    (360000, one hour)\n"
    "  --shot T:FILE     write the screen to FILE (.pcx, .png or .txt) at time T,\n"
    "                    or with end:FILE when the run ends; repeatable\n"
    "  --log FILE        write the event log to FILE\n"
    "  --exe PATH        the executable whose resource library is read\n"
    "                    (zarnix beside zarnix-sim)\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Times are virtual hundredths of a second since the start. Everything\n"
    "after -- is the game's own command line (zarnix --help lists it).\n"
    "Exit status: the game's own; 0 when --until stopped it; 2 for an\n"
    "unusable command line or key script.\n"
    "\n"
    "The key script and the event log: man zarnix-sim.\n";

// --help and --version before -- answer at once, without a run; after --
// they belong to the game.
bool answeredInformation(int argc, char** argv) {
    // Comparing with a string_view compares the characters, not the pointers. Without a "--" the
    // search ends at argv + argc and all words are looked at; in "--seed 5 -- --help" only the
    // first two are.
    char** const gameWords = std::find(argv + 1, argv + argc, std::string_view("--"));
    return zarnix::answeredInformation({argv + 1, gameWords},
                                       {"zarnix-sim", ZARNIX_VERSION, usageText});
}

} // namespace

int main(int argc, char** argv) {
    using namespace zarnix::sim;
    try {
        // Must come before parseSimArguments, which would refuse --help and --version as unknown
        // options.
        if (answeredInformation(argc, argv)) {
            return 0;
        }
        const SimOptions options =
            parseSimArguments(std::vector<std::string>(argv + 1, argv + argc));
        // The callback holds options by reference, which works because options lives until
        // runHeadless has returned.
        return runHeadless(options, [&options](zarnix::Kit& kit) {
            return zarnix::runZarnix(kit, options.commandLine);
        });
    } catch (const UsageError& e) {
        // This handler has to stay ahead of the one for std::exception, from which UsageError
        // derives; otherwise a bad command line would end with 3. Key script errors arrive here
        // too, as readScript turns them into UsageError.
        std::fprintf(stderr, "zarnix-sim: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnix-sim: the program failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zarnix-sim: the program failed\n");
    }
    // Reached only from the two handlers above, as the other paths return.
    return 3;
}
