// Playing state of Zarnix Climber.
#pragma once

#include <array>
#include <string>

namespace zarnix {

enum class MoveMode { regular, jump, fall };

struct ClimberState {
    int climberLevel = 1;
    int climberLives = 3;
    int solvedCount = 0;

    int climberX = 60;  // left column of the climber, 29..283
    int climberDX = 3;  // -3 or +3: the climber never stands still
    int floorY = 154;   // storey: top row while standing (154, 122, 90, 58)
    int climberY = 154; // top row where the climber is drawn
    int bob = 0;        // height of the walking hop, 0..8
    int bobStep = 2;    // +2 or -2

    std::array<int, 4> holeX{};     // 1..3: left x of the holes in floors 68, 100, 132
    std::array<int, 5> ballX{};     // 1..4: ball k rolls with its top row at 32 k + 32
    std::array<int, 5> ballV{};     // 1..4: pixels per tick
    std::array<int, 9> slotValue{}; // 1..8: the hanging numbers
    int answerSlot = 1;             // slot of the correct value

    std::string previousKey; // key accepted in the previous walking tick
    MoveMode moveMode = MoveMode::regular;
    int toneHz = 0; // rising jump or falling tone
};

} // namespace zarnix
