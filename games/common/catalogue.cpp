#include "games/common/screens.h"
#include "shell/call_sites.h"
#include "shell/helpers.h"
#include "shell/program.h"

namespace zarnix {

namespace {

int showFullScreen(Program& p, int picture) {
    return p.kit.copyBufferToScreen(picture, 0, 0, 0, 0, 319, 199);
}

// The robot face at the message robot's place, filled with a fresh
// random pattern each time.
int showRobotFace(Program& p) {
    const int x = 8 * p.game.robotColumn - 20;
    const int y = 8 * p.game.robotRow - 21;
    const int status = p.kit.putPicture(1, x, y);
    p.kit.tileFill(x + 24, y + 6, makeRandomText(p, 3), 3);
    return status;
}

// The climber playfield, revealed diagonally from a random corner.
int showPlayArea(Program& p) {
    Kit& kit = p.kit;
    kit.setEffectDelay(1);
    kit.setEffectGrain(16);
    const int first = p.random.below(2, 5);
    const int direction = first + p.random.below(2) * 4;
    kit.setEffectKind(7);
    return kit.showWithEffect(21, 24, 32, direction);
}

// The quit question slides in from a random side.
int showQuitQuestion(Program& p) {
    Kit& kit = p.kit;
    kit.setEffectDelay(1);
    kit.setEffectGrain(4);
    const int direction = p.random.below(4) * 4 + 4;
    kit.setEffectKind(3);
    return kit.showWithEffect(4, 0, 42, direction);
}

int drawPicture(Program& p, int code) {
    switch (code) {
    case 3:
        return showFullScreen(p, 18);
    case 4:
        return showFullScreen(p, 19);
    case 1020:
        return showFullScreen(p, 20);
    case 10:
    case 11:
    case 12:
        return p.kit.putPicture(code + 5, 245, 16 * p.problem.problemType + 25);
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return p.kit.putPicture(code + 9, p.game.shooterX, 161);
    case 20:
        return showRobotFace(p);
    case 22:
        return showPlayArea(p);
    case 208:
        return showQuitQuestion(p);
    default:
        return kitOk;
    }
}

} // namespace

void showPicture(Program& p, int code) {
    checkKit(p, drawPicture(p, code), site::showPicture);
}

} // namespace zarnix
