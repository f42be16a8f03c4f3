// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>
#include <string>

#include "records/certificate.h"
#include "records/database_log.h"
#include "records/records.h"
#include "records/score_format.h"
#include "records/score_image.h"
#include "records_fixture.h"

namespace zarnix::testing {
namespace {

// Checks the tables and texts of the records code: where a score enters a table of ten, how an
// entry is laid out, what the database log holds, when a game is logged, and which praise and
// certificate texts come out. The score tests build their tables with tableOf, which names the
// entries P1, P2 and so on by place and leaves the rest as default entries. The tests on the
// fixture set the fields of `program` first, because the functions they then call take player,
// game and score from there.
ScoreTable tableOf(std::initializer_list<long long> scores) {
    ScoreTable table;
    int n = 0;
    for (long long score : scores) {
        // The name keeps the place an entry began at, so a test can still tell who moved after an
        // insertion has shifted the table.
        table[static_cast<std::size_t>(n)] = scoreEntry("P" + std::to_string(n + 1), score);
        ++n;
    }
    return table;
}

TEST(HighScoreTable, Insertion) {
    struct Case {
        const char* what;
        ScoreTable table;
        long long score;
        // Counts from 1, or is noEntryRank where the score must stay out.
        int rank;
    } cases[] = {
        {"empty table, first result", ScoreTable{}, 5, 1},
        {"zero never enters", ScoreTable{}, 0, noEntryRank},
        {"negative never enters", ScoreTable{}, -40, noEntryRank},
        {"equal to the tenth", tableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}), 10, noEntryRank},
        {"equal to the third goes below it",
         tableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}),
         80,
         4},
        {"zero never enters, even above a negative tenth read from a file",
         tableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, -5}),
         0,
         noEntryRank},
        {"negative never enters, even above a lower tenth",
         tableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, -50}),
         -10,
         noEntryRank},
        {"best of all", tableOf({100, 90}), 101, 1},
        {"below the used entries", tableOf({100, 90}), 1, 3},
    };
    for (const Case& c : cases) {
        ScoreTable updated = c.table;
        // A tie goes below the scores already there: 80 against 100, 90, 80, 70 gets rank 4, and
        // 10 against a full table ending in 10 gets none.
        const int rank = insertScore(updated, scoreEntry("NEW", c.score));
        EXPECT_EQ(rank, c.rank) << c.what;
        if (c.rank == noEntryRank) {
            // A refused score must leave every entry as it was, which is why the insertion works
            // on a copy and c.table stays at hand for the comparison.
            EXPECT_EQ(updated, c.table) << c.what;
        } else {
            // Ranks start at 1 and indexes at 0, so rank 4 is read from index 3.
            const ScoreEntry& placed = updated[static_cast<std::size_t>(c.rank - 1)];
            EXPECT_EQ(placed.score, c.score) << c.what;
            EXPECT_EQ(placed.name, "NEW") << c.what;
        }
    }
}

TEST(HighScoreTable, ThirdPlaceTieDropsTheOldTenth) {
    ScoreTable table = tableOf({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    insertScore(table, scoreEntry("NEW", 80));
    // NEW takes index 3, so 70 to 20 each move down one place: the 20 of P9 ends at index 9 and
    // the 10 of P10 falls off the end.
    EXPECT_EQ(table[3].score, 80);
    EXPECT_EQ(table[2].name, "P3");
    EXPECT_EQ(table[9].score, 20);
}

TEST(HighScoreTable, EntryFields) {
    // An entry is 30 characters: the name padded to 20 on the right, then the score padded to 10
    // on the left. ANN takes 3 + 17, and 250 takes 7 + 3.
    EXPECT_EQ(scoreEntryText(scoreEntry("ANN", 250)), "ANN" + std::string(17, ' ') + "       250");
    EXPECT_EQ(scoreEntryText(scoreEntry("SIXTEEN CHARS!!!", 7)),
              "SIXTEEN CHARS!!!    " + std::string("         7"));
    // The largest int has exactly ten digits, so it fills the score's field with no space before
    // it.
    EXPECT_EQ(scoreEntryText(scoreEntry("MAX", INT_MAX)).substr(20), "2147483647");
    EXPECT_EQ(scoreEntryText(scoreEntry("A NAME OF TWENTY-FIVE CHARS", 1)).substr(0, 20),
              "A NAME OF TWENTY-FIV");
    // An entry that was not filled in has ten zeros for its score, where scoreEntry pads with
    // spaces.
    EXPECT_EQ(scoreEntryText(ScoreEntry{}), std::string(20, ' ') + "0000000000");
    // A score longer than its ten characters keeps what the file can hold.
    EXPECT_EQ(scoreEntry("BIG", 12345678901).score, 2345678901);
}

TEST(DatabaseLog, TwelveHourTimes) {
    // The hour after midnight is written as 0, not 12, while noon stays 12. One-digit hours get a
    // leading space, which keeps the text at eight characters.
    EXPECT_EQ(twelveHourTime(0, 7), " 0:07 AM");
    EXPECT_EQ(twelveHourTime(9, 5), " 9:05 AM");
    EXPECT_EQ(twelveHourTime(12, 30), "12:30 PM");
    EXPECT_EQ(twelveHourTime(23, 59), "11:59 PM");
}

// Adds nothing to RecordsTest; it gives these tests a suite name of their own.
class DatabaseLogTest : public RecordsTest {};

TEST_F(DatabaseLogTest, NewFileGetsHeadThenRecords) {
    program.records.playerName = "SIXTEEN CHARS!!!";
    program.game.gameScore = 1250;
    program.game.currentGame = Game::climber;
    program.problem.operatorSet = "+-x/";
    program.problem.highestNumber = 12;
    appendDatabaseRecord(program);
    program.records.playerName = "BO";
    program.game.gameScore = 7;
    program.game.currentGame = Game::vaders;
    program.problem.operatorSet = "++++";
    program.problem.highestNumber = 5;
    appendDatabaseRecord(program);

    auto bytes = readBytes(program.config.databaseFilePath);
    // The head stands once, before the first record, though both calls append. Columns line up by
    // padding: the name fills 18 characters (16 + 2, or 2 + 16), the score 17 (4 + 13, or 1 + 16)
    // and the game's name 15.
    std::string expected =
        "\r\n"
        "Zarnix Version 3.6 Database File\r\n"
        "--------------------------------\r\n"
        "\r\n"
        "Use the DOS \"DEL\" command to delete this file, then run the program\r\n"
        "with the \"/D\" command line parameter to create a new database file.\r\n"
        "-------------------------------------------------------------------\r\n"
        "\r\n" +
        std::string("Player = SIXTEEN CHARS!!!  Score = 1250") + std::string(13, ' ') +
        "  Game = ZARNIX CLIMBER \r\n" +
        "  Date = 01-01-2000   Time = 10:00 AM  Problem Types = +-x/  HighNum = 12\r\n" + "\r\n" +
        "Player = BO" + std::string(16, ' ') + "Score = 7" + std::string(16, ' ') +
        "  Game = ZARNIXVADERS   \r\n" +
        "  Date = 01-01-2000   Time = 10:00 AM  Problem Types = ++++  HighNum = 5\r\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST_F(DatabaseLogTest, EmptyExistingFileGetsTheHead) {
    // A file of no bytes exists, yet still needs the head, so existence alone cannot decide
    // whether to write it.
    writeBytes(program.config.databaseFilePath, {});
    program.game.gameScore = 3;
    appendDatabaseRecord(program);
    auto bytes = readBytes(program.config.databaseFilePath);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, 34),
              "\r\nZarnix Version 3.6 Database File");
}

