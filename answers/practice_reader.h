// SPDX-License-Identifier: GPL-3.0-or-later
// The answer record (ZARNIX.CSV) read for the facts of one child: its
// columns found by the names of the header, so that columns added later,
// or moved, change nothing.
#pragma once

#include <functional>
#include <string_view>

#include "answers/practice.h"

namespace zarnix::answers {

// The columns of a row that tell of a fact. The texts point into the
// record read and last only while the callback runs.
struct FactRow {
    std::string_view player;
    std::string_view game;
    char sign = '+';
    int a = 0;
    int b = 0;
    int result = 0;
    bool correct = false;
    int tenths = 0;
};

// Every row of `text` (RFC 4180, CR LF or LF) that holds a sound fact goes
// to `take`; a header line (its first column "time") names the columns of
// the rows after it, the game's own order stands before any header, and
// rows that cannot be read are passed over.
void readFactRows(std::string_view text, const std::function<void(const FactRow&)>& take);

// The facts of the player `name` (compared as nameKey does) in `text`.
FactBook factsOf(std::string_view text, std::string_view name);

} // namespace zarnix::answers
