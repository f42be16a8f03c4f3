// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <sys/stat.h>

#include "records/records.h"
#include "records/score_format.h"
#include "records_fixture.h"

namespace zarnix::testing {
namespace {

// Saves the high score file, alters or reloads it, and checks the bytes on disk and what a Program
// holds afterwards. On the usual path fillRecords puts known values in the fixture's program,
// saveScoreFile writes them, and another Program with the same config loads them, so nothing
// matches merely by staying in memory. The file has 1200 bytes: head text, six colour bytes at 93
// to 98, an '@' at 99, then scrambled data from 100. Later tests use saveScoreChange, which
// applies one change to the file as it stands and returns the rank of a new entry.
class ScoreFileTest : public RecordsTest {
  protected:
    // Gives the colours, names and tables values that differ from the defaults, so a load that
    // fell back to defaults can't pass for a good one.
    void fillRecords() {
        program.colours.cgaBackground = 4;
        program.colours.cgaPalette = 2;
        program.colours.egaColours = {0, 3, 5, 15};
        for (int slot = 1; slot <= 10; ++slot) {
            program.records.rosterNames[static_cast<std::size_t>(slot - 1)] =
                fitText("PLAYER " + std::to_string(slot), 16);
        }
        // Set directly, so it has to be exactly 16 characters. It takes lower case, punctuation
        // and trailing spaces through the scrambling, including characters the roster editor
        // refuses.
        program.records.rosterNames[2] = "ann z. ~ok?{}|  ";
        for (int table = 1; table <= 3; ++table) {
            // Each table gets its own name and score, 100, 200 and 300, so tables stored in the
            // wrong order would show.
            insertScore(program.records.scoreTables[static_cast<std::size_t>(table - 1)],
                        scoreEntry("TABLE" + std::to_string(table), 100L * table));
        }
    }
    std::string path() const { return program.config.scoreFilePath; }
};

TEST_F(ScoreFileTest, SavedFileLoadsBackTheSameGlobals) {
    fillRecords();
    saveScoreFile(program);
    Program fresh(kit);
    // Only the config is copied, so the colours, names and scores compared below must have come
    // from the file.
    fresh.config = program.config;
    loadScoreFile(fresh);
    EXPECT_EQ(fresh.colours.cgaBackground, 4);
    EXPECT_EQ(fresh.colours.cgaPalette, 2);
    EXPECT_EQ(fresh.colours.egaColours, (std::array<int, 4>{0, 3, 5, 15}));
    EXPECT_EQ(fresh.records.rosterNames, program.records.rosterNames);
    EXPECT_EQ(fresh.records.scoreTables, program.records.scoreTables);
}

TEST_F(ScoreFileTest, BytesAtTheFixedOffsets) {
    fillRecords();
    saveScoreFile(program);
    auto bytes = readBytes(path());
    ASSERT_EQ(bytes.size(), 1200u);
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 2), "\n\r");
    EXPECT_EQ(text.substr(2, 34), "Zarnix Version 3.6 High Score File");
    EXPECT_EQ(text.substr(36, 6), "\n\r\x07\x1A\n\r");
    // The head adds up to 2 + 34 + 6 + 51 = 93, which is where the colour bytes start: background,
    // palette, then four EGA colours.
    EXPECT_EQ(text.substr(42, 51), std::string(51, '#'));
    EXPECT_EQ(bytes[93], 4);
    EXPECT_EQ(bytes[94], 2);
    EXPECT_EQ(bytes[95], 0);
    EXPECT_EQ(bytes[98], 15);
    EXPECT_EQ(text[99], '@');
    // The roster is scrambled: no name stands in the file as typed.
    EXPECT_EQ(text.find("PLAYER"), std::string::npos);
    EXPECT_EQ(text.find("...."), std::string::npos);
}

