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
inline std::array<std::string, 4> emptyScoreTables() {
    std::string table;
    for (int entry = 0; entry < 10; ++entry) {
        table += std::string(20, ' ') + "0000000000";
    }
    return {"", table, table, table};
}

struct PlayerRecords {
    std::string playerName;
    std::array<std::string, 11> rosterNames = emptyRoster();     // slots 1..10, 16 characters
    std::array<std::string, 4> scoreTables = emptyScoreTables(); // tables 1..3, 300 characters
    int newEntryRank = noEntryRank; // 1..10 marks the entry just placed
};

} // namespace zarnix
