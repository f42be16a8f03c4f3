// SPDX-License-Identifier: GPL-3.0-or-later
// Processor use of a Zarnixvaders game in the SDL window: the main loop
// with the player idle (the shooter animating at the poll rate while waves
// drop) and a self-played game at level 5 (shots, count-downs, waves); and
// the idle loop once more with the frames kept from the window, which leaves
// the game's own share. Prints name=value lines. Without a display it runs
// SDL's offscreen video.
#include "assets/asset_sources.h"
#include "core/program.h"
#include "games/common/screens.h"
#include "games/common/sprites.h"
#include "games/vaders/vaders_play.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/startup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct BenchOver {};

// The SDL backend, ending the run at a deadline and counting the frames
// handed to the window.
class TimedBackend : public zarnix::Backend {
  public:
    explicit TimedBackend(zarnix::SdlBackend& inner) : inner_(inner) {}
    void runFor(double seconds) {
        deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(seconds));
        presents = 0;
    }
    void runOn() { deadline_ = Clock::time_point::max(); }
    long presents = 0;
    bool showFrames = true; // false: frames are counted but never shown

    std::int64_t nowMicros() override { return inner_.nowMicros(); }
    void sleepUntil(zarnix::Kit& kit, std::int64_t micros) override {
        checkDeadline();
        inner_.sleepUntil(kit, micros);
    }
    void pumpEvents(zarnix::Kit& kit) override {
        checkDeadline();
        inner_.pumpEvents(kit);
    }
    void present(const zarnix::ScreenView& screen) override {
        ++presents;
        if (showFrames) {
            inner_.present(screen);
        }
    }
    void audioTone(double frequency, std::int64_t start, std::int64_t length) override {
        inner_.audioTone(frequency, start, length);
    }
    void audioStop() override { inner_.audioStop(); }
    std::int64_t localEpochSecondsAtStart() override { return inner_.localEpochSecondsAtStart(); }
    int utcOffsetSecondsAtStart() override { return inner_.utcOffsetSecondsAtStart(); }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return inner_.executablePath(); }

  private:
    void checkDeadline() const {
        if (Clock::now() >= deadline_) {
            throw BenchOver{};
        }
    }
    zarnix::SdlBackend& inner_;
    Clock::time_point deadline_ = Clock::time_point::max();
};

// The program as start-up leaves it: pictures, fonts and sprites.
void loadProgram(zarnix::Program& p) {
    p.random.seed(7);
    p.kit.setGraphicsMode(1);
    zarnix::KitState& state = p.kit.state();
    state.buffers.resize(29);
    for (int k = 0; k <= 27; ++k) {
        zarnix::Picture picture = zarnix::assets::makePicture(k);
        if (picture.width > 0) {
            state.buffers[static_cast<size_t>(k)] =
                std::make_unique<zarnix::Picture>(std::move(picture));
        }
    }
    for (int n = 1; n <= 3; ++n) {
        state.fonts[static_cast<size_t>(n)] =
            std::make_unique<zarnix::Font>(zarnix::assets::makeFont(n));
    }
    zarnix::buildSprites(p);
    p.game.currentGame = zarnix::Game::vaders;
    p.records.playerName = "BENCH";
}

// Percent of one core that a Vaders game uses for `seconds` of play.
void benchGame(const char* name, TimedBackend& backend, zarnix::Program& p, bool autoPlay,
               double seconds) {
    p.vaders = zarnix::VadersState{};
    p.game.autoPlay = autoPlay;
    p.problem.problemType = 7;
    p.problem.operatorSet = "+-x/";
    p.problem.menuSpeed = 1;
    showPicture(p, zarnix::PictureCode::vadersMenu);
    zarnix::setUpVadersField(p);
    zarnix::VadersOutcome outcome = zarnix::startVadersLevel(p);
    backend.runFor(seconds);
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    long passes = 0;
    try {
        while (outcome == zarnix::VadersOutcome::Going) {
            outcome = zarnix::vadersPass(p);
            ++passes;
        }
    } catch (const BenchOver&) {
    }
    backend.runOn();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%s_cpu_percent=%.2f\n", name, 100.0 * (cpuSeconds() - cpuStart) / wall);
    std::printf("%s_passes_per_second=%.1f\n", name, passes / wall);
    std::printf("%s_frames_per_second=%.1f\n", name, backend.presents / wall);
    std::printf("%s_right_shots=%d\n", name, p.vaders.rightCount);
    if (outcome != zarnix::VadersOutcome::Going) {
        std::printf("%s_ended_early=1\n", name);
    }
}

} // namespace

int main() {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::string error;
    auto sdl = zarnix::SdlBackend::open(error, "Zarnixvaders bench");
    if (!sdl) {
        std::fprintf(stderr, "vaders_bench: no window: %s\n", error.c_str());
        return 1;
    }
    std::printf("sdl_video_driver=%s\n", SDL_GetCurrentVideoDriver());
    TimedBackend backend(*sdl);
    zarnix::Kit kit(backend);
    auto program = std::make_unique<zarnix::Program>(kit);
    loadProgram(*program);
    benchGame("vaders_idle", backend, *program, false, 20.0);
    benchGame("vaders_autoplay", backend, *program, true, 20.0);
    backend.showFrames = false;
    benchGame("vaders_idle_unshown", backend, *program, false, 20.0);
    return 0;
}
