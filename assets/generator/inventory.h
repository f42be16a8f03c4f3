// SPDX-License-Identifier: GPL-3.0-or-later
// The 29 entries of the resource library in directory order, with the size
// each picture must have and the layout each font must have.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pictures.h"
#include "platform/version.h"

namespace zarnix::assets {

struct InventoryEntry {
    std::string_view name; // as requested by the program, e.g. "X013.PCX"
    int font = 0;          // 1..3 for a font, 0 for a picture
    int picture = -1;      // 0..27 for a picture
    int width = 0;         // pictures: window size in pixels
    int height = 0;
};

struct FontLayout {
    int firstChar = 0;
    int lastChar = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::size_t fileSize = 0;
};

constexpr InventoryEntry fontEntry(std::string_view name, int font) {
    return {name, font, -1, 0, 0};
}

// A picture's entry, at the size the pictures table gives it.
constexpr InventoryEntry pictureEntry(std::string_view name, int k) {
    for (const PictureSize& size : pictureSizes) {
        if (size.number == k) {
            return {name, 0, k, size.width, size.height};
        }
    }
    return {name, 0, k, 0, 0};
}

constexpr std::array<InventoryEntry, 29> inventory{
    fontEntry("FONT1.GFT", 1),
    fontEntry("FONT2.GFT", 2),
    fontEntry("FONT3.GFT", 3),
    pictureEntry("X000.PCX", picture::robotBalloon),
    pictureEntry("X001.PCX", picture::robotFace),
    pictureEntry("X002.PCX", picture::tallRobot),
    pictureEntry("X003.PCX", picture::titleScroll),
    pictureEntry("X004.PCX", picture::quitQuestion),
    pictureEntry("X006.PCX", picture::firstSmallCar),
    pictureEntry("X007.PCX", picture::firstSmallCar + 1),
    pictureEntry("X008.PCX", picture::firstSmallCar + 2),
    pictureEntry("X009.PCX", picture::bossCarA),
    pictureEntry("X010.PCX", picture::bossCarB),
    pictureEntry("X011.PCX", picture::pauseBox),
    pictureEntry("X012.PCX", picture::title),
    pictureEntry("X013.PCX", picture::mainMenu),
    pictureEntry("X015.PCX", picture::speedSlow),
    pictureEntry("X016.PCX", picture::speedMedium),
    pictureEntry("X017.PCX", picture::speedFast),
    pictureEntry("X018.PCX", picture::climberMenu),
    pictureEntry("X019.PCX", picture::pedeMenu),
    pictureEntry("X020.PCX", picture::vadersMenu),
    pictureEntry("X021.PCX", picture::climberPlayfield),
    pictureEntry("X022.PCX", picture::firstShooter),
    pictureEntry("X023.PCX", picture::firstShooter + 1),
    pictureEntry("X024.PCX", picture::firstShooter + 2),
    pictureEntry("X025.PCX", picture::firstShooter + 3),
    pictureEntry("X026.PCX", picture::firstShooter + 4),
    pictureEntry("X027.PCX", picture::firstShooter + 5),
};

// Fonts 1..3 (index 0 unused).
constexpr std::array<FontLayout, 4> fontLayouts{{
    {},
    {0, 255, 8, 256, 2646},
    {0, 255, 8, 96, 1366},
    {33, 90, 37, 100, 3902},
}};

// Every entry is dated 1993-09-09 01:00:00.
constexpr int entryYear = 1993, entryMonth = 9, entryDay = 9;
constexpr int entryHour = 1, entryMinute = 0, entrySecond = 0;

constexpr std::string_view packerNotice = "Zarnix library packer 1.0 (zarnix-assets)";
constexpr std::string_view labelStart = "Zarnix Math Games ";
constexpr std::string_view labelEnd = " Graphics Library";
constexpr std::string_view libraryLabel = joinedText<labelStart, houseVersion, labelEnd>;

} // namespace zarnix::assets
