// SPDX-License-Identifier: GPL-3.0-or-later
// The picture catalogue: the pictures a screen puts up by their code, each
// in its place and with its own way of coming in.
#pragma once

namespace zarnix {

struct Program;

// What showPicture puts on the screen.
enum class PictureCode : int {
    climberMenu = 3,
    pedeMenu = 4,
    robotBalloon = 8,
    speedSlow = 10, // the Climber's speed labels, 10..12
    speedMedium = 11,
    speedFast = 12,
    shooterFrame1 = 13, // the Vaders shooter's six frames
    shooterFrame2 = 14,
    shooterFrame3 = 15,
    shooterFrame4 = 16,
    shooterFrame5 = 17,
    shooterFrame6 = 18,
    robotFace = 20,
    climberPlayArea = 22,
    quitQuestion = 208,
    vadersMenu = 1020,
};

// The speed label of menu speed 1..3.
constexpr PictureCode speedLabelCode(int speed) {
    return static_cast<PictureCode>(static_cast<int>(PictureCode::speedSlow) + speed - 1);
}

// Frame 1..6 of the Vaders shooter.
constexpr PictureCode shooterCode(int frame) {
    return static_cast<PictureCode>(static_cast<int>(PictureCode::shooterFrame1) + frame - 1);
}

void showPicture(Program& p, PictureCode code);

} // namespace zarnix
