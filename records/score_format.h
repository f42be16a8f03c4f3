// SPDX-License-Identifier: GPL-3.0-or-later
// Text forms shared by the score file, the high-score tables and the logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records_state.h"
#include "problems/problems.h" // numberText

namespace zarnix {

struct Program;

// The text cut or padded with blanks on the right to exactly `width`.
std::string fitText(std::string_view text, std::size_t width);
// The text without the blanks at either end, or at its end.
std::string trimmed(std::string_view text);
std::string trimmedRight(std::string_view text);
// A table's score as its ten characters show it: right-justified, cut to
// the last ten when longer.
std::string scoreField(long long score);
// The value of a score field: its decimal number, leading blanks ignored.
long long scoreFieldValue(std::string_view field);
// The 1200 bytes saveScoreFile writes.
std::vector<std::uint8_t> scoreFileImage(const Program& p);

} // namespace zarnix

namespace zarnix {

// A finished game's entry: the name cut to the 20 characters a table keeps.
ScoreEntry scoreEntry(std::string_view name, long long score);
// Places `entry` before the first lower score (strictly) and gives its place
// 1..10, or leaves the table as it is and gives noEntryRank.
int insertScore(ScoreTable& table, const ScoreEntry& entry);

} // namespace zarnix
