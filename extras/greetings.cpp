// SPDX-License-Identifier: GPL-3.0-or-later
#include "extras/greetings.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/program.h"
#include "extras/extras_sites.h"
#include "extras/robots.h"

namespace zarnix {

namespace {

// Plays a drawn and sounded greeting when the player's name starts with one of a few known names.
// greetSpecialPlayer upper-cases the name, runs the first drawing whose name matches and closes
// with endingSweeps. The three drawings share one pattern: flash the screen, prepare a background,
// then add one small piece at a time with a sound and a pause, so the pauses set their speed.
// greetRobotFriends draws nothing itself and hands the matching mode to messageRobot. The drawings
// do not put the old screen back.
constexpr std::string_view penTick = "MFMST255L64O5C";

void flashScreen(Program& p) {
    playEffect(p, Effect::popUp);
    fadeBox(p, 1, 1, 318, 198);
}

// ---- Greeting A: the three letters of the name, painted line by line ----

struct Span {
    int left;
    int right;
};

constexpr int panelSize = 100;
constexpr int barRows = 15;
constexpr int strokeWidth = 18;

// A stroke from column `from` at the top row to column `to` at the bottom.
Span diagonal(int row, int from, int to) {
    // Row 0 gives `from` and row 99 gives `to`, because the divisor is the last row and not the
    // panel size. From 16 to 83 the centre thus moves 67 columns, and the nine columns on either
    // side reach from 7 to 92, inside the panel.
    const int centre = from + (to - from) * row / (panelSize - 1);
    return {centre - strokeWidth / 2, centre + strokeWidth / 2};
}

Span letterZ(int row) {
    // Rows 0 to 14 and 85 to 99 are the full-width bars.
    if (row < barRows || row >= panelSize - barRows) {
        return {10, 89};
    }
    const int slope = row - barRows;
    // The 70 rows between the bars give slopes 0 to 69, so the centre runs from 80 down to 20. The
    // stroke covers 71 to 89 at the top and 11 to 29 at the bottom, and so joins both bars at
    // their ends.
    const int centre = 80 - 60 * slope / (panelSize - 2 * barRows - 1);
    return {centre - strokeWidth / 2, centre + strokeWidth / 2};
}

Span letterI(int row) {
    if (row < barRows || row >= panelSize - barRows) {
        return {25, 74};
    }
    return {41, 58};
}

Span fallingStroke(int row) {
    return diagonal(row, 16, 83);
}

Span risingStroke(int row) {
    return diagonal(row, 83, 16);
}

// `figure` works in panel coordinates, 0 to 99 each way; the panel's left edge and the top row 50
// are added only here.
void paintRow(Program& p, int panelX, int row, Span (*figure)(int)) {
    const Span span = figure(row);
    p.kit.line(panelX + span.left, 50 + row, panelX + span.right, 50 + row, 1);
}

void afterPaintedRow(Program& p) {
    playEffect(p, Effect::tick);
    pause(p, 1, site::greetingDelay);
}

void greetingA(Program& p) {
    // Panels are 100 columns wide with one column between them: 9 to 108, 110 to 209 and 211 to
    // 310.
    constexpr std::array<int, 3> panels{9, 110, 211};
    flashScreen(p);
    p.kit.fillBox(1, 1, 318, 198, 2);
    p.kit.box(7, 48, 312, 151, 0);
    for (int x : panels) {
        p.kit.fillBox(x, 50, x + 99, 149, 0);
        playEffect(p, Effect::highScaleDown);
        pause(p, 50, site::greetingDelay);
    }
    for (int row = 0; row < panelSize; ++row) {
        paintRow(p, panels[0], row, letterZ);
        afterPaintedRow(p);
    }
    pause(p, 50, site::greetingDelay);
    // The second letter and the first stroke of the third grow together, one row of each per tick.
    for (int row = 0; row < panelSize; ++row) {
        paintRow(p, panels[1], row, letterI);
        paintRow(p, panels[2], row, fallingStroke);
        afterPaintedRow(p);
    }
    pause(p, 50, site::greetingDelay);
    // The second stroke climbs from the bottom row and adds to the first without erasing it, so
    // the two cross.
    for (int row = panelSize - 1; row >= 0; --row) {
        paintRow(p, panels[2], row, risingStroke);
        afterPaintedRow(p);
    }
}

// ---- Greeting B: a bead winding a spiral trail ----

struct Run {
    char move;
    int count;
};

// 299 moves and the end mark: three turns of a square spiral inwards.
constexpr std::array<Run, 10> beadPath{{
    {'R', 55},
    {'D', 24},
    {'L', 55},
    {'U', 21},
    {'R', 52},
    {'D', 18},
    {'L', 49},
    {'U', 15},
    {'R', 10},
    {'E', 1},
}};

// Spells the runs out as one letter per bead, so the drawing loop needs no counters of its own.
std::string beadMoves() {
    std::string moves;
    for (const Run& run : beadPath) {
        moves.append(static_cast<size_t>(run.count), run.move);
    }
    return moves;
}

// Cycles 1, 2, 3, 1 and so leaves out colour 0.
int nextColour(int colour) {
    return colour % 3 + 1;
}

// Three nested boxes, the outer one 5 pixels wide and 6 high. Those are the step sizes in
// moveBead, so neighbouring beads touch without overlapping; change both together.
void drawBead(Kit& kit, int x, int y, const std::array<int, 3>& colours) {
    kit.fillBox(x, y - 15, x + 4, y - 10, colours[0]);
    kit.fillBox(x + 1, y - 14, x + 3, y - 11, colours[1]);
    kit.fillBox(x + 2, y - 13, x + 2, y - 12, colours[2]);
}

void moveBead(char move, int& x, int& y) {
    switch (move) {
    case 'R':
        x += 5;
        break;
    case 'L':
        x -= 5;
        break;
    case 'U':
        y -= 6;
        break;
    case 'D':
        y += 6;
        break;
    case 'N':
        x += 5;
        y += 6;
        break;
    // The end mark lands here and leaves the bead where it is.
    default:
        break;
    }
}

void openCheckedPanel(Program& p) {
    flashScreen(p);
    fillWithChecks(p.kit);
    popBox(p, 16, 6, 305, 195);
}

void greetingB(Program& p) {
    openCheckedPanel(p);
    const std::string moves = beadMoves();
    std::array<int, 3> colours{3, 1, 2};
    int x = 19;
    int y = 50;
    // Zero equals no move letter, so the first bead ticks as well as the one at each turn.
    char previous = 0;
    for (char move : moves) {
        // Drawing comes before moving, so the first bead sits at the start point and the end mark
        // draws the bead that the last real move leads to.
        drawBead(p.kit, x, y, colours);
        for (int& colour : colours) {
            colour = nextColour(colour);
        }
        pause(p, 5, site::greetingDelay);
        if (move != previous) {
            playEffect(p, Effect::tick);
        }
        previous = move;
        moveBead(move, x, y);
    }
}

// ---- Greeting C: a rocket drawn stroke by stroke ----

struct Point {
    int x;
    int y;
};

using Stroke = std::vector<Point>;

Stroke rocketBody() {
    return {{160, 20},  {175, 40},  {180, 60},  {180, 120}, {195, 140}, {195, 160},
            {180, 150}, {175, 160}, {145, 160}, {140, 150}, {125, 160}, {125, 140},
            {140, 120}, {140, 60},  {145, 40},  {160, 20}};
}

// A closed ring of `corners` points, alternating between two radii (equal
// radii make a round window, unequal ones a star).
Stroke ring(Point centre, int corners, double outer, double inner) {
    constexpr double pi = 3.14159265358979;
    Stroke stroke;
    // The extra pass repeats the first point and closes the ring. `corners` must be even when the
    // radii differ, or the last point would take the inner radius and miss the first.
    for (int i = 0; i <= corners; ++i) {
        // The quarter turn taken off puts the first point at the top.
        const double angle = 2.0 * pi * i / corners - pi / 2.0;
        const double radius = i % 2 == 0 ? outer : inner;
        // Heights are divided by 1.2 because pixels of a 320 by 200 screen are taller than wide.
        // The star's top point, radius 26 around y 60, lands 22 pixels up, at y 38.
        stroke.push_back(
            {centre.x + static_cast<int>(std::lround(radius * std::cos(angle))),
             centre.y + static_cast<int>(std::lround(radius * std::sin(angle) / 1.2))});
    }
    return stroke;
}

Stroke rocketFlame() {
    return {{145, 162}, {148, 176}, {152, 166}, {155, 186}, {158, 168}, {160, 190},
            {162, 168}, {165, 186}, {168, 166}, {172, 176}, {175, 162}};
}

// Four strokes, 53 segments in all.
std::array<Stroke, 4> rocketStrokes() {
    return {rocketBody(), ring({160, 80}, 16, 10, 10), rocketFlame(), ring({70, 60}, 12, 26, 11)};
}

void greetingC(Program& p) {
    openCheckedPanel(p);
    for (const Stroke& stroke : rocketStrokes()) {
        // Needs a stroke with at least one point; a single point would show as a dot.
        p.kit.plot(stroke.front().x, stroke.front().y, 3);
        for (size_t i = 1; i < stroke.size(); ++i) {
            p.kit.line(stroke[i - 1].x, stroke[i - 1].y, stroke[i].x, stroke[i].y, 3);
            playMusic(p, penTick);
            pause(p, 20, site::greetingDelay);
        }
    }
}

// The sign of `step` chooses the end test, so it must point from `from` towards `to` and must not
// be zero. Both ends are included when the steps meet them: 100 to 1000 by 10 plays 91 tones.
void sweep(Program& p, int from, int to, int step) {
    for (int hertz = from; step > 0 ? hertz <= to : hertz >= to; hertz += step) {
        playTone(p, hertz, 0.2);
    }
}

// The first and last pauses run with the sound off too, which keeps the finished drawing in view
// for a second and a half.
void endingSweeps(Program& p, bool soundOn) {
    pause(p, 100, site::greetingDelay);
    if (soundOn) {
        sweep(p, 100, 1000, 10);
        pause(p, 50, site::greetingDelay);
        sweep(p, 900, 50, -10);
    }
    pause(p, 50, site::greetingDelay);
}

struct SpecialName {
    std::string_view name;
    void (*greeting)(Program&);
};

// Names must be in capitals, since they are compared with the upper-cased player name.
constexpr std::array<SpecialName, 3> greetedNames{{
    {"ZIX", greetingA},
    {"QIB", greetingB},
    {"ZAMPO", greetingC},
}};

struct RobotFriend {
    std::string_view name;
    RobotMode mode;
};

constexpr std::array<RobotFriend, 2> robotFriends{{
    {"KLONK", RobotMode::greetKlonk},
    {"WOBBLIX", RobotMode::greetWobblix},
}};

// A text shorter than `start` gives a shorter piece and compares unequal, so no length check is
// needed.
bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

void greetSpecialPlayer(Program& p, std::string_view name, bool soundOn) {
    const std::string padded = upperCase(name) + "      ";
    for (const SpecialName& special : greetedNames) {
        if (startsWith(padded, special.name)) {
            special.greeting(p);
            endingSweeps(p, soundOn);
            return;
        }
    }
}

void greetRobotFriends(Program& p) {
    const std::string name = upperCase(p.records.playerName);
    // The loop does not stop at a match, but no name can start with both entries, so at most one
    // robot comes.
    for (const RobotFriend& robotFriend : robotFriends) {
        if (startsWith(name, robotFriend.name)) {
            messageRobot(p, robotFriend.mode);
        }
    }
}

} // namespace zarnix
