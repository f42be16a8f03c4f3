// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one screen on the headless platform with the real resource
// library of build/zarnix, a key script and the event log read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/kit.h"
#include "platform/pcx.h"
#include "platform/pictures.h"
#include "records/records.h"
#include "shell/startup.h"
#include "tests/support/event_log_reader.h"
#include "tests/support/temporary_folder.h"

namespace zarnix::testing {

using test_support::Event;

// Runs a single screen function on a fresh Program inside the headless simulator and keeps what a
// test needs afterwards. run() builds the options, loads scores and assets, calls the test's two
// functions, then copies results into members, because the Program ends with the callback. The
// query methods search the log of the latest run, while screenAt decodes a picture file written
// during it. Times in shotTimes must therefore be set before run() is called.
class ScreenTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the folder is new too; several runs within
    // one test share this file.
    std::string scorePath() const { return (folder / "ZARNIX.SCO").string(); }

    // Runs `screen` on a program whose tables, score file and pictures are
    // set up as after start-up; `prepare` may change the state first.
    int run(const std::string& script, const std::function<void(Program&)>& prepare,
            const std::function<void(Program&)>& screen, const std::string& clock = "") {
        log.clear();
        sim::SimOptions options;
        options.script = sim::parseKeyScript(script);
        options.logPath = (folder / "log.txt").string();
        options.exePath = std::string(ZARNIX_BUILD_DIR) + "/zarnix";
        // Virtual time in hundredths of a second: 60000 is ten minutes.
        options.untilHundredths = 60000;
        for (long time : shotTimes) {
            options.shots.push_back({time, shotPath(time)});
        }
        // An empty clock leaves the start time that SimOptions has by default.
        if (!clock.empty()) {
            options.startSeconds = *sim::parseClock(clock);
        }
        int status = sim::runHeadless(options, [&](Kit& kit) {
            Program p(kit);
            p.config.scoreFilePath = scorePath();
            p.config.databaseFilePath = (folder / "ZARNIX.DAT").string();
            loadScoreFile(p);
            loadAssets(kit);
            // Comes after the loading, so that what the test sets here is not overwritten by it.
            prepare(p);
            screen(p);
            // Microseconds to hundredths, rounded down: 1234567 gives 123. If the screen throws,
            // this line and the copies below are skipped.
            returnedAt = kit.nowMicros() / 10000;
            records = p.records;
            gameMessage = p.game.messageLine;
            return 0;
        });
        readLog();
        return status;
    }

    // The graphics screen written at virtual time `time` (one of shotTimes).
    Picture screenAt(long time) const {
        std::ifstream in(shotPath(time), std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
        Picture picture;
        // EXPECT, not ASSERT, since a function that returns a value can't use ASSERT; the test
        // goes on after a failure.
        EXPECT_GE(decodePcx(bytes, picture), 0) << "screen at " << time;
        return picture;
    }

    std::vector<Event> linesOf(const std::string& kind) const {
        return test_support::eventsOf(log, kind);
    }
    int countEffect(int n) const {
        int count = 0;
        for (const Event& line : linesOf("effect")) {
            // The comparison adds 0 or 1, and compares whole fields: 7 does not match "17".
            count += line.field(0) == std::to_string(n);
        }
        return count;
    }
    bool drew(const std::string& text) const {
        for (const Event& line : linesOf("text")) {
            // The drawn string is the last field; the empty check guards back().
            if (!line.fields.empty() && line.fields.back().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Time of the first such key in the log, or -1 when there is none.
    long keyTime(const std::string& token) const {
        for (const Event& line : linesOf("key")) {
            if (line.field(0) == token) {
                return line.time;
            }
        }
        return -1;
    }

    std::string shotPath(long time) const {
        return (folder / ("shot-" + std::to_string(time) + ".pcx")).string();
    }

    test_support::TemporaryFolder temporary;
    // Initialised from temporary, so it must stay declared after it.
    std::filesystem::path folder = temporary.path();
    std::vector<long> shotTimes; // screens to write during the next run
    std::vector<Event> log;
    long returnedAt = -1;
    PlayerRecords records;
    std::string gameMessage;

  private:
    // Returns void because ASSERT needs it; a failed ASSERT leaves only this function, not run().
    static void loadAssets(Kit& kit) {
        kit.setGraphicsMode(1);
        ASSERT_GE(kit.openLibrary(2, "ZARNIX.EXE"), 0);
        for (const PictureSize& size : pictureSizes) {
            const std::string name = pictureFileName(size.number);
            ASSERT_GE(kit.loadPicture(name, size.number), 0) << name;
        }
        for (int n = 1; n <= 3; ++n) {
            ASSERT_GE(kit.loadFont("FONT" + std::to_string(n) + ".GFT", n), 0);
        }
        kit.closeLibrary();
    }

    void readLog() { log = test_support::readLog(folder / "log.txt"); }
};

} // namespace zarnix::testing
