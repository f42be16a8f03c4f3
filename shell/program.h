// The one program object: every piece of program-wide state, owned here so
// that each run (and each test) starts from a fresh Program.
#pragma once

#include "games/climber/climber_state.h"
#include "games/common/sprites.h"
#include "games/pede/pede_state.h"
#include "games/vaders/vaders_state.h"
#include "platform/kit.h"
#include "problems/problem_state.h"
#include "records/answer_state.h"
#include "records/records_state.h"
#include "shell/random.h"
#include "shell/shell_state.h"

namespace zarnix {

struct Program {
    explicit Program(Kit& k) : kit(k) {}
    Kit& kit;
    Random random;
    Config config;
    KeyState keys;
    GameState game;
    ColourState colours;
    Tables tables;
    ProblemState problem;
    PlayerRecords records;
    AnswerClock answers;
    Sprites sprites;
    ClimberState climber;
    PedeState pede;
    VadersState vaders;
};

} // namespace zarnix
