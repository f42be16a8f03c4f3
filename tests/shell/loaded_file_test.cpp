// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records_state.h"
#include "records/answer_record.h"
#include "records/database_log.h"
#include "records/score_image.h"
#include "shell/run_zarnix.h"

namespace zarnix {
namespace {

// Checks whyNotUsableAs, which judges a file by its name and its bytes together and answers with
// an empty string when the file can be used. The helpers build a valid score file with one roster
// name and a damaged one derived from it. The test then runs a table of names and contents through
// the check and compares only whether a reason came back, not its wording.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> goodScoreFile() {
    ScoreFileContent content;
    content.rosterNames = emptyRoster();
    content.rosterNames[0] = "AMY";
    return scoreFileBytes(content);
}

// A byte of a roster name that unscrambles below a blank.
std::vector<std::uint8_t> damagedScoreFile() {
    std::vector<std::uint8_t> bytes = goodScoreFile();
    // Tries the values from 0 upwards in byte 100 until one is refused. The length stays right, so
    // the refusal comes from the content alone.
    for (std::uint8_t value = 0;; ++value) {
        bytes[100] = value;
        if (whyNotUsableAs("ZARNIX.SCO", bytes) != "") {
            return bytes;
        }
    }
}

TEST(LoadedFiles, OnlyWhatTheGameWouldWriteUnderThatName) {
    const std::string row = "2027-01-02T10:00:00+01:00,AMY,Zarnix Climber,+,10,1,+,2,3,3,3,1,2\r\n";
    const std::vector<std::uint8_t> score = goodScoreFile();
    std::vector<std::uint8_t> longer = score;
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool usable;
    };
    // The same score bytes pass as ZARNIX.SCO and fail as ZARNIX.CSV or TEMP.PCX. A header without
    // rows is usable, a row without its header is not.
    const Case cases[] = {
        {"ZARNIX.SCO", score, true},
        {"ZARNIX.SCO", longer, false},
        {"ZARNIX.SCO", {score.begin(), score.end() - 1}, false},
        {"ZARNIX.SCO", damagedScoreFile(), false},
        {"ZARNIX.SCO", {}, false},
        {"ZARNIX.CSV", bytesOf(answerHeader() + row), true},
        {"ZARNIX.CSV", bytesOf(answerHeader()), true},
        {"ZARNIX.CSV", bytesOf(row), false},
        {"ZARNIX.DAT", bytesOf(databaseHead()), true},
        {"ZARNIX.DAT", bytesOf("Player = AMY\r\n"), false},
        {"ZARNIX.CSV", score, false},
        {"TEMP.PCX", score, false},
        {"ZARNIX.LOG", bytesOf("a line\n"), false},
    };
    for (const Case& c : cases) {
        const std::string why = whyNotUsableAs(c.name, c.bytes);
        EXPECT_EQ(why.empty(), c.usable) << c.name << " of " << c.bytes.size() << " bytes: " << why;
    }
}

} // namespace
} // namespace zarnix