TEST_F(ScoreFileTest, FourFullStopsFollowEveryNameOnceUnscrambled) {
    saveScoreFile(program);
    auto bytes = readBytes(path());
    auto scrambledDot = [&](std::size_t offset) { return bytes[offset]; };
    // Offsets of equal parity carry the same addend, so the full stops of
    // every slot scramble to the same pair of bytes.
    for (int slot = 2; slot <= 10; ++slot) {
        // A slot takes 20 bytes, 16 for the name and 4 for the full stops. Slot 1 has its stops
        // from 116 and slot 2 from 100 + 20 + 16 = 136, so the parity is the same in every slot.
        std::size_t at = 100 + 20 * static_cast<std::size_t>(slot - 1) + 16;
        EXPECT_EQ(scrambledDot(at), scrambledDot(116));
        EXPECT_EQ(scrambledDot(at + 1), scrambledDot(117));
    }
}

TEST_F(ScoreFileTest, WrongLengthOrMissingGivesDefaults) {
    fillRecords();
    saveScoreFile(program);
    auto good = readBytes(path());
    for (std::size_t size : {std::size_t{0}, std::size_t{1199}, std::size_t{1201}}) {
        auto bytes = good;
        // A longer file repeats its last byte, so at 1201 the length alone is wrong and not the
        // content.
        bytes.resize(size, good.back());
        writeBytes(path(), bytes);
        Program fresh(kit);
        fresh.config = program.config;
        // Neither the saved 4 nor the default 1, so finding 1 afterwards shows that the load set
        // the default itself.
        fresh.colours.cgaBackground = 9;
        loadScoreFile(fresh);
        EXPECT_EQ(fresh.colours.cgaBackground, 1) << size;
        EXPECT_EQ(fresh.colours.egaColours, (std::array<int, 4>{1, 10, 12, 14})) << size;
        EXPECT_EQ(fresh.records.rosterNames[0], std::string(16, ' ')) << size;
        EXPECT_EQ(fresh.records.scoreTables[1], ScoreTable{}) << size;
        EXPECT_EQ(readBytes(path()), bytes) << "the file on disk stays until the next save";
    }
    std::filesystem::remove(path());
    Program fresh(kit);
    fresh.config = program.config;
    loadScoreFile(fresh);
    EXPECT_EQ(fresh.records.scoreTables[0], ScoreTable{});
}

TEST_F(ScoreFileTest, ByteUnscramblingBelowSpaceResetsEverything) {
    fillRecords();
    saveScoreFile(program);
    auto bytes = readBytes(path());
    // The first and last scrambled bytes and one between them. A single bad byte is enough to drop
    // everything, even the colours, whose own bytes are still good.
    for (std::size_t offset : {std::size_t{100}, std::size_t{555}, std::size_t{1199}}) {
        auto damaged = bytes;
        damaged[offset] = 10;
        writeBytes(path(), damaged);
        Program fresh(kit);
        fresh.config = program.config;
        loadScoreFile(fresh);
        EXPECT_EQ(fresh.colours.cgaBackground, 1) << offset;
        EXPECT_EQ(fresh.records.rosterNames[0], std::string(16, ' ')) << offset;
    }
}

TEST_F(ScoreFileTest, HeadTextIsNeverChecked) {
    fillRecords();
    saveScoreFile(program);
    auto bytes = readBytes(path());
    // One letter of the title and the '@' before the scrambled part are changed; names and colours
    // must still load in full.
    bytes[5] = 'x';
    bytes[99] = '!';
    writeBytes(path(), bytes);
    Program fresh(kit);
    fresh.config = program.config;
    loadScoreFile(fresh);
    EXPECT_EQ(fresh.records.rosterNames, program.records.rosterNames);
    EXPECT_EQ(fresh.colours.cgaBackground, 4);
}

TEST_F(ScoreFileTest, OutOfRangeColourBytesTakeTheirOwnDefaults) {
    fillRecords();
    saveScoreFile(program);
    auto bytes = readBytes(path());
    bytes[93] = 16;
    bytes[94] = 4;
    // 16 is one above the largest EGA colour. Unlike a bad byte in the scrambled part, a bad
    // colour resets only itself, and the names still load.
    bytes[95] = bytes[96] = bytes[97] = bytes[98] = 16;
    writeBytes(path(), bytes);
    Program fresh(kit);
    fresh.config = program.config;
    loadScoreFile(fresh);
    EXPECT_EQ(fresh.colours.cgaBackground, 1);
    EXPECT_EQ(fresh.colours.cgaPalette, 1);
    EXPECT_EQ(fresh.colours.egaColours, (std::array<int, 4>{1, 10, 12, 14}));
    EXPECT_EQ(fresh.records.rosterNames, program.records.rosterNames);
}

