// SPDX-License-Identifier: GPL-3.0-or-later
// The three top-ten tables: entering a finished game's result and showing a
// table with the new entry between two running markers.
#include <algorithm>
#include <string>

#include "core/helpers.h"
#include "core/program.h"
#include "records/records.h"
#include "records/records_sites.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

// Ranks a finished game's result and shows the table of that game until the blank key is pressed.
// recordGameResult tries the entry on a copy of the table first, and only one that finds a place
// there goes on to saveScoreChange, whose rank is left in newEntryRank. showHighScores draws with
// that rank and resets it afterwards, so that a later showing marks nothing. drawTable hands the
// marked row and its bare text to waitWithMarkers, which keeps redrawing that row.
constexpr std::size_t nameLength = 20;
constexpr std::size_t shownNameLength = 16;
const std::string highScoreTile{0, 0, 17, 17, 21, 17, 17, 17, 0, 0, 5, 16, 4, 1, 1, 20};

// The three fills overlap, so their order matters: colour 2 stays visible as a two-pixel shadow at
// the right and bottom, colour 3 as a one-pixel frame. Row 2 gives y = 6.
void drawBar(Kit& kit, int row) {
    int y = 8 * row - 10;
    kit.fillBox(32, y + 2, 291, y + 12, 2);
    kit.fillBox(30, y, 289, y + 10, 3);
    kit.fillBox(31, y + 1, 288, y + 9, 0);
}

std::string framed(char left, const std::string& line, char right) {
    return std::string(1, left) + " " + line + " " + std::string(1, right);
}

// Keeps the code within 180..193, going round at both ends: 193 and step 1 give 180, 180 and step
// -1 give 193. The cast to unsigned char is needed because a plain char may be signed and hold
// these codes as negative numbers.
char nextMarker(char marker, int step) {
    int code = static_cast<unsigned char>(marker) + step;
    if (code > 193) {
        code = 180;
    }
    if (code < 180) {
        code = 193;
    }
    return static_cast<char>(code);
}

int drawTable(Program& p, const ScoreTable& table, std::string& markedLine) {
    int markedRow = 0;
    // Draws from tenth place up, so the best score appears last. Rank 1 lands on row 4 and rank 10
    // on row 22, between the title on row 2 and the prompt on row 24.
    for (int k = 10; k >= 1; --k) {
        const ScoreEntry& entry = table[static_cast<std::size_t>(k - 1)];
        if (entry.score < 1) {
            continue;
        }
        std::string line = fitText(entry.name, shownNameLength) + scoreField(entry.score);
        int row = 2 * k + 2;
        drawBar(p.kit, row);
        // Ranks count from 1 as k does; noEntryRank is -1 and so matches no row, leaving markedRow
        // at 0.
        bool isNew = k == p.records.newEntryRank;
        if (isNew) {
            markedRow = row;
            markedLine = line;
            line = framed(static_cast<char>(180), line, static_cast<char>(187));
        }
        drawCenteredText(p, row, line, 0);
        playEffect(p, isNew ? Effect::fanfare : Effect::octavesUp);
        pause(p, 25, site::highScoresEntry);
    }
    return markedRow;
}

void waitWithMarkers(Program& p, int markedRow, const std::string& markedLine) {
    char left = static_cast<char>(180);
    char right = static_cast<char>(187);
    int markerColour = 1;
    int passes = 0;
    bool alternatePrompt = false;
    // Other keys are read and dropped here.
    while (p.kit.readKey() != " ") {
        left = nextMarker(left, 1);
        right = nextMarker(right, -1);
        if (markedRow != 0) {
            drawCenteredText(p, markedRow, framed(left, markedLine, right), markerColour);
        }
        pause(p, 3, site::highScoresMarkers);
        if (++passes == 11) {
            passes = 0;
            // Steps through 1, 2, 3 and back to 1, never reaching 0, the colour inside the bar.
            markerColour = markerColour % 3 + 1;
            alternatePrompt = !alternatePrompt;
            drawCenteredText(p, 24, alternatePrompt ? alternateContinuePrompt : continuePrompt, 3);
        }
    }
}

} // namespace

ScoreEntry scoreEntry(std::string_view name, long long score) {
    // The score goes through its ten-character field and back, so the entry in memory equals what
    // the file will give later: 12345678901 becomes 2345678901.
    return {trimmedRight(fitText(name, nameLength)), scoreFieldValue(scoreField(score))};
}

int insertScore(ScoreTable& table, const ScoreEntry& entry) {
    // A table read from a file may hold a negative score; nothing of 0 or
    // less enters even then.
    if (entry.score <= 0 || entry.score <= table.back().score) {
        return noEntryRank;
    }
    // The test above has shown that the last score is lower, so a place is always found. An equal
    // score stays ahead: a new 40 among 50, 40, 30 takes third place.
    const auto place = std::find_if(table.begin(), table.end(),
                                    [&](const ScoreEntry& e) { return e.score < entry.score; });
    // Moves the lower entries down by one, which drops the tenth.
    std::move_backward(place, table.end() - 1, table.end());
    *place = entry;
    return static_cast<int>(place - table.begin()) + 1;
}

ScoreTable& scoreTableOf(PlayerRecords& records, Game game) {
    return records.scoreTables.at(gameInfo(game).scoreTable);
}

void recordGameResult(Program& p) {
    // Logged before the ranking, so a game that misses the table is still recorded.
    if (p.config.databaseOn && p.game.gameScore > 0) {
        appendDatabaseRecord(p);
    }
    ScoreChange change;
    change.game = p.game.currentGame;
    change.entry = scoreEntry(p.records.playerName, p.game.gameScore);
    // A copy, for the trial only; the table that counts is the one saveScoreChange merges, and its
    // rank may differ from the trial's.
    ScoreTable table = scoreTableOf(p.records, p.game.currentGame);
    if (insertScore(table, change.entry) == noEntryRank) {
        return;
    }
    p.records.newEntryRank = saveScoreChange(p, change);
    showHighScores(p);
}

void showHighScores(Program& p) {
    playEffect(p, Effect::popUp);
    saveScreen(p);
    const ScoreTable table = scoreTableOf(p.records, p.game.currentGame);
    p.kit.fillBox(0, 0, 319, 199, 3);
    pause(p, 10, site::highScoresFrame);
    p.kit.fillBox(1, 1, 318, 198, 0);
    pause(p, 10, site::highScoresFrame);
    p.kit.tileFill(1, 1, highScoreTile, 3);
    p.kit.box(1, 1, 318, 198, 3);
    p.kit.line(0, 2, 319, 2, 3);
    drawBar(p.kit, 2);
    drawCenteredText(p, 2, std::string(gameName(p.game.currentGame)) + " HIGH SCORES", 0);
    pause(p, 50, site::highScoresTitle);
    std::string markedLine;
    int markedRow = drawTable(p, table, markedLine);
    drawBar(p.kit, 24);
    drawCenteredText(p, 24, continuePrompt, 3);
    flushKeys(p);
    waitWithMarkers(p, markedRow, markedLine);
    p.records.newEntryRank = noEntryRank;
    resumeScreen(p);
}

} // namespace zarnix
