// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the resource library: image buffers 0..27, loaded from
// X000.PCX..X027.PCX at start-up, and the size each one has.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace zarnix {

namespace picture {
constexpr int robotBalloon = 0;
constexpr int robotFace = 1;
constexpr int tallRobot = 2;
constexpr int titleScroll = 3;
constexpr int quitQuestion = 4;
constexpr int firstSmallCar = 6; // three frames, 6..8
constexpr int bossCarA = 9;
constexpr int bossCarB = 10;
constexpr int pauseBox = 11;
constexpr int title = 12;
constexpr int mainMenu = 13;
constexpr int speedSlow = 15;
constexpr int speedMedium = 16;
constexpr int speedFast = 17;
constexpr int climberMenu = 18;
constexpr int pedeMenu = 19;
constexpr int vadersMenu = 20;
constexpr int climberPlayfield = 21;
constexpr int firstShooter = 22; // six frames, 22..27
constexpr int last = 27;
} // namespace picture

// Buffers 5 and 14 hold no picture of the library.
constexpr bool isLibraryPicture(int k) {
    return k >= 0 && k <= picture::last && k != 5 && k != 14;
}

// "X013.PCX" for picture 13.
inline std::string pictureFileName(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "X%03d.PCX", k);
    return name;
}

struct PictureSize {
    int number;
    int width;
    int height;
};

// Every picture of the library in increasing order (there is no 5 or 14).
constexpr std::array<PictureSize, 26> pictureSizes{{
    {picture::robotBalloon, 200, 59},     {picture::robotFace, 48, 49},
    {picture::tallRobot, 16, 160},        {picture::titleScroll, 280, 122},
    {picture::quitQuestion, 320, 99},     {picture::firstSmallCar, 72, 42},
    {picture::firstSmallCar + 1, 72, 42}, {picture::firstSmallCar + 2, 72, 42},
    {picture::bossCarA, 132, 37},         {picture::bossCarB, 132, 37},
    {picture::pauseBox, 72, 39},          {picture::title, 320, 200},
    {picture::mainMenu, 320, 400},        {picture::speedSlow, 30, 13},
    {picture::speedMedium, 30, 13},       {picture::speedFast, 30, 13},
    {picture::climberMenu, 320, 200},     {picture::pedeMenu, 320, 200},
    {picture::vadersMenu, 320, 200},      {picture::climberPlayfield, 272, 161},
    {picture::firstShooter, 54, 9},       {picture::firstShooter + 1, 54, 9},
    {picture::firstShooter + 2, 54, 9},   {picture::firstShooter + 3, 54, 9},
    {picture::firstShooter + 4, 54, 9},   {picture::firstShooter + 5, 54, 9},
}};

} // namespace zarnix
