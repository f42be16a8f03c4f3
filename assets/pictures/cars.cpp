// SPDX-License-Identifier: GPL-3.0-or-later
// The cars: the small open car with its driver (X006..X008, driving right)
// and the BOSS sports car (X009, X010, driving left). The frames differ in
// the turn of the wheels; the small car also bobs and puffs. Both drive by being put one pixel
// further on each step, so the trailing edge column of every frame is colour 0 and wipes what the
// previous step left.
#include "assets/pictures/artwork.h"
#include "assets/pictures/canvas.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace zarnix::assets {

namespace {

void disc(Kit& kit, int cx, int cy, int r, int colour) {
    for (int dy = -r; dy <= r; ++dy) {
        const int half =
            static_cast<int>(std::sqrt(static_cast<double>(r * r - dy * dy) + r * 0.5));
        kit.line(cx - half, cy + dy, cx + half, cy + dy, colour);
    }
}

// A wheel: a bright tyre around a hub cap, with three spokes across it
// turned clockwise by `degrees` (the wheel looks the same every 60).
void wheel(Kit& kit, int cx, int cy, int r, int degrees) {
    disc(kit, cx, cy, r, 3);
    disc(kit, cx, cy, r - 2, 1);
    constexpr double pi = 3.14159265358979;
    for (int spoke = 0; spoke < 3; ++spoke) {
        const double angle = (degrees + 120 * spoke) * pi / 180.0;
        const int dx = static_cast<int>(std::lround(std::cos(angle) * (r - 3)));
        const int dy = static_cast<int>(std::lround(std::sin(angle) * (r - 3)));
        kit.line(cx - dx, cy - dy, cx + dx, cy + dy, 2);
    }
    disc(kit, cx, cy, 1, 3);
}

void outline(Kit& kit, std::initializer_list<std::pair<int, int>> points, int colour) {
    const std::pair<int, int>* previous = nullptr;
    for (const auto& point : points) {
        if (previous != nullptr) {
            kit.line(previous->first, previous->second, point.first, point.second, colour);
        }
        previous = &point;
    }
    const auto& first = *points.begin();
    kit.line(previous->first, previous->second, first.first, first.second, colour);
}

// The roadster's body and its driver, lifted by `lift` pixels for the bob.
void roadster(Canvas& canvas, int frame, int lift) {
    Kit& kit = canvas.kit();
    const int t = -lift;
    outline(kit,
            {{8, 33 + t},
             {8, 25 + t},
             {13, 22 + t},
             {26, 22 + t},
             {29, 18 + t},
             {32, 18 + t},
             {34, 24 + t},
             {50, 24 + t},
             {54, 20 + t},
             {61, 20 + t},
             {67, 23 + t},
             {69, 27 + t},
             {69, 33 + t}},
            3);
    kit.floodFill(15, 28 + t, 2, 3);
    kit.line(13, 27 + t, 65, 27 + t, 3);
    kit.fillBox(66, 25 + t, 68, 27 + t, 3); // headlamp
    kit.fillBox(8, 26 + t, 9, 28 + t, 1);   // rear lamp
    // Driver: helmet, goggles, a big smile, and a scarf flying back in the wind.
    canvas.pixelMap(34, 4 + t,
                    {"...22222...", "..2222222..", ".222222222.", ".211121112.", ".313313313.",
                     ".333333333.", ".331111133.", "..3311133..", "...33333...", "....333....",
                     "..1111111..", ".111111111.", ".111111111.", ".111111111."});
    kit.fillBox(35, 18 + t, 43, 23 + t, 1);
    kit.line(45, 20 + t, 49, 16 + t, 3);
    kit.line(46, 20 + t, 50, 16 + t, 3);
    static constexpr int scarfWave[3][4] = {{16, 15, 16, 17}, {15, 16, 17, 16}, {17, 16, 15, 15}};
    for (int i = 0; i < 4; ++i) {
        const int y = scarfWave[frame][i] + t;
        kit.line(34 - 4 * i, y, 31 - 4 * i, y, 3);
        kit.plot(31 - 4 * i, y + 1, 2);
    }
}

// The exhaust's puff grows and drifts back from frame to frame.
void exhaustPuff(Canvas& canvas, int frame) {
    switch (frame) {
    case 0:
        canvas.pixelMap(3, 29, {".33.", "3223", "3223", ".33."});
        break;
    case 1:
        canvas.pixelMap(1, 21, {"..33..", ".3223.", "322223", "322223", ".3223.", "..33.."});
        break;
    default:
        canvas.pixelMap(
            1, 11, {"..3.3..", ".3.2.3.", "3.2.2.3", ".2...2.", "3.2.2.3", ".3.2.3.", "..3.3.."});
        break;
    }
}

} // namespace

// Frames 0, 1, 2 drive on in that order: the wheels roll 20 degrees on, the body bobs up in the
// middle frame, and a puff of smoke grows behind.
Picture smallCar(int frame) {
    Canvas canvas;
    Kit& kit = canvas.kit();
    roadster(canvas, frame, frame == 1 ? 1 : 0);
    wheel(kit, 21, 34, 7, 20 * frame);
    wheel(kit, 57, 34, 7, 20 * frame);
    exhaustPuff(canvas, frame);
    kit.line(0, 0, 0, 41, 0);
    return canvas.capture(72, 42);
}

Picture bossCar(int frame) {
    Canvas canvas;
    Kit& kit = canvas.kit();
    // A long-nosed coupe with the cabin set back, nose to the left.
    outline(kit,
            {{2, 28},
             {2, 21},
             {6, 17},
             {36, 14},
             {48, 12},
             {60, 4},
             {86, 4},
             {99, 12},
             {121, 14},
             {128, 17},
             {129, 28}},
            3);
    kit.floodFill(20, 22, 2, 3);
    // Windows, with the boss in his hat behind the front one.
    outline(kit, {{52, 12}, {61, 6}, {74, 6}, {74, 12}}, 3);
    kit.floodFill(66, 10, 1, 3);
    outline(kit, {{77, 6}, {85, 6}, {95, 12}, {77, 12}}, 3);
    kit.floodFill(82, 10, 1, 3);
    canvas.pixelMap(63, 4, {".3333.", "333333", ".2222.", ".2.22.", ".2222.", "..22..", ".2222."});
    // Trim, lamps and the name on the door.
    kit.line(6, 17, 36, 14, 3);
    kit.line(3, 27, 128, 27, 3);
    kit.fillBox(2, 19, 4, 21, 3);
    kit.fillBox(127, 17, 129, 20, 1);
    canvas.text("BOSS", 49, 16, 3, 2);
    kit.line(47, 14, 47, 26, 1);
    kit.line(82, 13, 82, 26, 1);
    kit.line(83, 17, 85, 17, 3);
    // Wheel arches and wheels.
    disc(kit, 27, 28, 10, 0);
    disc(kit, 105, 28, 10, 0);
    kit.fillBox(0, 29, 131, 36, 0);
    wheel(kit, 27, 28, 8, 90 * frame);
    wheel(kit, 105, 28, 8, 90 * frame);
    kit.line(0, 0, 0, 36, 0);
    kit.line(131, 0, 131, 36, 0);
    return canvas.capture(132, 37);
}

} // namespace zarnix::assets
