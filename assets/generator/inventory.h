// The 29 entries of the resource library in directory order, with the size
// each picture must have and the layout each font must have.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

constexpr std::array<InventoryEntry, 29> inventory{{
    {"FONT1.GFT", 1, -1, 0, 0},    {"FONT2.GFT", 2, -1, 0, 0},    {"FONT3.GFT", 3, -1, 0, 0},
    {"X000.PCX", 0, 0, 200, 59},   {"X001.PCX", 0, 1, 48, 49},    {"X002.PCX", 0, 2, 16, 160},
    {"X003.PCX", 0, 3, 280, 122},  {"X004.PCX", 0, 4, 320, 99},   {"X006.PCX", 0, 6, 72, 42},
    {"X007.PCX", 0, 7, 72, 42},    {"X008.PCX", 0, 8, 72, 42},    {"X009.PCX", 0, 9, 132, 37},
    {"X010.PCX", 0, 10, 132, 37},  {"X011.PCX", 0, 11, 72, 39},   {"X012.PCX", 0, 12, 320, 200},
    {"X013.PCX", 0, 13, 320, 400}, {"X015.PCX", 0, 15, 30, 13},   {"X016.PCX", 0, 16, 30, 13},
    {"X017.PCX", 0, 17, 30, 13},   {"X018.PCX", 0, 18, 320, 200}, {"X019.PCX", 0, 19, 320, 200},
    {"X020.PCX", 0, 20, 320, 200}, {"X021.PCX", 0, 21, 272, 161}, {"X022.PCX", 0, 22, 54, 9},
    {"X023.PCX", 0, 23, 54, 9},    {"X024.PCX", 0, 24, 54, 9},    {"X025.PCX", 0, 25, 54, 9},
    {"X026.PCX", 0, 26, 54, 9},    {"X027.PCX", 0, 27, 54, 9},
}};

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
constexpr std::string_view libraryLabel = "Zarnix Math Games 3.6 Graphics Library";

} // namespace zarnix::assets
