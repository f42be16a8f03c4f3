// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string_view>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/program.h"
#include "platform/pictures.h"
#include "platform/version.h"

namespace zarnix {

namespace {

// Plays the goodbye show and then shuts the program down. showClosingCredits runs the scenes in a
// fixed order, since each draws on what the one before left on the screen: the panel with its road
// and credits, the car that appears, drives and dissolves, then two columns of cars on a cleared
// panel. The places of car, cone and road are tied together only by their numbers, so moving one
// means moving the others.
constexpr int carFrameA = picture::bossCarA;
constexpr int carFrameB = picture::bossCarB;

struct CreditLine {
    int row;
    int colour;
    std::string_view text;
};

constexpr std::string_view creditsStart = "ZARNIX MATH GAMES  VERSION ";

constexpr std::array<CreditLine, 11> creditLines{{
    {3, 3, joinedText<creditsStart, houseVersion>},
    {4, 3, "WAS MADE FOR YOU BY"},
    {6, 1, "THE ZARNIX MATH GAMES TEAM,"},
    {7, 1, "FRIENDS OF NUMBERS AND OF"},
    {8, 1, "EVERYONE WHO LIKES TO PLAY!"},
    {10, 3, "PLEASE MAKE COPIES OF THIS GAME"},
    {11, 3, "AND SHARE THEM WITH YOUR FRIENDS!"},
    {13, 3, "SEND US YOUR IDEAS, PICTURES,"},
    {14, 3, "QUESTIONS AND HIGH SCORES!"},
    {16, 2, "MORE GAMES ARE ON THE WAY -"},
    {17, 2, "ASK FOR THEM WHERE YOU GOT THIS!"},
}};

void drawCone(Kit& kit) {
    kit.line(102, 182, 110, 182, 3);
    kit.line(103, 181, 109, 181, 3);
    kit.line(104, 180, 108, 180, 3);
    kit.line(105, 179, 107, 179, 3);
    kit.line(106, 178, 106, 178, 3);
}

void drawPanelAndRoad(Program& p) {
    Kit& kit = p.kit;
    fadeBox(p, 1, 1, 318, 198);
    fillWithChecks(p.kit);
    popBox(p, 14, 13, 309, 186);
    kit.line(13, 183, 306, 183, 3);
    kit.line(106, 178, 111, 183, 3);
    kit.line(106, 178, 101, 183, 3);
    // The two sides and the road come first, because they close the shape that the fill is to stay
    // in. It starts at (103, 182), one dot inside the left side.
    kit.floodFill(103, 182, 3, 3);
    for (const CreditLine& line : creditLines) {
        drawCenteredText(p, line.row, line.text, line.colour);
    }
}

void carArrives(Program& p) {
    revealWithEffect(p, {carFrameB, 168, 146, 8, effectKind::sand, 1, 10},
                     {site::closingEffectDelay, site::closingEffectKind, site::closingEffectGrain,
                      site::closingCarArrives});
    pause(p, 100, site::closingDelay);
}

// The two frames turn the wheels while the car rolls past the cone.
void carDrives(Program& p) {
    // The drive starts at the x where carArrives put the car. Even x shows frame A and odd x frame
    // B, so the frame changes with each dot moved.
    for (int x = 168; x >= 100; --x) {
        checkKit(p, p.kit.putPicture(x % 2 == 0 ? carFrameA : carFrameB, x, 146),
                 site::closingCarDrives);
        // Once x is down to 110 the picture reaches the cone's dots, so the cone is drawn again
        // after it.
        drawCone(p.kit);
        pause(p, 10, site::closingDelay);
        playTone(p, cint(40.0 + p.random.rnd() * 10.0), 0.05);
    }
}

void hootHorn(Program& p) {
    if (!p.config.soundOn) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        pause(p, 50, site::closingDelay);
        for (int j = 0; j < 4; ++j) {
            for (double frequency : {370.0, 305.0, 330.0}) {
                playTone(p, frequency, 0.35);
            }
        }
    }
}

void dissolveCar(Program& p) {
    // Each pass blacks out one dot in ten of a row. shift goes 1, 4, 7, 10, 3 and so on down the
    // rows, and 37 rows leave it one higher for the next pass. As k is one higher too, the top
    // row's offset k + shift moves by two: 2, 4, 6, 8, 10. Taking one off at k = 6 makes it 11,
    // then 13, 15, 17, 19, so the ten passes reach the odd dots as well.
    int shift = 1;
    for (int k = 1; k <= 10; ++k) {
        if (k == 6) {
            --shift;
        }
        for (int y = 146; y <= 182; ++y) {
            for (int x = 90; x <= 220; x += 10) {
                p.kit.plot(x + k + shift, y, 0);
            }
            shift += 3;
            if (shift > 10) {
                shift -= 10;
            }
        }
        pause(p, 50, site::closingDelay);
    }
}

void carColumn(Program& p, int x1, int x2, std::initializer_list<int> rows) {
    for (int y : rows) {
        // A copy is 38 dots high and the rows given are 40 apart, which leaves two dots between
        // the cars.
        checkKit(p, p.kit.copyBufferToScreen(carFrameB, 0, 0, x1, y, x2, y + 37),
                 site::closingCarCopies);
    }
}

} // namespace

void showClosingCredits(Program& p) {
    drawPanelAndRoad(p);
    pause(p, 100, site::closingDelay);
    carArrives(p);
    carDrives(p);
    hootHorn(p);
    pause(p, 100, site::closingDelay);
    dissolveCar(p);
    playMusic(p, "MNMFT100O2L4GL8DL8DL6EL8DP2");
    p.kit.fillBox(14, 13, 305, 182, 0);
    playMusic(p, "MSL12F#");
    carColumn(p, 25, 160, {21, 61, 101, 141});
    pause(p, 50, site::closingDelay);
    playMusic(p, "MSL12G");
    carColumn(p, 164, 305, {141, 101, 61, 21});
    pause(p, 100, site::closingDelay);
    shutdown(p);
}

} // namespace zarnix
