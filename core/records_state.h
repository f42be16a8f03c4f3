// SPDX-License-Identifier: GPL-3.0-or-later
// The player roster and high-score tables held in the score file.
#pragma once

#include <array>
#include <string>

namespace zarnix {

constexpr int noEntryRank = -1;

// The roster's ten names, 16 characters each: the name of slot n (1..10 on
// the roster screen) at n - 1.
using Roster = std::array<std::string, 10>;

// What a missing score file gives: ten empty slots.
inline Roster emptyRoster() {
    Roster roster;
    roster.fill(std::string(16, ' '));
    return roster;
}
// An entry of a top-ten table; an empty place has no name and score 0.
struct ScoreEntry {
    std::string name; // at most 20 characters, no blanks at its end
    long long score = 0;
    bool operator==(const ScoreEntry&) const = default;
};

// A game's top ten, best first.
using ScoreTable = std::array<ScoreEntry, 10>;

struct PlayerRecords {
    std::string playerName;
    Roster rosterNames = emptyRoster();
    std::array<ScoreTable, 3> scoreTables{}; // in the score file's order, gameInfo's scoreTable
    int newEntryRank = noEntryRank;          // 1..10 marks the entry just placed
};

} // namespace zarnix
