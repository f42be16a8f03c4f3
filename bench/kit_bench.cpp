// SPDX-License-Identifier: GPL-3.0-or-later
// Waits of the kit: delay accuracy and the processor time of waiting and
// polling loops on the SDL backend, and the speed of the headless one.
// Prints name=value lines. Without a display it runs SDL's offscreen video.
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void delayAccuracy(zarnix::Kit& kit, const char* name, int hundredths, int count) {
    std::vector<double> errors;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        kit.delay(hundredths);
        errors.push_back(secondsSince(start) * 1000.0 - hundredths * 10.0);
    }
    std::sort(errors.begin(), errors.end());
    const double worst = std::max(std::abs(errors.front()), std::abs(errors.back()));
    std::printf("%s_median_error_ms=%.3f\n", name, errors[errors.size() / 2]);
    std::printf("%s_worst_error_ms=%.3f\n", name, worst);
}

// Percent of one core that `pass` uses when run for `seconds`.
template <typename Pass> void cpuOfLoop(const char* name, double seconds, Pass pass) {
    const double cpuStart = cpuSeconds();
    const auto start = Clock::now();
    long passes = 0;
    while (secondsSince(start) < seconds) {
        pass();
        ++passes;
    }
    const double wall = secondsSince(start);
    std::printf("%s_cpu_percent=%.2f\n", name, 100.0 * (cpuSeconds() - cpuStart) / wall);
    std::printf("%s_passes_per_second=%.1f\n", name, passes / wall);
}

// Virtual seconds of a full-screen fill and a 1/100 s delay, pass after
// pass; the median of several runs, each a few tens of milliseconds.
void headlessSpeed() {
    constexpr int runs = 9;
    std::vector<double> speeds;
    double virtualSeconds = 0;
    for (int run = 0; run < runs; ++run) {
        zarnix::sim::SimOptions options;
        options.untilHundredths = 100'000'000;
        const auto start = Clock::now();
        zarnix::sim::runHeadless(options, [&virtualSeconds](zarnix::Kit& kit) {
            kit.setGraphicsMode(1);
            for (int pass = 0; pass < 10'000; ++pass) {
                kit.fillBox(0, 0, 319, 199, pass & 3);
                kit.delay(1);
            }
            virtualSeconds = static_cast<double>(kit.nowMicros()) / 1e6;
            return 0;
        });
        speeds.push_back(virtualSeconds / secondsSince(start));
    }
    std::sort(speeds.begin(), speeds.end());
    std::printf("headless_virtual_seconds=%.1f\n", virtualSeconds);
    std::printf("headless_virtual_seconds_per_real_second=%.0f\n", speeds[runs / 2]);
}

} // namespace

int main() {
    headlessSpeed();
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::string error;
    auto backend = zarnix::SdlBackend::open(error, "Zarnix kit bench");
    if (!backend) {
        std::fprintf(stderr, "kit_bench: no window: %s\n", error.c_str());
        return 1;
    }
    std::printf("sdl_video_driver=%s\n", SDL_GetCurrentVideoDriver());
    zarnix::Kit kit(*backend);
    kit.setGraphicsMode(1);
    kit.fillBox(0, 0, 319, 199, 1);
    delayAccuracy(kit, "delay1", 1, 200);
    delayAccuracy(kit, "delay50", 50, 20);
    cpuOfLoop("wait_loop", 10.0, [&kit] {
        kit.readKey();
        kit.delay(1);
    });
    cpuOfLoop("poll_loop", 10.0, [&kit] { kit.readKey(); });
    int colour = 0;
    cpuOfLoop("drawing_wait_loop", 10.0, [&kit, &colour] {
        kit.fillBox(0, 0, 319, 199, ++colour & 3);
        kit.readKey();
        kit.delay(1);
    });
    // The text screen of the error report: a poll loop under a blinking cursor.
    kit.setGraphicsMode(0);
    kit.textLocate(9, 1);
    kit.textPrint("Press Spacebar To Continue");
    cpuOfLoop("text_poll_loop", 10.0, [&kit] { kit.readKey(); });
    return 0;
}
