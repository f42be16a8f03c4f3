// SPDX-License-Identifier: GPL-3.0-or-later
// How long the kit's drawing operations take on this machine: the fills of
// the pop-up backgrounds, a full-screen effect's own work (no waiting),
// image get and put, lines, ellipses and text. Run by hand:
//     build/bench/draw_bench
#include "platform/kit.h"
#include "platform/virtual_backend.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace zarnix;

using NoWaits = VirtualBackend; // every wait ends at once

// Times the whole loop with one pair of clock reads and divides by the repeats, so the clock adds
// next to nothing to a short operation. The figure is a mean in microseconds and includes the call
// through std::function.
void measure(const char* name, int repeats, const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) {
        run();
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("%s_us=%.1f\n", name, spent.count() / repeats);
}

} // namespace

int main() {
    NoWaits backend;
    Kit kit(backend);
    kit.createBuffer(1, 320, 200);
    for (std::size_t i = 0; i < kit.buffer(1)->pixels.size(); ++i) {
        // Values stay within 0 to 3. A row begins 0, 3, 2, 1, and since 320 * 7 divides by 4, the
        // i / 320 term is what starts the next row one value further on: pixel 320 gives 2241 % 4
        // = 1.
        kit.buffer(1)->pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 320) % 4);
    }
    ImageStore store(3001);

    measure("fillbox_320_x_200", 200, [&] { kit.fillBox(0, 0, 319, 199, 2); });
    // Both boxes are redrawn in every pass because the last pass left its tiles behind, so the
    // figure includes two box fills. They leave a frame one pixel wide in colour 3 around colour
    // 2.
    measure("tilefill_checker_whole_screen", 50, [&] {
        kit.fillBox(0, 0, 319, 199, 3);
        kit.fillBox(1, 1, 318, 198, 2);
        kit.tileFill(1, 1, "\x88\x22", 3);
    });
    // Clearing and redrawing the circle gives each pass an unfilled one, and both count in the
    // time.
    measure("floodfill_of_a_circle", 500, [&] {
        kit.fillBox(0, 0, 319, 199, 0);
        kit.circle(160, 100, 60, 3);
        kit.floodFill(160, 100, 1, 3);
    });
    measure("line_corner_to_corner", 5000, [&] { kit.line(0, 0, 319, 199, 1); });
    measure("circle_radius_40", 5000, [&] { kit.circle(160, 100, 40, 2); });
    // Columns 40 to 279 and rows 20 to 28 make the 240 x 9 band, put back one row lower.
    measure("getimage_putimage_240_x_9_band", 5000, [&] {
        kit.getImage(40, 20, 279, 28, store);
        kit.putImage(40, 21, store, PutMode::Pset);
    });
    measure("printtext_40_characters", 2000, [&] { kit.printText(12, 1, std::string(40, 'A')); });
    kit.setEffectDelay(0);
    kit.setEffectGrain(16);
    for (int kind = 0; kind < 10; ++kind) {
        kit.setEffectKind(kind);
        const std::string name = "showwitheffect_320_x_200_kind_" + std::to_string(kind);
        measure(name.c_str(), 20, [&] { kit.showWithEffect(1, 0, 0, kind == 7 ? 9 : 8); });
    }
    return 0;
}
