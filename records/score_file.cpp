// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving ZARNIX.SCO. A save re-reads the file under a lock and
// applies only this program's change to it, so games sharing a folder never
// wipe each other's names or scores. A file that could not be used is kept
// as ZARNIX.SCO.bad before the first save replaces it; one that cannot be
// read at all is never replaced.
#include <cstdio>
#include <string>
#include <vector>

#include "core/program.h"
#include "records/records.h"
#include "records/score_format.h"
#include "records/score_image.h"

namespace zarnix {

namespace {

// One byte more than a good file, so that a longer one shows as too long.
constexpr std::size_t readLimit = scoreFileSize + 1;

ScoreFileContent contentOf(const Program& p) {
    return {p.colours, p.records.rosterNames, p.records.scoreTables};
}

void setDefaults(Program& p) {
    p.colours = ColourState{};
    p.records.rosterNames = emptyRoster();
    p.records.scoreTables = {};
}

// Keeps the bytes of a file that was there but unusable beside it.
void keepRejected(Program& p) {
    const std::string& path = p.config.scoreFilePath;
    if (p.kit.keepCopy(path, ".bad")) {
        const std::string name = p.kit.fileNameInMessages(path);
        std::fprintf(stderr, "zarnix: %s was not a good score file; its bytes are kept in %s\n",
                     name.c_str(), p.kit.fileNameInMessages(path + ".bad").c_str());
    }
}

// The names and tables of the merged file become the program's; its colours
// stay those on the screen.
void adopt(PlayerRecords& records, const ScoreFileContent& merged) {
    records.rosterNames = merged.rosterNames;
    records.scoreTables = merged.scoreTables;
}

void applyChange(const Program& p, const ScoreChange& change, ScoreFileContent& content,
                 int& rank) {
    if (change.game) {
        rank = insertScore(content.scoreTables.at(gameInfo(*change.game).scoreTable), change.entry);
    }
    for (std::size_t slot = 0; slot < change.rosterSlots.size(); ++slot) {
        if (change.rosterSlots[slot]) {
            content.rosterNames[slot] = p.records.rosterNames[slot];
        }
    }
    if (change.colours) {
        content.colours = p.colours;
    }
}

} // namespace

std::vector<std::uint8_t> scoreFileImage(const Program& p) {
    return scoreFileBytes(contentOf(p));
}

void loadScoreFile(Program& p) {
    setDefaults(p);
    const FileRead file = p.kit.readDataFile(p.config.scoreFilePath, readLimit);
    if (file.found == FileRead::Found::Unreadable) {
        std::fprintf(stderr, "zarnix: cannot read %s: %s: playing with empty tables\n",
                     p.kit.fileNameInMessages(p.config.scoreFilePath).c_str(), file.reason.c_str());
    }
    if (const auto content = parseScoreFile(file.bytes)) {
        p.colours = content->colours;
        p.records.rosterNames = content->rosterNames;
        p.records.scoreTables = content->scoreTables;
    }
}

int saveScoreChange(Program& p, const ScoreChange& change) {
    int rank = noEntryRank;
    bool merged = false;
    p.kit.updateFile(p.config.scoreFilePath, readLimit, [&](const FileRead& current) {
        std::optional<ScoreFileContent> onDisk = parseScoreFile(current.bytes);
        if (!onDisk && !current.bytes.empty()) {
            keepRejected(p);
        }
        ScoreFileContent content = onDisk ? *onDisk : contentOf(p);
        applyChange(p, change, content, rank);
        adopt(p.records, content);
        merged = true;
        return std::optional(scoreFileBytes(content));
    });
    if (!merged) { // not written: the change still holds for this run
        ScoreFileContent content = contentOf(p);
        applyChange(p, change, content, rank);
        adopt(p.records, content);
    }
    return rank;
}

void saveScoreFile(Program& p) {
    p.kit.updateFile(p.config.scoreFilePath, readLimit, [&](const FileRead& current) {
        if (!current.bytes.empty() && !parseScoreFile(current.bytes)) {
            keepRejected(p);
        }
        return std::optional(scoreFileImage(p));
    });
}

} // namespace zarnix
