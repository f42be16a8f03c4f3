// zarnix: the game in an SDL window.
#include "platform/backend.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/run_zarnix.h"

#include <cstdio>
#include <exception>

namespace {

// The program reads one DOS-style command line: the words joined by blanks.
std::string commandLineOf(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    return commandLine;
}

int play(const std::string& commandLine) {
    std::string error;
    auto backend = zarnix::SdlBackend::open(error);
    if (!backend) {
        std::fprintf(stderr, "zarnix: cannot open a window (no display?): %s\n", error.c_str());
        return 1;
    }
    try {
        zarnix::Kit kit(*backend);
        return zarnix::runZarnix(kit, commandLine);
    } catch (const zarnix::ProgramExit& exit) {
        return exit.status;
    }
}

} // namespace

// Nothing leaves main unreported: a failure nobody expected gets one line.
int main(int argc, char** argv) {
    try {
        return play(commandLineOf(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnix: the program failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "zarnix: the program failed\n");
    }
    return 3;
}
