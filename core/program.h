// SPDX-License-Identifier: GPL-3.0-or-later
// The one program object: every piece of program-wide state, owned here so
// that each run (and each test) starts from a fresh Program.
#pragma once

#include "core/answer_state.h"
#include "core/climber_state.h"
#include "core/pede_state.h"
#include "core/practise_state.h"
#include "core/problem_state.h"
#include "core/random.h"
#include "core/records_state.h"
#include "core/shell_state.h"
#include "core/sprites.h"
#include "core/vaders_state.h"
#include "platform/kit.h"

namespace zarnix {

struct Program {
    explicit Program(Kit& k) : kit(k) {}
    Kit& kit;
    Random random;
    Config config;
    KeyState keys;
    GameState game;
    ColourState colours;
    Scratch scratch;
    ProblemState problem;
    PractiseState practise;
    PlayerRecords records;
    AnswerState answers;
    Sprites sprites;
    ClimberState climber;
    PedeState pede;
    VadersState vaders;
};

} // namespace zarnix
