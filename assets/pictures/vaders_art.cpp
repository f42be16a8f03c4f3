// SPDX-License-Identifier: GPL-3.0-or-later
// The Vaders pictures: the menu (X020) with its grid of three levels by
// seven kinds of problem, and the six frames of the shooter base
// (X022..X024 idle, X025..X027 firing).
#include "assets/pictures/artwork.h"
#include "assets/pictures/canvas.h"
#include "assets/pictures/menu_parts.h"

#include <array>

namespace zarnix::assets {

namespace {

constexpr int gridLeft = 223; // cell s lies at 24 s + 201 .. 24 s + 221

void drawVader(Canvas& canvas, int x, int y, bool feetIn) {
    canvas.pixelMap(x, y,
                    {"...3.....3...", "....2...2....", "...2222222...", "..223222322..",
                     ".22222222222.", ".22.22222.22.", "..2.2...2.2..",
                     feetIn ? ".22.......22." : "22.........22"},
                    2);
}

// The field's frame: white sides two pixels wide with a shadow of colour 1
// along the right and the bottom; the game clears the inside.
void drawFieldFrame(Kit& kit) {
    kit.fillBox(12, 195, 302, 196, 1);
    kit.fillBox(301, 30, 302, 196, 1);
    kit.fillBox(10, 28, 300, 29, 3);
    kit.fillBox(10, 193, 300, 194, 3);
    kit.fillBox(10, 28, 11, 194, 3);
    kit.fillBox(299, 28, 300, 194, 3);
}

void drawTypeRows(Canvas& canvas) {
    Kit& kit = canvas.kit();
    canvas.text("PROBLEM TYPE", 20, 31, 3);
    for (int t = 1; t <= 7; ++t) {
        const int y = 16 * t + 39;
        canvas.text(problemLabels[static_cast<std::size_t>(t - 1)], 20, y, 2);
        canvas.text(operatorPatterns[static_cast<std::size_t>(t - 1)], 176, y, 1);
        canvas.dottedLine(16, 16 * t + 51, 215, 16 * t + 51, 1);
    }
    kit.line(16, 51, 215, 51, 1);
}

} // namespace

Picture vadersMenu() {
    Canvas canvas;
    drawVader(canvas, 22, 5, true);
    drawVader(canvas, 272, 5, false);
    drawGameTitle(canvas, "ZARNIXVADERS", 160, 5);
    drawFieldFrame(canvas.kit());
    drawMenuGrid(canvas, gridLeft, 3, "LEVEL");
    drawTypeRows(canvas);
    canvas.centredText("USE THE ARROW KEYS TO CHOOSE", 155, 172, 2);
    canvas.centredText("THEN PRESS RETURN TO DEFEND!", 155, 182, 3);
    return canvas.capture(screenWidth, screenHeight);
}

Picture shooter(int frame) {
    const bool firing = frame >= 3;
    const int phase = frame % 3;
    Canvas canvas;
    Kit& kit = canvas.kit();
    // Treads, hull, deck and turret.
    for (int x = 1; x <= 52; ++x) {
        kit.plot(x, 8, (x + phase) % 3 == 0 ? 3 : 1);
    }
    kit.fillBox(2, 6, 51, 7, 2);
    kit.line(4, 5, 49, 5, 3);
    kit.fillBox(18, 4, 35, 4, 2);
    kit.fillBox(21, 3, 32, 3, 3);
    // Lights along the hull chase one way when idle and all blaze when firing.
    for (int i = 0; i < 12; ++i) {
        const int x = 4 + 4 * i;
        const bool lit = firing || (i + 3 - phase) % 3 == 0;
        kit.plot(x, 6, lit ? 3 : 1);
        kit.plot(x + 1, 6, lit ? 3 : 1);
    }
    // The barrel, and the flash at its mouth when firing.
    kit.fillBox(25, 2, 28, 2, 2);
    kit.fillBox(26, 0, 27, 1, 3);
    if (firing) {
        static constexpr std::array<std::array<std::string_view, 3>, 3> flashes{{
            {"..3.33.3..", "...3223...", ".........."},
            {".3..33..3.", "..32332 3.", ".........."},
            {"3...33...3", ".3.3223.3.", ".........."},
        }};
        const auto& flash = flashes[static_cast<std::size_t>(phase)];
        canvas.pixelMap(22, 0, {flash[0], flash[1]});
        kit.plot(20 - 2 * phase, 3, 1);
        kit.plot(33 + 2 * phase, 3, 1);
    }
    return canvas.capture(54, 9);
}

} // namespace zarnix::assets
