// SPDX-License-Identifier: GPL-3.0-or-later
// Playing state of Zarnix Climber.
#pragma once

#include <array>
#include <string>

namespace zarnix {

enum class MoveMode { regular, jump, fall };

// Where the climber and the balls move on the playfield, in pixels.
namespace climbing {
constexpr int stride = 3;         // a walking step to the side
constexpr int hop = 8;            // the height of a step's bob
constexpr int bobStep = 2;        // the bob's change each tick
constexpr int storey = 32;        // from one floor to the next
constexpr int jumpRise = 36;      // how far a jump rises before it lands a storey up
constexpr int bottomFloorY = 154; // the top row of a climber standing on the lowest floor
constexpr int startX = 60;
constexpr int leftmostX = 29; // the climber wraps from one to the other
constexpr int rightmostX = 283;
constexpr int ballLeftmostX = 28; // and the balls
constexpr int ballRightmostX = 286;
constexpr int ballSpacing = 60; // ball k starts at x 60 k
} // namespace climbing

struct ClimberState {
    int climberLevel = 1;
    int climberLives = 3;
    int solvedCount = 0;

    int climberX = climbing::startX;       // left column of the climber, 29..283
    int climberDX = climbing::stride;      // -3 or +3: the climber never stands still
    int floorY = climbing::bottomFloorY;   // storey: top row while standing (154, 122, 90, 58)
    int climberY = climbing::bottomFloorY; // top row where the climber is drawn
    int bob = 0;                           // height of the walking hop, 0..8
    int bobStep = climbing::bobStep;       // +2 or -2

    // The screen numbers holes, balls and hanging numbers from 1; the
    // accessors take that number k and keep it at k - 1.
    std::array<int, 3> holeX{};     // left x of the holes in floors 68, 100, 132
    std::array<int, 4> ballX{};     // ball k rolls with its top row at 32 k + 32
    std::array<int, 4> ballV{};     // pixels per tick
    std::array<int, 8> slotValue{}; // the hanging numbers
    int answerSlot = 1;             // slot of the correct value

    int& holeLeft(int k) { return holeX.at(numbered(k)); }
    int holeLeft(int k) const { return holeX.at(numbered(k)); }
    int& ballLeft(int k) { return ballX.at(numbered(k)); }
    int ballLeft(int k) const { return ballX.at(numbered(k)); }
    int& ballStep(int k) { return ballV.at(numbered(k)); }
    int ballStep(int k) const { return ballV.at(numbered(k)); }
    int& slotNumber(int k) { return slotValue.at(numbered(k)); }
    int slotNumber(int k) const { return slotValue.at(numbered(k)); }

    static std::size_t numbered(int k) { return static_cast<std::size_t>(k - 1); }

    std::string previousKey; // key accepted in the previous walking tick
    MoveMode moveMode = MoveMode::regular;
    int toneHz = 0; // rising jump or falling tone
};

} // namespace zarnix
