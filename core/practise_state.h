// SPDX-License-Identifier: GPL-3.0-or-later
// With /P: the facts of the player whose answers the problems follow.
#pragma once

#include <string>

#include "answers/practice.h"

namespace zarnix {

struct PractiseState {
    bool loaded = false;
    std::string playerKey; // whose facts, as answers::nameKey has it
    answers::FactBook facts;
};

} // namespace zarnix
