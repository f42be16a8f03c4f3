// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run of the program on zarnix-sim's headless backend, in a folder
// of its own, with the event log and the final screens read back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/kit.h"
#include "shell/run_zarnix.h"
#include "tests/support/event_log_reader.h"
#include "tests/support/files.h"
#include "tests/support/stand_in_library.h"
#include "tests/support/temporary_folder.h"

namespace zarnix::test_support {

struct RunResult {
    int status = 0;
    std::vector<Event> events;
    std::vector<std::uint8_t> screen; // the graphics screen when the run ended
    ScreenMode mode = ScreenMode::Text;
    std::vector<TextCell> textScreen;

    std::vector<const Event*> all(const std::string& kind) const {
        std::vector<const Event*> found;
        for (const Event& e : events) {
            if (e.kind == kind) {
                found.push_back(&e);
            }
        }
        return found;
    }
    // Drawn strings (graphics or text mode) that contain `needle`.
    std::vector<const Event*> texts(const std::string& needle) const {
        std::vector<const Event*> found;
        for (const Event& e : events) {
            if ((e.kind == "text" && e.field(4).find(needle) != std::string::npos) ||
                (e.kind == "tscreen" && e.field(4).find(needle) != std::string::npos)) {
                found.push_back(&e);
            }
        }
        return found;
    }
    bool drew(const std::string& needle) const { return !texts(needle).empty(); }
    std::vector<int> effects() const {
        std::vector<int> numbers;
        for (const Event* e : all("effect")) {
            numbers.push_back(std::stoi(e->field(0)));
        }
        return numbers;
    }
    int countEffect(int n) const {
        const auto list = effects();
        return static_cast<int>(std::count(list.begin(), list.end(), n));
    }
    std::int64_t firstTime(const std::string& kind, const std::string& field0 = "") const {
        for (const Event& e : events) {
            if (e.kind == kind && (field0.empty() || e.field(0) == field0)) {
                return e.time;
            }
        }
        return -1;
    }
    std::string textRow(int row) const {
        std::string line;
        for (int c = 0; c < textColumns; ++c) {
            line.push_back(static_cast<char>(
                textScreen[static_cast<size_t>((row - 1) * textColumns + c)].character));
        }
        return line;
    }
    int pixel(int x, int y) const { return screen[static_cast<size_t>(y * screenWidth + x)]; }
};

// Runs the whole program headless in a temporary folder that is also the
// current folder, with the stand-in executable unless told otherwise.
class ProgramRun {
  public:
    ProgramRun() {
        exePath = folder.file("ZARNIX.EXE");
        writeBytes(exePath, standInExecutable(standInLibrary()));
    }

    RunResult run(const std::string& script, const std::string& commandLine = "",
                  std::int64_t until = 360000) {
        sim::SimOptions options;
        options.script = sim::parseKeyScript(script);
        options.untilHundredths = until;
        options.exePath = exePath;
        options.logPath = folder.file("events.log");
        options.commandLine = commandLine;
        options.adapter = adapter;
        options.startSeconds = startSeconds;
        options.shots = shots;
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        RunResult result;
        auto keepScreen = [&result](Kit& kit) {
            const KitState& s = kit.state();
            result.screen.assign(s.screen.begin(), s.screen.end());
            result.textScreen.assign(s.textScreen.begin(), s.textScreen.end());
            result.mode = s.mode;
        };
        result.status = sim::runHeadless(options, [&](Kit& kit) {
            try {
                const int status = runZarnix(kit, commandLine);
                keepScreen(kit);
                return status;
            } catch (...) {
                keepScreen(kit);
                throw;
            }
        });
        std::filesystem::current_path(previous);
        result.events = readLog(folder.file("events.log"));
        return result;
    }

    TemporaryFolder folder;
    std::string exePath;
    int adapter = 5;
    std::int64_t startSeconds = sim::defaultStartSeconds; // local time at the start
    std::vector<sim::Shot> shots;
};

// When the title starts waiting for the space bar under `commandLine`: the
// last frame of the title scroll (pictures draw no strings a script could
// wait for). Measured once for each command line.
inline std::int64_t titleWaitStart(const std::string& commandLine = "") {
    static std::map<std::string, std::int64_t> known;
    if (auto it = known.find(commandLine); it != known.end()) {
        return it->second;
    }
    ProgramRun probe;
    const RunResult result = probe.run("", commandLine, 5000);
    std::int64_t last = -1;
    for (const Event* e : result.all("picture")) {
        if (e->field(0) == "3") {
            last = e->time;
        }
    }
    return known[commandLine] = last + 1;
}

// The key script that passes the title and chooses a player called ANN; the
// main menu then scrolls in.
inline std::string toMainMenu(const std::string& commandLine = "") {
    return std::to_string(titleWaitStart(commandLine) + 5) + " SPACE\n"
                                                             "@\"ANYWHERE!\" +10 \"ANN\" ENTER\n";
}

} // namespace zarnix::test_support
