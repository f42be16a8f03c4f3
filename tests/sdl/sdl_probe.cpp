// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the SDL backend for the window tests: draws a test
// pattern (one colour in each quarter), plays a note, waits half a second
// and plays the bell; writes to READY-FILE "audio" or "silent", the
// microseconds the note took, the renderer's name and "paused" or
// "running" (the sound device during the half second); then every key it
// takes to KEYS-FILE, one a line as hex bytes, until Esc or 20 seconds.
//   zarnix_sdl_probe KEYS-FILE READY-FILE
// With --frames it counts the frames the window shows in one second each
// of a screen drawn again unchanged, a screen changed on every pass, and
// the text screen with its blinking cursor, and writes them to FILE as
// "still N changing N cursor N".
//   zarnix_sdl_probe --frames FILE
// With --silence it plays a note, rests two and a half seconds and plays
// the note again, and writes to FILE the number of SDL's audio threads
// during the rest and while the second note sounds: "silent N sounding N".
//   zarnix_sdl_probe --silence FILE
// With --paint it sets the window to 1001 x 677 and shows the test pattern
// with a few small changes: each change shown on its own ("partial"), or
// all drawn before one frame ("whole"); writes "ready" to FILE when the
// picture stands, and ends a second later.
//   zarnix_sdl_probe --paint FILE partial|whole
// With ZARNIX_EVENT_LOG=LOG it writes to LOG a `shown` line for every frame
// and a `file` line once READY-FILE is written, for the scripts to await.
#include "platform/event_log.h"
#include "platform/kit_internals.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/audio_threads.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace {

void drawPattern(zarnix::Kit& kit) {
    kit.setGraphicsMode(1);
    kit.state().palette = {1, 4, 2, 14}; // blue, red, green, yellow
    for (int y = 0; y < zarnix::screenHeight; ++y) {
        for (int x = 0; x < zarnix::screenWidth; ++x) {
            kit.state().screen[static_cast<size_t>(y) * zarnix::screenWidth + x] =
                static_cast<std::uint8_t>((x < 160 ? 0 : 1) + (y < 100 ? 0 : 2));
        }
    }
    zarnix::KitInternals::drawChanged(kit);
}

std::string hex(const std::string& key) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : key) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Frames shown while `pass` runs, with a poll and a wait of 1/100 s, for a second.
template <typename Pass> long framesOf(zarnix::SdlBackend& backend, zarnix::Kit& kit, Pass pass) {
    kit.delay(10);
    const long before = backend.framesShown();
    const auto end = kit.nowMicros() + 1'000'000;
    while (kit.nowMicros() < end) {
        pass();
        kit.readKey();
        kit.delay(1);
    }
    return backend.framesShown() - before;
}

int countFrames(zarnix::SdlBackend& backend, const char* file) {
    zarnix::Kit kit(backend);
    drawPattern(kit);
    const long still = framesOf(backend, kit, [&kit] { drawPattern(kit); });
    int colour = 0;
    const long changing =
        framesOf(backend, kit, [&kit, &colour] { kit.fillBox(0, 0, 319, 199, ++colour & 3); });
    kit.setGraphicsMode(0);
    kit.textPrint("Press Spacebar To Continue");
    const long cursor = framesOf(backend, kit, [] {});
    std::ofstream(file) << "still " << still << " changing " << changing << " cursor " << cursor
                        << "\n";
    return 0;
}

int restThenPlay(zarnix::SdlBackend& backend, const char* file) {
    zarnix::Kit kit(backend);
    drawPattern(kit);
    kit.delay(5);
    kit.playMusic("MFT120L4C");
    kit.delay(250);
    const int silent = zarnix::test_support::audioThreads();
    kit.playMusic("MBT120L4C");
    kit.delay(5);
    const int sounding = zarnix::test_support::audioThreads();
    kit.delay(50);
    std::ofstream(file) << "silent " << silent << " sounding " << sounding << "\n";
    return 0;
}

