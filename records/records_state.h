// The player roster and high-score tables held in the score file.
#pragma once

#include <array>
#include <string>

namespace zarnix {

constexpr int noEntryRank = -1;

struct PlayerRecords {
    std::string playerName;
    std::array<std::string, 11> rosterNames; // slots 1..10, 16 characters each
    std::array<std::string, 4> scoreTables;  // tables 1..3, 300 characters each
    int newEntryRank = noEntryRank;          // 1..10 marks the entry just placed
};

} // namespace zarnix
