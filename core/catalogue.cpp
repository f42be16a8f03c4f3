// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue.h"
#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/program.h"
#include "platform/pictures.h"

namespace zarnix {

namespace {

// Fills the whole screen: 319 and 199 are the last column and row of a 320 by 200 picture, counted
// from 0.
int showFullScreen(Kit& kit, int picture) {
    return kit.copyBufferToScreen(picture, 0, 0, 0, 0, 319, 199);
}

// The robot face at the message robot's place, filled with a fresh
// random pattern each time.
int showRobotFace(Program& p) {
    // The robot's place is kept in cells of 8 pixels: column 30, row 10 puts the picture at x 220,
    // y 59.
    const int x = 8 * p.game.robotColumn - 20;
    const int y = 8 * p.game.robotRow - 21;
    const int status = p.kit.putPicture(picture::robotFace, x, y);
    // Comes after putPicture, since the pattern is laid over the face just drawn, 24 right of and
    // 6 below its corner. The status returned is putPicture's alone.
    p.kit.tileFill(x + 24, y + 6, makeRandomText(p, 3), 3);
    return status;
}

// Gives the same site number for all four places, so a failure reported from a reveal carries the
// number showPicture uses. No status comes back, which is why the callers return kitOk themselves.
void revealPicture(Program& p, const Reveal& reveal) {
    revealWithEffect(p, reveal,
                     {site::showPicture, site::showPicture, site::showPicture, site::showPicture});
}

// The climber playfield, revealed diagonally from a random corner.
int showPlayArea(Program& p) {
    const int first = p.random.below(2, 5);
    const int direction = first + p.random.below(2) * 4;
    revealPicture(p, {picture::climberPlayfield, 24, 32, direction, effectKind::diagonal, 16, 1});
    return kitOk;
}

// The quit question slides in from a random side.
int showQuitQuestion(Program& p) {
    const int direction = p.random.below(4) * 4 + 4;
    revealPicture(p, {picture::quitQuestion, 0, 42, direction, effectKind::slide, 4, 1});
    return kitOk;
}

// The message robot's balloon slides in from one of four sides at the
// robot's place.
int showRobotBalloon(Program& p) {
    // A single set bit, 1, 2, 4 or 8, names the side.
    const int direction = 1 << p.random.below(4);
    // This lands 148 pixels left of the face and 4 above it, from the same robot cell, so the two
    // offsets must change together.
    revealPicture(p, {picture::robotBalloon, 8 * p.game.robotColumn - 168, 8 * p.game.robotRow - 25,
                      direction, effectKind::slide, 8, 1});
    return kitOk;
}

// Turns a code into a distance from the first of its group. Codes and picture numbers must
// therefore run in the same unbroken order.
int codeOffset(PictureCode code, PictureCode first) {
    return static_cast<int>(code) - static_cast<int>(first);
}

int drawPicture(Program& p, PictureCode code) {
    switch (code) {
    case PictureCode::climberMenu:
        return showFullScreen(p.kit, picture::climberMenu);
    case PictureCode::pedeMenu:
        return showFullScreen(p.kit, picture::pedeMenu);
    case PictureCode::vadersMenu:
        return showFullScreen(p.kit, picture::vadersMenu);
    case PictureCode::speedSlow:
    case PictureCode::speedMedium:
    case PictureCode::speedFast:
        // The row follows the problem type, 16 pixels apiece: type 2 gives y 57.
        return p.kit.putPicture(picture::speedSlow + codeOffset(code, PictureCode::speedSlow), 245,
                                16 * p.problem.problemType + 25);
    case PictureCode::shooterFrame1:
    case PictureCode::shooterFrame2:
    case PictureCode::shooterFrame3:
    case PictureCode::shooterFrame4:
    case PictureCode::shooterFrame5:
    case PictureCode::shooterFrame6:
        return p.kit.putPicture(picture::firstShooter +
                                    codeOffset(code, PictureCode::shooterFrame1),
                                p.vaders.shooterX, 161);
    case PictureCode::robotBalloon:
        return showRobotBalloon(p);
    case PictureCode::robotFace:
        return showRobotFace(p);
    case PictureCode::climberPlayArea:
        return showPlayArea(p);
    case PictureCode::quitQuestion:
        return showQuitQuestion(p);
    default:
        // A code with no case draws nothing and counts as success.
        return kitOk;
    }
}

} // namespace

void showPicture(Program& p, PictureCode code) {
    checkKit(p, drawPicture(p, code), site::showPicture);
}

} // namespace zarnix
