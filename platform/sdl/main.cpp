// zarnix: the game in an SDL window.
#include "platform/backend.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/run_zarnix.h"

#include <cstdio>

int main(int argc, char** argv) {
    // The program reads one DOS-style command line: the words joined by blanks.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    }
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
