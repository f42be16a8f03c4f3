// Shared pieces of the shell tests: a stand-in executable carrying a resource
// library of plain pictures and the built-in character set as fonts, a run
// of the whole program on the headless platform with its event log read
// back, and a small machine for testing the screen helpers one by one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/backend.h"
#include "platform/events.h"
#include "platform/gft.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/kit.h"
#include "platform/library.h"
#include "platform/pcx.h"
#include "platform/pictures.h"
#include "shell/run_zarnix.h"
#include "shell/startup.h"
#include "tests/support/recording_machine.h"
#include "tests/support/temporary_folder.h"

namespace zarnix::shell_testing {

using Bytes = std::vector<std::uint8_t>;

using test_support::readBytes;
using test_support::writeBytes;

using test_support::TemporaryFolder;

// ---- the stand-in library ----

// A picture of stripes whose colours depend on its number, so that each
// picture is told from the others on the screen.
inline Picture stripedPicture(int k, int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<size_t>(y * width + x)] =
                static_cast<std::uint8_t>((x / 4 + y / 3 + k) % 4);
        }
    }
    return picture;
}

// Font 1 (8 x 8, all 256 codes) and font 2 (6 x 8, codes 0..127) from the
// built-in character set; font 3 a tall font of plain blocks.
inline Font standInFont(int n) {
    const auto rom = romFont();
    Font font;
    if (n == 3) {
        font.firstChar = 33;
        font.lastChar = 90;
        font.height = 37;
        const int count = font.lastChar - font.firstChar + 1;
        font.bytesPerRow = count * 2;
        for (int i = 0; i <= count; ++i) {
            font.columnStart.push_back(16 * i);
        }
        font.bitmap.assign(static_cast<size_t>(font.height * font.bytesPerRow), 0x7E);
        return font;
    }
    const int width = n == 1 ? 8 : 6;
    const int glyphs = n == 1 ? 256 : 128;
    font.firstChar = 0;
    font.lastChar = 255;
    font.height = 8;
    font.bytesPerRow = glyphs * width / 8;
    for (int c = 0; c <= 256; ++c) {
        font.columnStart.push_back(width * std::min(c, glyphs));
    }
    font.bitmap.assign(static_cast<size_t>(8 * font.bytesPerRow), 0);
    for (int c = 0; c < glyphs; ++c) {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < width; ++col) {
                if ((rom[static_cast<size_t>(c * 8 + row)] >> (7 - col)) & 1) {
                    const int bit = c * width + col;
                    font.bitmap[static_cast<size_t>(row * font.bytesPerRow + bit / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (bit % 8));
                }
            }
        }
    }
    return font;
}

inline Bytes standInLibrary() {
    std::vector<PackedEntry> entries;
    for (int n = 1; n <= 3; ++n) {
        entries.push_back({"FONT" + std::to_string(n) + ".GFT",
                           encodeGft(standInFont(n), "FONT", libraryFontMetrics(n)),
                           0,
                           0});
    }
    for (const PictureSize& size : pictureSizes) {
        entries.push_back({pictureFileName(size.number),
                           encodePcx(stripedPicture(size.number, size.width, size.height)),
                           0,
                           0});
    }
    return packResourceLibrary(entries, "stand-in", "ZARNIX TEST LIBRARY");
}

// A 512-byte MZ image followed by `appended`.
inline Bytes standInExecutable(const Bytes& appended) {
    Bytes exe(512, 0);
    exe[0] = 'M';
    exe[1] = 'Z';
    exe[4] = 1; // one page, the last one full
    exe.insert(exe.end(), appended.begin(), appended.end());
    return exe;
}

// ---- a whole run ----

struct Event {
    std::int64_t time = 0;
    std::string kind;
    std::vector<std::string> fields;
    const std::string& field(size_t i) const {
        static const std::string none;
        return i < fields.size() ? fields[i] : none;
    }
};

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

inline std::vector<Event> readLog(const std::filesystem::path& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> parts;
        std::stringstream stream(line);
        std::string part;
        while (std::getline(stream, part, '\t')) {
            parts.push_back(part);
        }
        if (parts.size() < 2) {
            continue;
        }
        Event e;
        e.time = std::stoll(parts[0]);
        e.kind = parts[1];
        e.fields.assign(parts.begin() + 2, parts.end());
        events.push_back(std::move(e));
    }
    return events;
}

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

using test_support::DrawnText;
using test_support::PlacedPicture;
using test_support::RecordingMachine;

// A fresh Program with fonts 1..3 and the save area, on a RecordingMachine.
class HelperTest : public ::testing::Test {
  protected:
    HelperTest() : kit(machine), program(kit) {
        kit.setEventSink(&machine);
        setUpTables(program);
        program.random.seed(7);
        for (int n = 1; n <= 3; ++n) {
            kit.state().fonts[static_cast<size_t>(n)] = std::make_unique<Font>(standInFont(n));
        }
        kit.setGraphicsMode(1);
        kit.createBuffer(13, 320, 400);
    }

    RecordingMachine machine;
    Kit kit;
    Program program;
};

} // namespace zarnix::shell_testing
