// ZARNIX.CSV: the fields and rows of the answer record, when rows are
// written, the answer clock and a disk that fills up.
#include <algorithm>
#include <string>

#include "answers/answer_columns.h"
#include "records/answer_record.h"
#include "records_fixture.h"

namespace zarnix::testing {
namespace {

const std::string header = std::string(answers::answerHeader) + "\r\n";

TEST(AnswerFields, QuotedOnlyWhenTheyMustBe) {
    const std::pair<const char*, const char*> cases[] = {
        {"ANN", "ANN"},
        {"", ""},
        {"O'HARA, ANN", "\"O'HARA, ANN\""},
        {"\"BIG\" BO", "\"\"\"BIG\"\" BO\""},
        {"6 x 3 = ?", "6 x 3 = ?"},
        {"LINE\r\nBREAK", "\"LINE\r\nBREAK\""},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(text), field) << text;
    }
}

TEST(AnswerFields, LocalTimeWithItsOffset) {
    const struct {
        LocalDateTime when;
        const char* text;
    } cases[] = {
        {{{2026, 12, 21}, {14, 3, 7}, 3600}, "2026-12-21T14:03:07+01:00"},
        {{{2026, 1, 2}, {0, 0, 0}, 0}, "2026-01-02T00:00:00+00:00"},
        {{{1999, 7, 4}, {23, 59, 59}, -9 * 3600 - 30 * 60}, "1999-07-04T23:59:59-09:30"},
        {{{2030, 6, 30}, {9, 5, 1}, 5 * 3600 + 45 * 60}, "2030-06-30T09:05:01+05:45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isoLocalTime(c.when), c.text);
    }
}

class AnswerRecordTest : public RecordsTest {
  protected:
    AnswerRecordTest() {
        program.config.answerFilePath = program.config.dataDir + "ZARNIX.CSV";
        program.config.databaseOn = true;
        program.records.playerName = "ANN";
        program.game.currentGame = Game::climber;
        program.problem.operatorSet = "x/x/";
        program.problem.highestNumber = 9;
        setProblem(6, "x", 3, 18);
    }

    void setProblem(int a, const char* op, int b, int result) {
        ProblemState& q = program.problem;
        q.firstOperand = a;
        q.operatorChar = op;
        q.secondOperand = b;
        q.correctAnswer = result;
    }

    // Hundredths on the virtual clock.
    void wait(int hundredths) { backend.now += hundredths * 10'000; }

    std::string answers() const {
        const auto bytes = readBytes(program.config.answerFilePath);
        return {bytes.begin(), bytes.end()};
    }
    bool answersExist() const { return std::filesystem::exists(program.config.answerFilePath); }
};

TEST_F(AnswerRecordTest, RowsOfTheThreeGames) {
    backend.utcOffsetSeconds = 3600;
    noteProblemShown(program);
    wait(423);
    recordCurrentAnswer(program, "18", true);
    wait(5);
    recordCurrentAnswer(program, "54", false); // a second try at the same problem

    program.game.currentGame = Game::pede;
    setProblem(7, "+", 5, 12);
    program.problem.shownResult = 14;
    noteProblemShown(program);
    wait(1000);
    recordCurrentAnswer(program, "T", false);

    program.game.currentGame = Game::vaders;
    program.vaders.shooterColumn = 2;
    program.vaders.columnQueue[1] = std::string{8, 96, '/', 12};
    noteColumnProblemShown(program, 2);
    wait(349); // rounds to 3.5
    recordVadersShot(program, 8);

    EXPECT_EQ(answers(),
              header + "2000-01-01T10:00:04+01:00,ANN,Climber,x/x/,9,6,x,3,18,6 x 3 = ?,18,1,"
                       "4.2\r\n"
                       "2000-01-01T10:00:04+01:00,ANN,Climber,x/x/,9,6,x,3,18,6 x 3 = ?,54,0,"
                       "4.3\r\n"
                       "2000-01-01T10:00:14+01:00,ANN,Pede,x/x/,9,7,+,5,12,7 + 5 = 14,T,0,"
                       "10.0\r\n"
                       "2000-01-01T10:00:17+01:00,ANN,Vaders,x/x/,9,96,/,8,12,96/_=12,8,1,"
                       "3.5\r\n");
}

TEST_F(AnswerRecordTest, NoRowsWithoutTheOptionNorFromTheSelfPlay) {
    program.config.databaseOn = false;
    recordCurrentAnswer(program, "18", true);
    EXPECT_FALSE(answersExist());
    program.config.databaseOn = true;
    program.game.autoPlay = true;
    recordCurrentAnswer(program, "18", true);
    EXPECT_FALSE(answersExist());
    program.game.autoPlay = false;
    recordCurrentAnswer(program, "18", true);
    EXPECT_TRUE(answersExist());
}

TEST_F(AnswerRecordTest, AnExistingRecordGetsNoSecondHeader) {
    writeBytes(program.config.answerFilePath, {'x', '\r', '\n'});
    recordCurrentAnswer(program, "18", true);
    EXPECT_TRUE(answers().starts_with("x\r\n2000-01-01T10:00:00+00:00,ANN,Climber,")) << answers();
}

// Names from a foreign score file keep the record UTF-8 and one line a row.
TEST_F(AnswerRecordTest, NamesAreQuotedAndKeptPrintable) {
    program.records.playerName = "ANN, \"BO\"\xE9\n";
    recordCurrentAnswer(program, "18", true);
    EXPECT_NE(answers().find(",\"ANN, \"\"BO\"\"??\",Climber,"), std::string::npos) << answers();
}

// Each Vaders column keeps the times of its own problems, oldest first; a
// wrong shot leaves the problem and its time, and a column emptied for a
// new game forgets the old game's.
TEST_F(AnswerRecordTest, VadersColumnsKeepTheirProblemsTimes) {
    VadersState& v = program.vaders;
    v.shooterColumn = 4;
    v.columnQueue[3] = std::string{3, 4, '+', 7};
    noteColumnProblemShown(program, 4);
    wait(100);
    v.columnQueue[3] += std::string{2, 9, '-', 7};
    noteColumnProblemShown(program, 4);
    wait(100);
    recordVadersShot(program, 5); // too high for the bottom one, shown 2 s ago
    recordVadersShot(program, 3);
    v.columnQueue[3].erase(0, 4);
    wait(50);
    recordVadersShot(program, 1); // too low for the second one, shown 1.5 s ago
    v.shooterColumn = 1;
    recordVadersShot(program, 2); // an empty column
    v.columnQueue[3] = std::string{1, 1, '+', 2};
    noteColumnProblemShown(program, 4); // a new game
    wait(70);
    v.shooterColumn = 4;
    recordVadersShot(program, 1);

    const std::string rows = answers();
    EXPECT_NE(rows.find(",4,+,3,7,4+_=7,5,0,2.0\r\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find(",4,+,3,7,4+_=7,3,1,2.0\r\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find(",9,-,2,7,9-_=7,1,0,1.5\r\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find(",1,+,1,2,1+_=2,1,1,0.7\r\n"), std::string::npos) << rows;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 5) << rows;
}

// Time in the screens the hot keys open is no time spent on the answer.
TEST_F(AnswerRecordTest, HotKeyScreensStopTheAnswerClock) {
    noteProblemShown(program);
    wait(200);
    {
        const AnswerClockHold held(program);
        wait(6000);
    }
    wait(100);
    recordCurrentAnswer(program, "18", true);
    EXPECT_TRUE(answers().ends_with(",18,1,3.0\r\n")) << answers();
}

// A disk that fills up: the row is left out whole, one line says so, and
// the next row that fits is written.
TEST_F(AnswerRecordTest, ARowThatDoesNotFitLeavesNothing) {
    recordCurrentAnswer(program, "18", true);
    const std::string before = answers();
    kit.simulateDiskSpace(40);
    ::testing::internal::CaptureStderr();
    recordCurrentAnswer(program, "54", false);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answers(), before);
    EXPECT_NE(err.find("ZARNIX.CSV: No space left on device"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    kit.simulateDiskSpace(1000);
    recordCurrentAnswer(program, "54", false);
    EXPECT_TRUE(answers().ends_with(",54,0,0.0\r\n")) << answers();
}

} // namespace
} // namespace zarnix::testing
