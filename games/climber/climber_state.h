// Playing state of Zarnix Climber.
#pragma once

namespace zarnix {

struct ClimberState {
    int climberLevel = 1;
    int climberLives = 3;
};

} // namespace zarnix