// EGA colours that are not all different are repaired as the file is read,
// and the repair is what the next save writes.
TEST_F(ScoreFileTest, RepeatedEgaColoursAreRepairedAndTheRepairKept) {
    struct Case {
        std::array<std::uint8_t, 4> stored;
        std::array<int, 4> loaded;
    };
    // The first use of a colour stays. A repeat takes the default of its own place, from 1, 10, 12
    // and 14, or the next number if that is taken. Four 12s give 12, then 10, then 13 because 12
    // is in use, then 14.
    const std::vector<Case> cases = {
        {{10, 16, 12, 14}, {10, 11, 12, 14}}, // 16 loads as 10, repeating colour 0
        {{10, 10, 12, 14}, {10, 11, 12, 14}},
        {{3, 3, 3, 3}, {3, 10, 12, 14}},
        {{12, 12, 12, 12}, {12, 10, 13, 14}},
        {{0, 1, 0, 1}, {0, 1, 12, 14}},
        {{1, 10, 12, 14}, {1, 10, 12, 14}},
    };
    for (const Case& c : cases) {
        fillRecords();
        saveScoreFile(program);
        auto bytes = readBytes(path());
        std::copy(c.stored.begin(), c.stored.end(), bytes.begin() + 95);
        writeBytes(path(), bytes);
        Program fresh(kit);
        fresh.config = program.config;
        loadScoreFile(fresh);
        EXPECT_EQ(fresh.colours.egaColours, c.loaded) << int(c.stored[0]) << int(c.stored[1]);
        // The change names one roster slot and no colours, yet bytes 95 to 98 must come out
        // repaired.
        ScoreChange nameOnly;
        nameOnly.rosterSlots[1] = true;
        saveScoreChange(fresh, nameOnly);
        const auto saved = readBytes(path());
        EXPECT_EQ(std::vector<int>(saved.begin() + 95, saved.begin() + 99),
                  std::vector<int>(c.loaded.begin(), c.loaded.end()));
    }
}

TEST_F(ScoreFileTest, ListedAsTextShowsTitleAndBeepThenEnds) {
    saveScoreFile(program);
    auto bytes = readBytes(path());
    std::string text(bytes.begin(), bytes.end());
    // Listing a file as text under DOS stops at code 1A, so the title and the beep, code 7, appear
    // but none of the bytes behind them.
    std::string listed = text.substr(0, text.find('\x1A'));
    EXPECT_EQ(listed, "\n\rZarnix Version 3.6 High Score File\n\r\x07");
}

TEST_F(ScoreFileTest, UnwritableFolderKeepsPlaying) {
    program.config.scoreFilePath = (folder / "missing" / "ZARNIX.SCO").string();
    fillRecords();
    // The folder "missing" does not exist. The save must neither throw nor leave a file behind.
    EXPECT_NO_THROW(saveScoreFile(program));
    EXPECT_FALSE(std::filesystem::exists(program.config.scoreFilePath));
}

TEST_F(ScoreFileTest, AFreshProgramStartsWithTheEmptyRosterAndTables) {
    Program fresh(kit);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(fresh.records.rosterNames[static_cast<std::size_t>(slot - 1)],
                  std::string(16, ' '))
            << slot;
    }
    for (const ScoreTable& table : fresh.records.scoreTables) {
        EXPECT_EQ(table, ScoreTable{});
    }
}

TEST_F(ScoreFileTest, SaveReplacesTheFileWhole) {
    writeBytes(path(), std::vector<std::uint8_t>(5000, 'x'));
    saveScoreFile(program);
    // The old file was longer, so a size of 1200 shows that none of its tail is left.
    EXPECT_EQ(readBytes(path()).size(), 1200u);
}

