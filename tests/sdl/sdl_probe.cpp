// A small program on the SDL backend for the window tests: draws a test
// pattern (one colour in each quarter), plays a note and the bell, writes
// "audio" or "silent" and the microseconds the note took to READY-FILE, and
// then every key it takes to KEYS-FILE, one a line as hex bytes, until Esc
// or 20 seconds.
//   zarnix_sdl_probe KEYS-FILE READY-FILE
#include "platform/kit_internals.h"
#include "platform/sdl/sdl_backend.h"

#include <cstdio>
#include <fstream>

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zarnix_sdl_probe KEYS-FILE READY-FILE\n");
        return 2;
    }
    std::string error;
    auto backend = zarnix::SdlBackend::open(error, "Zarnix probe");
    if (!backend) {
        std::fprintf(stderr, "zarnix_sdl_probe: %s\n", error.c_str());
        return 1;
    }
    std::ofstream keys(argv[1]);
    try {
        zarnix::Kit kit(*backend);
        drawPattern(kit);
        kit.delay(5);
        // A foreground quarter note at tempo 120 waits its 7/8 of half a
        // second, whether or not there is a sound device.
        const auto before = kit.nowMicros();
        kit.playMusic("MFT120L4C");
        const auto tuneMicros = kit.nowMicros() - before;
        kit.beep();
        std::ofstream(argv[2]) << (backend->hasAudio() ? "audio " : "silent ") << tuneMicros
                               << "\n";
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
    } catch (const zarnix::ProgramExit& exit) {
        return exit.status;
    }
}