TEST_F(DatabaseLogTest, RecordGameResultWritesOnlyWithTheOptionAndAPositiveScore) {
    program.records.playerName = "ANN";
    program.game.currentGame = Game::climber;
    // With ten entries of 1000000 in each table, a score of 50 finds no place, so the log line
    // expected below does not depend on a high score.
    for (ScoreTable& table : program.records.scoreTables) {
        table = tableOf({1000000,
                         1000000,
                         1000000,
                         1000000,
                         1000000,
                         1000000,
                         1000000,
                         1000000,
                         1000000,
                         1000000});
    }
    struct Case {
        bool databaseOn;
        int score;
        bool written;
    } cases[] = {
        {false, 50, false},
        {true, 0, false},
        {true, -5, false},
        {true, 50, true},
    };
    for (const Case& c : cases) {
        // Each case starts without the file; otherwise one written by an earlier case would pass
        // for this one's.
        std::filesystem::remove(program.config.databaseFilePath);
        program.config.databaseOn = c.databaseOn;
        program.game.gameScore = c.score;
        recordGameResult(program);
        EXPECT_EQ(std::filesystem::exists(program.config.databaseFilePath), c.written)
            << c.databaseOn << " " << c.score;
    }
}

TEST_F(RecordsTest, PraiseLists) {
    program.records.playerName = "";
    bool seen[23] = {};
    // The line is drawn afresh at each call, so many draws are needed to make it likely that a
    // forbidden one would turn up.
    for (int i = 0; i < 2000; ++i) {
        praiseLine(program, PraiseLength::shortLine);
        EXPECT_EQ(program.game.messageLine.find("!!!"), std::string::npos);
        EXPECT_EQ(program.game.messageLine.find("WOCKA"), std::string::npos);
    }
    program.records.playerName = "ANN";
    for (int i = 0; i < 4000; ++i) {
        praiseLine(program, PraiseLength::longLine);
        if (program.game.messageLine == "WOCKA WOCKA, ANN!") {
            seen[22] = true;
        }
        if (program.game.messageLine == "SPEEDY, ANN!") {
            seen[1] = true;
        }
    }
    EXPECT_TRUE(seen[1]);
    EXPECT_TRUE(seen[22]);
    program.game.messageLine = "KEEP";
    // A length that is neither of the two must leave the message as it was, hence the marker text
    // set just before.
    praiseLine(program, static_cast<PraiseLength>(2)); // neither list
    EXPECT_EQ(program.game.messageLine, "KEEP");
}

TEST_F(RecordsTest, EmptyNameStillGivesTheSentence) {
    program.records.playerName = "";
    bool fineWork = false;
    for (int i = 0; i < 500 && !fineWork; ++i) {
        praiseLine(program, PraiseLength::shortLine);
        // With no name the sentence stops after its comma and space, without the closing
        // exclamation mark.
        fineWork = program.game.messageLine == "FINE WORK, ";
    }
    EXPECT_TRUE(fineWork);
}

TEST(Certificate, BannersAndDates) {
    EXPECT_EQ(operatorBanner("+-x/"), "ADD-SUBTRACT-MULTIPLY-DIVIDE");
    // One operator in all four places gets a banner of its own instead of a joined list.
    EXPECT_EQ(operatorBanner("xxxx"), "x x MULTIPLICATION x x");
    EXPECT_EQ(operatorBanner(""), "");
    EXPECT_EQ(certificateDate({1993, 1, 5}), "JANUARY 5, 1993");
    EXPECT_EQ(certificateDate({2026, 12, 20}), "DECEMBER 20, 2026");
    EXPECT_EQ(numberText(-12), "-12");
    // A number that is not negative gets a space where the minus sign would stand, so 250 takes
    // four characters.
    EXPECT_EQ(numberText(250), " 250");
}

} // namespace
} // namespace zarnix::testing
