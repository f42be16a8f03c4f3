// Text forms shared by the score file, the high-score tables and the logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "problems/problems.h" // numberText

namespace zarnix {

struct Program;

// The text cut or padded with blanks on the right to exactly `width`.
std::string fitText(std::string_view text, std::size_t width);
// The text without the blanks at either end.
std::string trimmed(std::string_view text);
// Ten empty entries: 20 blanks and "0000000000" each.
std::string emptyScoreTable();
// The value of a score field: its decimal number, leading blanks ignored.
long long scoreFieldValue(std::string_view field);
// The 1200 bytes saveScoreFile writes.
std::vector<std::uint8_t> scoreFileImage(const Program& p);

} // namespace zarnix

namespace zarnix {

// A table entry: the name in 20 characters, the score right-justified in 10.
std::string scoreEntry(const std::string& name, long long score);
// The table with `entry` placed before the first lower score (strictly);
// `rank` is its place 1..10, or noEntryRank when it does not enter.
std::string insertScore(const std::string& table, const std::string& entry, long long score,
                        int& rank);

} // namespace zarnix
