// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix in a web page: the page puts the resource library and the data
// folder in place, then starts this with the command line of its address.
#include "platform/backend.h"
#include "platform/dos_input.h"
#include "platform/event_log.h"
#include "platform/kit.h"
#include "platform/virtual_backend.h"
#include "platform/web/web_backend.h"
#include "shell/run_zarnix.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

// clang-format off
EM_JS(void, zarnixEnded, (int status, const char* failure), {
    Module.page.programEnded(status, UTF8ToString(failure));
});
EM_JS(int, zarnixEventLogAsked, (), {
    return Module.page.eventLog ? 1 : 0;
});
EM_JS(void, zarnixEventLogLine, (const char* line, int length), {
    Module.page.eventLog(UTF8ToString(line, length));
});
// clang-format on

namespace {

constexpr const char* libraryPath = "/ZARNIX.LIB";

// The event log goes to the page, line by line, when its address asks for it.
zarnix::EventLog::LineWriter eventLogToPage() {
    if (zarnixEventLogAsked() == 0) {
        return {};
    }
    return [](std::string_view line) {
        zarnixEventLogLine(line.data(), static_cast<int>(line.size()));
    };
}

int play(const std::string& commandLine) {
    zarnix::WebBackend backend(libraryPath);
    const auto toPage = eventLogToPage();
    zarnix::EventLog log([&backend] { return backend.nowMicros(); }, toPage);
    log.alsoLogIdle([&backend] { return backend.showsAllStaged(); });
    zarnix::EventLog* asked = toPage ? &log : nullptr;
    backend.logFramesTo(asked);
    zarnix::Kit kit(backend);
    return zarnix::runWithEventLog(
        kit, asked, [&commandLine](zarnix::Kit& k) { return zarnix::runZarnix(k, commandLine); });
}

// A machine with nothing attached whose first wait ends the program.
class Rehearsal : public zarnix::VirtualBackend {
  public:
    Rehearsal() { executable = libraryPath; }
    void sleepUntil(zarnix::Kit& /*kit*/, std::int64_t /*micros*/) override {
        throw zarnix::ProgramExit{0};
    }
    void pumpEvents(zarnix::Kit& /*kit*/) override { throw zarnix::ProgramExit{0}; }
};

int ended(int status, const std::string& failure) {
    zarnixEnded(status, failure.c_str());
    return status;
}

} // namespace

// For the page's Files panel: why `size` bytes at `bytes` cannot replace
// the game's file `name`, "" when they can; the page frees the answer.
extern "C" EMSCRIPTEN_KEEPALIVE char* zarnixWhyNotUsableAs(const char* name,
                                                           const std::uint8_t* bytes, int size) {
    const std::string why =
        zarnix::whyNotUsableAs(name, {bytes, static_cast<std::size_t>(std::max(size, 0))});
    char* answer = static_cast<char*>(std::malloc(why.size() + 1));
    if (answer != nullptr) {
        std::memcpy(answer, why.c_str(), why.size() + 1);
    }
    return answer;
}

// The program's start up to its first wait, with nothing shown or heard
// and no file written: the browser compiles each function of the program
// when it first runs, which the page has it do here, before the click,
// rather than between the click and the title.
extern "C" EMSCRIPTEN_KEEPALIVE void zarnixRehearse() {
    try {
        Rehearsal backend;
        zarnix::Kit kit(backend);
        zarnix::runZarnix(kit, "");
    } catch (...) {
        // a rehearsal that failed only leaves the compiling to the game
    }
}

// A failure nobody expected gets one line and the page's report.
int main(int argc, char** argv) {
    try {
        return ended(play(zarnix::dosCommandLine(argc, argv)), "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarnix: the program failed: %s\n", e.what());
        return ended(3, std::string("the program failed: ") + e.what());
    } catch (...) {
        std::fprintf(stderr, "zarnix: the program failed\n");
        return ended(3, "the program failed");
    }
}
