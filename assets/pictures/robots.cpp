// SPDX-License-Identifier: GPL-3.0-or-later
// The robots: the message robot with its speech balloon (X000), the robot
// head of the certificate (X001), the tall robot on its pole (X002), and the
// pause box (X011). The faces of X000 and X001 are closed by colour 3: the
// program fills them with a random tile up to that colour, and the eyes and
// mouth, walled in by colour 3 too, stay as drawn.
#include "assets/pictures/artwork.h"
#include "assets/pictures/canvas.h"

namespace zarnix::assets {

namespace {

// A square eye socket walled in colour 3, black inside, with a pupil.
void drawEye(Kit& kit, int x1, int y1, int x2, int y2) {
    kit.fillBox(x1, y1, x2, y2, 3);
    kit.fillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 0);
    const int cx = (x1 + x2) / 2;
    const int cy = (y1 + y2) / 2;
    kit.box(cx - 2, cy - 2, cx + 2, cy + 2, 2);
    kit.fillBox(cx - 1, cy - 1, cx, cy, 3);
}

// A grille mouth: a colour-3 block with black slots.
void drawGrille(Kit& kit, int x1, int y1, int x2, int y2) {
    kit.fillBox(x1, y1, x2, y2, 3);
    for (int x = x1 + 2; x + 1 < x2; x += 4) {
        kit.fillBox(x, y1 + 2, x + 1, y2 - 2, 0);
    }
}

// A head: a two-pixel colour-3 wall with clipped corners around a face of
// colour 1, ears of colour 2 at both sides and an antenna on top.
void drawHead(Kit& kit, int x1, int y1, int x2, int y2) {
    kit.fillBox(x1, y1, x2, y2, 3);
    kit.fillBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 1);
    for (int x : {x1, x2}) {
        for (int y : {y1, y2}) {
            kit.plot(x, y, 0);
        }
    }
    const int earTop = y1 + 12;
    const int earBottom = y1 + 26;
    kit.fillBox(x1 - 4, earTop, x1 - 1, earBottom, 2);
    kit.fillBox(x2 + 1, earTop, x2 + 4, earBottom, 2);
    for (int y = earTop + 2; y < earBottom; y += 3) {
        kit.line(x1 - 4, y, x1 - 2, y, 3);
        kit.line(x2 + 2, y, x2 + 4, y, 3);
    }
    const int cx = (x1 + x2) / 2;
    kit.fillBox(cx, y1 - 3, cx + 1, y1 - 1, 2);
    kit.fillBox(cx - 1, y1 - 4, cx + 2, y1 - 3, 3);
}

} // namespace

Picture robotHead() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    drawHead(kit, 4, 4, 43, 44);
    drawEye(kit, 10, 11, 21, 22); // the certificate writes its eyes at (12..19, 13..20)
    drawEye(kit, 26, 11, 37, 22); // and (28..35, 13..20)
    kit.fillBox(23, 25, 24, 27, 3);
    drawGrille(kit, 12, 31, 35, 38);
    kit.fillBox(16, 45, 31, 48, 2);
    kit.line(16, 46, 31, 46, 1);
    kit.line(16, 48, 31, 48, 1);
    return canvas.capture(48, 49);
}

Picture robotBalloon() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    // The balloon: three lines of sixteen font-2 characters go to
    // (24..119, 17..40), drawn on colour 1.
    canvas.roundedPanel(10, 8, 133, 49, 3, 1);
    canvas.roundedBox(12, 10, 131, 47, 2);
    kit.line(133, 25, 149, 37, 3);
    kit.line(133, 33, 149, 37, 3);
    kit.floodFill(136, 29, 1, 3);
    kit.line(133, 26, 133, 32, 1);
    kit.line(131, 27, 131, 31, 1);
    // The robot: eyes at (157..169, 15..25) and (173..185, 15..25); the
    // face is filled from (162, 7).
    drawHead(kit, 151, 4, 191, 46);
    drawEye(kit, 157, 15, 169, 25);
    drawEye(kit, 173, 15, 185, 25);
    kit.fillBox(170, 28, 172, 30, 3);
    drawGrille(kit, 160, 33, 182, 40);
    kit.fillBox(163, 47, 179, 50, 2);
    kit.line(163, 49, 179, 49, 1);
    canvas.roundedPanel(149, 51, 193, 58, 3, 2);
    kit.fillBox(165, 53, 177, 56, 1);
    return canvas.capture(200, 59);
}

Picture tallRobot() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    // Head with antenna, eyes and mouth.
    kit.fillBox(7, 0, 8, 1, 3);
    kit.box(2, 2, 13, 11, 3);
    kit.fillBox(3, 3, 12, 10, 1);
    kit.fillBox(4, 5, 6, 6, 3);
    kit.fillBox(9, 5, 11, 6, 3);
    kit.line(5, 9, 10, 9, 2);
    // Neck, body and the arms that hold out the banner.
    kit.fillBox(6, 12, 9, 13, 2);
    kit.fillBox(2, 14, 13, 25, 2);
    kit.box(2, 14, 13, 25, 3);
    kit.fillBox(5, 17, 10, 19, 1);
    kit.plot(6, 18, 3);
    kit.plot(9, 18, 3);
    kit.fillBox(0, 15, 1, 17, 3);
    kit.fillBox(14, 15, 15, 17, 3);
    kit.fillBox(0, 18, 1, 27, 2);
    kit.fillBox(14, 18, 15, 27, 2);
    kit.fillBox(0, 28, 1, 29, 3);
    kit.fillBox(14, 28, 15, 29, 3);
    // The telescopic pole, narrower at every joint.
    struct Segment {
        int top, bottom, left, right;
    };
    for (Segment s : {Segment{26, 69, 4, 11}, Segment{73, 114, 5, 10}, Segment{118, 159, 6, 9}}) {
        kit.fillBox(s.left, s.top, s.right, s.bottom, 2);
        kit.line(s.left + 1, s.top, s.left + 1, s.bottom, 3);
        kit.line(s.right, s.top, s.right, s.bottom, 1);
        if (s.bottom < 159) {
            kit.fillBox(s.left - 1, s.bottom + 1, s.right + 1, s.bottom + 3, 3);
            kit.line(s.left - 1, s.bottom + 3, s.right + 1, s.bottom + 3, 1);
        }
    }
    return canvas.capture(16, 160);
}

Picture pauseBox() {
    Canvas canvas;
    Kit& kit = canvas.kit();
    kit.box(0, 0, 71, 38, 3);
    canvas.centredText("GAME PAUSED", 36, 2, 3, 0, 2);
    canvas.dottedLine(3, 11, 68, 11, 1);
    canvas.centredText("PRESS", 36, 13, 2, 0, 2);
    canvas.centredText("SPACEBAR", 36, 21, 2, 0, 2);
    canvas.centredText("TO CONTINUE", 36, 29, 2, 0, 2);
    return canvas.capture(72, 39);
}

} // namespace zarnix::assets