// Single pixels at the corners and on the quarters' edges, a small box and
// a line across.
void drawChanges(zarnix::Kit& kit, bool showEach) {
    const auto shown = [&kit, showEach] {
        if (showEach) {
            kit.delay(5);
        }
    };
    for (const auto& [x, y] : {std::pair{0, 0},
                               {1, 1},
                               {159, 99},
                               {160, 100},
                               {319, 199},
                               {318, 0},
                               {0, 199},
                               {77, 133}}) {
        kit.plot(x, y, 3 - (x < 160 ? 0 : 1) - (y < 100 ? 0 : 2));
        shown();
    }
    kit.fillBox(100, 50, 140, 53, 2);
    shown();
    kit.line(5, 190, 300, 181, 1);
    shown();
}

// The ready file written, and its line in the event log.
void announce(zarnix::EventLog& log, const char* readyFile, const std::string& text) {
    std::ofstream(readyFile) << text;
    log.file(readyFile);
}

int paintSteps(zarnix::SdlBackend& backend, zarnix::EventLog& log, const char* readyFile,
               bool partial) {
    zarnix::Kit kit(backend);
    SDL_SetWindowSize(backend.window(), 1001, 677);
    kit.delay(30);
    drawPattern(kit);
    if (partial) {
        kit.delay(10);
    }
    drawChanges(kit, partial);
    kit.delay(30);
    announce(log, readyFile, "ready\n");
    kit.delay(100);
    return 0;
}

int takeKeys(zarnix::SdlBackend& backend, zarnix::EventLog& log, const char* keysFile,
             const char* readyFile) {
    std::ofstream keys(keysFile);
    zarnix::Kit kit(backend);
    drawPattern(kit);
    kit.delay(5);
    // A foreground quarter note at tempo 120 waits its 7/8 of half a
    // second, whether or not there is a sound device.
    const auto before = kit.nowMicros();
    kit.playMusic("MFT120L4C");
    const auto tuneMicros = kit.nowMicros() - before;
    kit.delay(50);
    const bool paused = backend.audioPaused();
    kit.beep();
    announce(log,
             readyFile,
             (backend.hasAudio() ? "audio " : "silent ") + std::to_string(tuneMicros) + " " +
                 backend.rendererName() + (paused ? " paused" : " running") + "\n");
    while (kit.nowMicros() < 20'000'000) {
        const std::string key = kit.readKey();
        if (!key.empty()) {
            keys << hex(key) << std::endl;
            if (key == "\x1b") {
                return 0;
            }
        }
        kit.delay(1);
    }
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: zarnix_sdl_probe KEYS-FILE READY-FILE\n"
                     "       zarnix_sdl_probe --frames FILE\n"
                     "       zarnix_sdl_probe --silence FILE\n"
                     "       zarnix_sdl_probe --paint FILE partial|whole\n");
        return 2;
    }
    std::string error;
    auto backend = zarnix::SdlBackend::open(error, "Zarnix probe");
    if (!backend) {
        std::fprintf(stderr, "zarnix_sdl_probe: %s\n", error.c_str());
        return 1;
    }
    const auto logFile = zarnix::eventLogFileAsked("zarnix_sdl_probe");
    zarnix::EventLog log([&backend] { return backend->nowMicros(); }, logFile.get());
    backend->logFramesTo(logFile ? &log : nullptr);
    int status = 0;
    try {
        const std::string how = argv[1];
        if (how == "--frames") {
            status = countFrames(*backend, argv[2]);
        } else if (how == "--silence") {
            status = restThenPlay(*backend, argv[2]);
        } else if (how == "--paint" && argc == 4) {
            status = paintSteps(*backend, log, argv[2], std::string(argv[3]) == "partial");
        } else {
            status = takeKeys(*backend, log, argv[1], argv[2]);
        }
    } catch (const zarnix::ProgramExit& exit) {
        status = exit.status;
    }
    log.exit(status);
    return status;
}
