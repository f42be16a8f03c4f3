// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Where the reader stands in the manual: screen row 2 shows record topLine,
// rows 2..24 show 23 records, so the last screen starts at record 636.
namespace docreader {

inline constexpr int firstTop = 1;
inline constexpr int lastTop = 636;
inline constexpr int textRows = 23;

enum class Move { none, lineDown, lineUp, pageDown, pageUp, home, end };

int movedTop(int top, Move move);

// An escape sequence as the bytes that follow its ESC, read one at a time:
// "[" opens a control sequence (parameters, then one final byte), "O" takes
// one more byte, any other byte is the whole sequence (Alt and a key).
// `broken` means the newest byte belongs to no sequence (another ESC, a
// control character inside one) and is to be read as a key of its own.
enum class Sequence { open, complete, broken };

Sequence sequenceState(std::string_view afterEscape);

// The move of a complete sequence in the forms terminals commonly send for
// the reader's keys (ESC[A, ESCOA, ESC[1~, ESC[7~, ESC[H, ESCOH, ...);
// none for every other sequence, the keys with Shift, Ctrl or Alt among
// them.
Move moveForSequence(std::string_view afterEscape);

} // namespace docreader