// A file that was there but could not be used keeps its bytes beside it
// when the first save replaces it, and says so once.
TEST_F(ScoreFileTest, ARejectedFileIsKeptAsBadBeforeTheFirstSave) {
    fillRecords();
    saveScoreFile(program);
    const auto good = readBytes(path());
    for (std::size_t size : {std::size_t{1199}, std::size_t{1201}, std::size_t{10'000'000}}) {
        auto bytes = good;
        bytes.resize(size, 'x');
        writeBytes(path(), bytes);
        Program fresh(kit);
        fresh.config = program.config;
        loadScoreFile(fresh);
        EXPECT_EQ(fresh.records.rosterNames[0], std::string(16, ' ')) << size;
        ::testing::internal::CaptureStderr();
        ScoreChange change;
        change.rosterSlots[1] = true;
        fresh.records.rosterNames[1] = fitText("NEW", 16);
        saveScoreChange(fresh, change);
        // The second save must not set the file aside again: that would put the new 1200 bytes
        // over the kept ones and print a second line.
        saveScoreChange(fresh, change);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The name is the same in each round, so a .bad file left by an earlier round gives way to
        // the newer one.
        EXPECT_EQ(readBytes(path() + ".bad"), bytes) << size;
        EXPECT_EQ(readBytes(path()).size(), 1200u) << size;
        EXPECT_NE(err.find(path() + ".bad"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(ScoreFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A named pipe stands at the score path. Opening one for reading normally waits for a writer,
    // so it has to be refused by its type before it is read.
    ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
    ::testing::internal::CaptureStderr();
    loadScoreFile(program);
    const std::string loadErr = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(loadErr.find("not a regular file"), std::string::npos) << loadErr;
    fillRecords();
    ::testing::internal::CaptureStderr();
    ScoreChange change;
    change.game = Game::climber;
    change.entry = scoreEntry("ANN", 50);
    // fillRecords left a score of 100 in the table, so 50 comes second, in memory, though nothing
    // can be written.
    EXPECT_EQ(saveScoreChange(program, change), 2); // the table still takes it
    const std::string saveErr = ::testing::internal::GetCapturedStderr();
    // The pipe is neither replaced nor moved aside as .bad.
    EXPECT_TRUE(std::filesystem::is_fifo(path()));
    EXPECT_FALSE(std::filesystem::exists(path() + ".bad"));
    EXPECT_NE(saveErr.find("not a regular file"), std::string::npos) << saveErr;
}

// Two games sharing a folder: each save applies only its own change to the
// file as the other one left it.
TEST_F(ScoreFileTest, ASaveKeepsWhatAnotherGameSavedMeanwhile) {
    Program other(kit);
    other.config = program.config;
    loadScoreFile(program);
    loadScoreFile(other);

    ScoreChange name;
    // The flag only says which slot to save; the text is taken from rosterNames, which must be set
    // before the call.
    name.rosterSlots[3] = true;
    other.records.rosterNames[3] = fitText("OTHER", 16);
    saveScoreChange(other, name);
    ScoreChange score;
    score.game = Game::pede;
    score.entry = scoreEntry("OTHER", 90);
    saveScoreChange(other, score);

    ScoreChange mine;
    mine.game = Game::pede;
    mine.entry = scoreEntry("MINE", 40);
    // This program loaded before the 90 was saved, so its own table is still empty and would give
    // rank 1. Rank 2 shows that the file was read again first.
    EXPECT_EQ(saveScoreChange(program, mine), 2);
    program.records.rosterNames[0] = fitText("MINE", 16);
    ScoreChange myName;
    myName.rosterSlots[0] = true;
    saveScoreChange(program, myName);

    Program after(kit);
    after.config = program.config;
    // A third Program reads the result, so the checks see what the file holds and not what either
    // game remembers.
    loadScoreFile(after);
    EXPECT_EQ(after.records.rosterNames[0], fitText("MINE", 16));
    EXPECT_EQ(after.records.rosterNames[3], fitText("OTHER", 16));
    EXPECT_EQ(after.records.scoreTables[1][0], scoreEntry("OTHER", 90));
    EXPECT_EQ(after.records.scoreTables[1][1], scoreEntry("MINE", 40));
    // The saving game takes over the merged tables too, so it now holds the other game's 90 as
    // well.
    EXPECT_EQ(program.records.scoreTables, after.records.scoreTables);
}

} // namespace
} // namespace zarnix::testing
