// SPDX-License-Identifier: GPL-3.0-or-later
// The 1200 bytes of ZARNIX.SCO and what they hold, with no file in sight:
// the reader takes any bytes at all and refuses what is not a good file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/records_state.h"
#include "core/shell_state.h" // ColourState

namespace zarnix {

constexpr std::size_t scoreFileSize = 1200;

struct ScoreFileContent {
    ColourState colours;
    Roster rosterNames;
    std::array<ScoreTable, 3> scoreTables;
};

// The content of a good file; nothing for a wrong length or a roster or
// table byte that unscrambles below a blank. Colour bytes out of range take
// their own defaults, repeated EGA colours are repaired.
std::optional<ScoreFileContent> parseScoreFile(std::span<const std::uint8_t> bytes);
// Whether drawing colour `list` shows the same colour as one of the other three.
bool egaColourTakenByOthers(const std::array<int, 4>& colours, std::size_t list);
// Four EGA colours made all different: a colour that repeats an earlier
// one takes its own default, or when that is in use too the next free
// colour up. The EGA menu needs all four different to move at all.
void repairRepeatedEgaColours(std::array<int, 4>& colours);
// An entry as the file holds it before scrambling: the name in 20
// characters, the score in 10, "0000000000" for an empty place.
std::string scoreEntryText(const ScoreEntry& entry);
// The bytes of the file holding `content`.
std::vector<std::uint8_t> scoreFileBytes(const ScoreFileContent& content);

} // namespace zarnix
