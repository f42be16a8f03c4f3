// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/asset_sources.h"
#include "assets/pictures/artwork.h"
#include "platform/pictures.h"

namespace zarnix::assets {

// Maps a library picture number to the function that draws it and returns the result, keeping
// nothing between calls. Numbers that belong to a set of frames share one case group and are
// turned into an index by subtracting the first number of the set. A number without a case yields
// a default-constructed Picture.
Picture makePicture(int k) {
    switch (k) {
    case picture::robotBalloon:
        return robotBalloon();
    case picture::robotFace:
        return robotHead();
    case picture::tallRobot:
        return tallRobot();
    case picture::titleScroll:
        return titleScroll();
    case picture::quitQuestion:
        return quitQuestion();
    case picture::firstSmallCar:
    case picture::firstSmallCar + 1:
    case picture::firstSmallCar + 2:
        return smallCar(k - picture::firstSmallCar);
    case picture::bossCarA:
    case picture::bossCarB:
        // The subtraction gives frames 0 and 1 only while bossCarB directly follows bossCarA.
        return bossCar(k - picture::bossCarA);
    case picture::pauseBox:
        return pauseBox();
    case picture::title:
        return titlePicture();
    case picture::mainMenu:
        return mainMenu();
    case picture::speedSlow:
    case picture::speedMedium:
    case picture::speedFast:
        // Speeds count from 1, since speedLabel looks up its word at speed - 1; speedSlow itself
        // therefore gives 1.
        return speedLabel(k - picture::speedSlow + 1);
    case picture::climberMenu:
        return climberMenu();
    case picture::pedeMenu:
        return pedeMenu();
    case picture::vadersMenu:
        return vadersMenu();
    case picture::climberPlayfield:
        return climberPlayfield();
    case picture::firstShooter:
    case picture::firstShooter + 1:
    case picture::firstShooter + 2:
    case picture::firstShooter + 3:
    case picture::firstShooter + 4:
    case picture::firstShooter + 5:
        return shooter(k - picture::firstShooter);
    default:
        return Picture{}; // no picture 5 or 14, nothing outside 0..27
    }
}

} // namespace zarnix::assets
