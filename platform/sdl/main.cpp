// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix: the game in an SDL window.
#include "platform/backend.h"
#include "platform/dos_input.h"
#include "platform/event_log.h"
#include "platform/kit.h"
#include "platform/program_information.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/run_zarnix.h"

#include <cstdio>
#include <exception>
#include <malloc.h>
#include <string_view>

namespace {

// Starts the game from the command line and turns the outcome into an exit status. Requests for
// information are answered first; otherwise the arguments become one DOS-style command line, and
// play builds the backend, the optional event log and the kit, in that order, before running the
// game. The status is 0 after an information request, 1 without a window, 3 after an exception
// that reaches main, and otherwise what the run returns.
constexpr const char* usageText =
    "Usage: zarnix [OPTIONS]\n"
    "Zarnix Math Games: three arithmetic arcade games for children.\n"
    "\n"
    "Options, in any order and case, with or without blanks between them:\n"
    "  /N          sound off (the S key switches it)\n"
    "  /D          keep a log of every game in ZARNIX.DAT and of every answer\n"
    "              in ZARNIX.CSV\n"
    "  /P          practise my facts: with /D, most problems come from the\n"
    "              facts this player answers wrong or slowly in ZARNIX.CSV\n"
    "  /T          take turns: the player names after every game\n"
    "  /R          no robots\n"
    "  /SD         no colour flash when the snake crashes\n"
    "  /CGA        the CGA colour menu\n"
    "  /\\FOLDER    the folder of ZARNIX.SCO, ZARNIX.DAT and ZARNIX.CSV, with\n"
    "              backslashes for slashes: '/\\home\\ann\\maths' is\n"
    "              /home/ann/maths\n"
    "  --desktop   keep ZARNIX.SCO, ZARNIX.DAT, ZARNIX.CSV and TEMP.PCX in\n"
    "              $XDG_DATA_HOME/zarnix (~/.local/share/zarnix)\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "The manual: docreader, or man zarnix.\n";

// --help and --version answer at once, without a window.
bool answeredInformation(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program's own name.
    return zarnix::answeredInformation({argv + 1, argv + argc},
                                       {"zarnix", ZARNIX_VERSION, usageText});
}

int play(const std::string& commandLine) {
    std::string error;
    auto backend = zarnix::SdlBackend::open(error);
    // Only a window that fails to open ends up here; without a sound device the backend still
    // opens and plays silently.
    if (!backend) {
        std::fprintf(stderr, "zarnix: cannot open a window (no display?): %s\n", error.c_str());
        return 1;
    }
    // The file, the log and the kit are declared after the backend and so destroyed before it. The
    // log's clock and idle callbacks hold a reference to the local backend pointer, and the log
    // gets only a raw pointer to the file, so both must outlive it.
    const auto logFile = zarnix::eventLogFileAsked("zarnix");
    zarnix::EventLog log([&backend] { return backend->nowMicros(); }, logFile.get());
    log.alsoLogIdle([&backend] { return backend->showsAllStaged(); });
    // The log object exists either way. Without a file a null pointer is handed on in its place,
    // which the backend checks before it reports a shown frame.
    zarnix::EventLog* asked = logFile ? &log : nullptr;
    backend->logFramesTo(asked);
    zarnix::Kit kit(*backend);
    return zarnix::runWithEventLog(
        kit, asked, [&commandLine](zarnix::Kit& k) { return zarnix::runZarnix(k, commandLine); });
}

} // namespace

// Nothing leaves main unreported: a failure nobody expected gets one line.
int main(int argc, char** argv) {
    // The threads SDL starts and ends (the sound device's) would each leave
    // a malloc arena of their own behind.
    mallopt(M_ARENA_MAX, 1);
    try {
        if (answeredInformation(argc, argv)) {
            return 0;
        }
        return play(zarnix::dosCommandLine(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnix: the program failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zarnix: the program failed\n");
    }
    // Reached only from the handlers above, since both paths through the try block return.
    return 3;
}
