#pragma once

// Where the reader stands in the manual: screen row 2 shows record topLine,
// rows 2..24 show 23 records, so the last screen starts at record 636.
namespace docreader {

inline constexpr int firstTop = 1;
inline constexpr int lastTop = 636;
inline constexpr int textRows = 23;

enum class Move { none, lineDown, lineUp, pageDown, pageUp, home, end };

int movedTop(int top, Move move);

} // namespace docreader
