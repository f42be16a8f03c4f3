// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the resource library, one function per picture or per set
// of frames; makePicture (make_picture.cpp) picks them by number.
#pragma once

#include "platform/kit.h"

namespace zarnix::assets {

Picture robotBalloon();        // X000, 200 x 59
Picture robotHead();           // X001, 48 x 49
Picture tallRobot();           // X002, 16 x 160
Picture titleScroll();         // X003, 280 x 122
Picture quitQuestion();        // X004, 320 x 99
Picture smallCar(int frame);   // X006..X008 for frames 0..2, 72 x 42
Picture bossCar(int frame);    // X009, X010 for frames 0, 1, 132 x 37
Picture pauseBox();            // X011, 72 x 39
Picture titlePicture();        // X012, 320 x 200
Picture mainMenu();            // X013, 320 x 400
Picture speedLabel(int speed); // X015..X017 for speeds 1..3, 30 x 13
Picture climberMenu();         // X018, 320 x 200
Picture pedeMenu();            // X019, 320 x 200
Picture vadersMenu();          // X020, 320 x 200
Picture climberPlayfield();    // X021, 272 x 161
Picture shooter(int frame);    // X022..X027 for frames 0..5, 54 x 9

} // namespace zarnix::assets
