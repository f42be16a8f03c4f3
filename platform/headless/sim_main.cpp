// zarnix-sim: the whole game program on the headless platform.
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"
#include "shell/run_zarnix.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using namespace zarnix::sim;
    try {
        const SimOptions options =
            parseSimArguments(std::vector<std::string>(argv + 1, argv + argc));
        return runHeadless(options, [&options](zarnix::Kit& kit) {
            return zarnix::runZarnix(kit, options.commandLine);
        });
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zarnix-sim: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnix-sim: the program failed: %s\n", e.what());
        return 3;
    }
}
