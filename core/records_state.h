// The player roster and high-score tables held in the score file.
#pragma once

#include <array>
#include <string>

namespace zarnix {

constexpr int noEntryRank = -1;

// What a missing score file gives: empty slots, ten empty entries a table.
inline std::array<std::string, 11> emptyRoster() {
    std::array<std::string, 11> roster;
    for (std::size_t slot = 1; slot <= 10; ++slot) {
        roster[slot] = std::string(16, ' ');
    }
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
    std::array<std::string, 11> rosterNames = emptyRoster(); // slots 1..10, 16 characters
    std::array<ScoreTable, 3> scoreTables{}; // in the score file's order, gameInfo's scoreTable
    int newEntryRank = noEntryRank;          // 1..10 marks the entry just placed
};

} // namespace zarnix
