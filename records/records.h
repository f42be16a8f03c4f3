// SPDX-License-Identifier: GPL-3.0-or-later
// Score file, high scores, roster, certificate, database log and praise.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/records_state.h"

namespace zarnix {

struct Program;

// What one save changes in the score file; everything else is kept as the
// file holds it now, so that games sharing a folder keep each other's work.
struct ScoreChange {
    std::optional<Game> game; // whose table `entry` goes into
    ScoreEntry entry;
    std::array<bool, 10> rosterSlots{}; // by rosterNames' index: whose name was edited
    bool colours = false;
};

// The game's top ten.
ScoreTable& scoreTableOf(PlayerRecords& records, Game game);

void loadScoreFile(Program& p);
// Applies `change` to the file as it is now and to the program; gives the
// rank the entry took in its table, or noEntryRank.
int saveScoreChange(Program& p, const ScoreChange& change);
// Writes the program's whole state over the file.
void saveScoreFile(Program& p);
void recordGameResult(Program& p);
void showHighScores(Program& p);
void choosePlayer(Program& p);
void showCertificate(Program& p, long score, std::string_view name, Game game);
void appendDatabaseRecord(Program& p);
enum class PraiseLength { shortLine, longLine };

// A praise sentence for the player in messageLine, from the short list or
// the long one.
void praiseLine(Program& p, PraiseLength length);

} // namespace zarnix
