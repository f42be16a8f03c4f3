#include <string>

#include "records/score_format.h"
#include "screen_fixture.h"

namespace zarnix::testing {
namespace {

void noChange(Program&) {}
void choose(Program& p) {
    choosePlayer(p, "G");
}

std::string slot(const PlayerRecords& records, int k) {
    return records.rosterNames[static_cast<std::size_t>(k)];
}

class RosterTest : public ScreenTest {};

TEST_F(RosterTest, FirstStartNeedsATypedName) {
    run("@\"TO MOVE!\" +50 ESC\n+20 ENTER\n+20 \"Ann\" ENTER\n", noChange, choose);
    EXPECT_EQ(records.playerName, "Ann");
    EXPECT_EQ(slot(records, 1), "Ann" + std::string(13, ' '));
    EXPECT_EQ(countEffect(1046), 1) << "Esc with no player is refused";
    EXPECT_EQ(countEffect(1028), 1) << "only the last Enter leaves";
    EXPECT_TRUE(std::filesystem::exists(scorePath())) << "an edited roster is saved";
}

TEST_F(RosterTest, EnterTrimsTheSlot) {
    run("@\"TO MOVE!\" +50 \"  ANN LEE   \" ENTER\n", noChange, choose);
    EXPECT_EQ(records.playerName, "ANN LEE");
    EXPECT_EQ(slot(records, 1), "  ANN LEE       ");
}

TEST_F(RosterTest, TwentyCharactersEndInTheLastColumn) {
    run("@\"TO MOVE!\" +50 \"ABCDEFGHIJKLMNOPQRST\" ENTER\n", noChange, choose);
    EXPECT_EQ(slot(records, 1), "ABCDEFGHIJKLMNOT");
}

TEST_F(RosterTest, BackspaceInTheFirstColumnBlanksIt) {
    auto prepare = [](Program& p) { p.records.rosterNames[1] = fitText("XAVIER", 16); };
    run("@\"TO MOVE!\" +50 BKSP ENTER\n", prepare, choose);
    EXPECT_EQ(slot(records, 1), fitText(" AVIER", 16));
    EXPECT_EQ(records.playerName, "AVIER");
}

TEST_F(RosterTest, RefusedKeysChangeNothing) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[1] = fitText("ANN", 16);
        p.records.rosterNames[10] = fitText("ZED", 16);
    };
    // { | } ~ and Tab; Page Up on slot 1; Page Down on slot 10 (reached by Up).
    run("@\"TO MOVE!\" +50 \"{|}~\" TAB PGUP UP PGDN\n+20 ENTER\n", prepare, choose);
    EXPECT_EQ(countEffect(1046), 7);
    EXPECT_EQ(records.playerName, "ZED");
    EXPECT_EQ(slot(records, 1), fitText("ANN", 16));
    EXPECT_FALSE(std::filesystem::exists(scorePath())) << "nothing was edited";
}

TEST_F(RosterTest, MovingAloneNeverSaves) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[3] = fitText("CAT", 16);
        p.records.playerName = "ANN";
    };
    run("@\"TO MOVE!\" +50 DOWN DOWN DOWN UP LEFT RIGHT HOME END PGDN PGUP DOWN DOWN ENTER\n",
        prepare, choose);
    EXPECT_EQ(records.playerName, "CAT");
    EXPECT_FALSE(std::filesystem::exists(scorePath()));
}

TEST_F(RosterTest, EnterOnAnEmptySlotForgetsThePlayer) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[1] = fitText("BOB", 16);
        p.records.playerName = "BOB";
    };
    run("@\"TO MOVE!\" +50 DOWN ENTER\n+20 ESC\n+20 UP ENTER\n", prepare, choose);
    EXPECT_EQ(countEffect(1046), 1) << "Esc refused once the player is forgotten";
    EXPECT_EQ(records.playerName, "BOB");
}

TEST_F(RosterTest, EscKeepsThePlayerButSavesEdits) {
    auto prepare = [](Program& p) { p.records.playerName = "BOB"; };
    run("@\"TO MOVE!\" +50 DOWN \"EVE\" ESC\n", prepare, choose);
    EXPECT_EQ(records.playerName, "BOB");
    EXPECT_EQ(slot(records, 2), fitText("EVE", 16));
    EXPECT_TRUE(std::filesystem::exists(scorePath()));
}

TEST_F(RosterTest, AltDErasesTheSlot) {
    auto prepare = [](Program& p) {
        p.records.rosterNames[1] = fitText("ANN", 16);
        p.records.rosterNames[2] = fitText("BOB", 16);
        p.records.playerName = "ANN";
    };
    run("@\"TO MOVE!\" +50 DOWN ALT-D\n+50 ESC\n", prepare, choose);
    EXPECT_EQ(countEffect(1056), 1);
    EXPECT_EQ(slot(records, 2), std::string(16, ' '));
    EXPECT_TRUE(std::filesystem::exists(scorePath()));
}

class HighScoreScreenTest : public ScreenTest {};

TEST_F(HighScoreScreenTest, FirstResultIsMarkedAndOnlySpaceLeaves) {
    auto prepare = [](Program& p) {
        p.game.currentGame = 2;
        p.game.gameName = "ZARNIXPEDE";
        p.game.gameScore = 1234;
        p.records.playerName = "ANN";
    };
    run("@\"PRESS SPACEBAR TO CONTINUE\" +50 ENTER ESC A\n+50 SPACE\n", prepare,
        [](Program& p) { recordGameResult(p); });
    EXPECT_TRUE(drew("ZARNIXPEDE HIGH SCORES"));
    EXPECT_TRUE(drew("\\xB4 ANN" + std::string(13, ' ') + "      1234 \\xBB"));
    EXPECT_EQ(countEffect(1010), 1);
    EXPECT_EQ(countEffect(1033), 0) << "empty entries draw nothing";
    EXPECT_GE(returnedAt, keyTime("SPACE"));
    EXPECT_GT(keyTime("SPACE"), keyTime("ENTER"));
    EXPECT_EQ(records.newEntryRank, noEntryRank);
    EXPECT_EQ(scoreFieldValue(records.scoreTables[2].substr(20, 10)), 1234);
    EXPECT_TRUE(std::filesystem::exists(scorePath()));
}

TEST_F(HighScoreScreenTest, AResultThatDoesNotEnterShowsNothing) {
    auto prepare = [](Program& p) {
        p.game.gameScore = 0;
        p.records.playerName = "ANN";
    };
    run("", prepare, [](Program& p) { recordGameResult(p); });
    EXPECT_FALSE(drew("HIGH SCORES"));
    EXPECT_FALSE(std::filesystem::exists(scorePath()));
}

class CertificateTest : public ScreenTest {};

TEST_F(CertificateTest, DateScoreAndClosingKeys) {
    auto prepare = [](Program& p) { p.problem.operatorSet = "+-+-"; };
    run(
        "@\"THE CERTIFICATE SCREEN\" +20 ENTER ESC\n+20 SPACE\n@\"DECEMBER 20, 2026\" +20 SPACE\n"
        "+50 ENTER\n",
        prepare, [](Program& p) { showCertificate(p, -50, "ANN", "C"); }, "2026-12-20T09:30:00");
    EXPECT_TRUE(drew("SCORE =-50"));
    EXPECT_TRUE(drew("ADDITION & SUBTRACTION"));
    EXPECT_TRUE(drew("DECEMBER 20, 2026"));
    EXPECT_GE(returnedAt, keyTime("ENTER") + 100) << "space did not close the certificate";
    EXPECT_EQ(countEffect(1012), 2);
}

} // namespace
} // namespace zarnix::testing
