#include "assets/asset_sources.h"
#include "assets/pictures/artwork.h"

namespace zarnix::assets {

Picture makePicture(int k) {
    switch (k) {
    case 0:
        return robotBalloon();
    case 1:
        return robotHead();
    case 2:
        return tallRobot();
    case 3:
        return titleScroll();
    case 4:
        return quitQuestion();
    case 6:
    case 7:
    case 8:
        return smallCar(k - 6);
    case 9:
    case 10:
        return bossCar(k - 9);
    case 11:
        return pauseBox();
    case 12:
        return titlePicture();
    case 13:
        return mainMenu();
    case 15:
    case 16:
    case 17:
        return speedLabel(k - 14);
    case 18:
        return climberMenu();
    case 19:
        return pedeMenu();
    case 20:
        return vadersMenu();
    case 21:
        return climberPlayfield();
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
        return shooter(k - 22);
    default:
        return Picture{}; // no picture 5 or 14, nothing outside 0..27
    }
}

} // namespace zarnix::assets
