// SPDX-License-Identifier: GPL-3.0-or-later
// ZARNIX.CSV: the fields and rows of the answer record, when rows are
// written, the answer clock and a disk that fills up.
#include <algorithm>
#include <set>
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
        noteProblemShown(program, "6 x 3 = ?");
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

    // The rows after the header, each without its line end and split into
    // the row without its problem id and that id.
    std::vector<std::pair<std::string, std::string>> rows() const {
        std::vector<std::pair<std::string, std::string>> out;
        std::string text = answers();
        EXPECT_TRUE(text.starts_with(header)) << text;
        text.erase(0, header.size());
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            const std::string row = text.substr(at, end - at);
            const std::size_t comma = row.rfind(',');
            out.emplace_back(row.substr(0, comma), row.substr(comma + 1));
            at = end + 2;
        }
        return out;
    }
    std::vector<std::string> rowsWithoutIds() const {
        std::vector<std::string> out;
        for (const auto& row : rows()) {
            out.push_back(row.first);
        }
        return out;
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& row : rows()) {
            out.push_back(row.second);
        }
        return out;
    }

    // Vaders: the current problem drops into `column`.
    void drop(int column, int a, const char* op, int b, int result) {
        setProblem(a, op, b, result);
        noteColumnProblemShown(
            program, column, std::to_string(a) + op + "_=" + std::to_string(result));
    }
};

TEST_F(AnswerRecordTest, RowsOfTheThreeGames) {
    backend.utcOffsetSeconds = 3600;
    noteProblemShown(program, "   6 x 3 = ?");
    wait(423);
    recordCurrentAnswer(program, "18", true);
    wait(5);
    recordCurrentAnswer(program, "54", false); // a second try at the same problem

    program.game.currentGame = Game::pede;
    setProblem(7, "+", 5, 12);
    noteProblemShown(program, "7 + 5 = 14");
    wait(1000);
    recordCurrentAnswer(program, "T", false);

    program.game.currentGame = Game::vaders;
    drop(2, 96, "/", 8, 12);
    wait(349); // rounds to 3.5
    recordColumnShot(program, 2, 8, true);

    EXPECT_EQ(rowsWithoutIds(),
              (std::vector<std::string>{
                  "2000-01-01T10:00:04+01:00,ANN,Climber,x/x/,9,6,x,3,18,6 x 3 = ?,18,1,4.2",
                  "2000-01-01T10:00:04+01:00,ANN,Climber,x/x/,9,6,x,3,18,6 x 3 = ?,54,0,4.3",
                  "2000-01-01T10:00:14+01:00,ANN,Pede,x/x/,9,7,+,5,12,7 + 5 = 14,T,0,10.0",
                  "2000-01-01T10:00:17+01:00,ANN,Vaders,x/x/,9,96,/,8,12,96/_=12,8,1,3.5",
              }));
    const auto id = ids();
    EXPECT_EQ(id[0], id[1]) << "two tries at one problem";
    EXPECT_NE(id[1], id[2]);
    EXPECT_NE(id[2], id[3]);
    EXPECT_NE(id[1], id[3]);
    EXPECT_TRUE(answers().starts_with(
        "time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,"
        "seconds,problem_id\r\n"));
}

// The settings of a row are those in force when its problem was drawn: the
// level menu during play changes the highest number of the next problem.
TEST_F(AnswerRecordTest, SettingsAreThoseTheProblemWasDrawnWith) {
    noteProblemShown(program, "6 x 3 = ?");
    program.problem.highestNumber = 4;
    program.problem.operatorSet = "++++";
    setProblem(2, "+", 2, 4);
    recordCurrentAnswer(program, "18", true);
    noteProblemShown(program, "2 + 2 = ?");
    recordCurrentAnswer(program, "4", true);
    EXPECT_EQ(rowsWithoutIds(),
              (std::vector<std::string>{
                  "2000-01-01T10:00:00+00:00,ANN,Climber,x/x/,9,6,x,3,18,6 x 3 = ?,18,1,0.0",
                  "2000-01-01T10:00:00+00:00,ANN,Climber,++++,4,2,+,2,4,2 + 2 = ?,4,1,0.0",
              }));
}

// Problem ids tell problems apart within a run and across runs: a second
// program (another child, another computer) never repeats one.
TEST_F(AnswerRecordTest, ProblemIdsAreNeverRepeated) {
    std::set<std::string> seen;
    for (int run = 0; run < 3; ++run) {
        program.answers = {};
        for (int k = 0; k < 50; ++k) {
            const std::string id = poseCurrentProblem(program, "6 x 3 = ?").id;
            EXPECT_TRUE(seen.insert(id).second) << id;
            EXPECT_LE(id.size(), 40U) << id;
            // Plain text in every spreadsheet: no quoting, no formula.
            EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
            EXPECT_NE(id.front(), '-') << id;
        }
    }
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

// A Vaders problem can be shot once it is the bottom one of its column: its
// seconds run from then, for every try until it is gone, and not while it
// waits behind another. A shot into an empty column is no answer, and a
// new game forgets the old game's problems.
TEST_F(AnswerRecordTest, VadersSecondsRunFromTheBottomOfTheColumn) {
    program.game.currentGame = Game::vaders;
    drop(4, 4, "+", 3, 7);
    wait(100);
    drop(4, 9, "-", 2, 7);
    drop(1, 1, "+", 5, 6);
    wait(100);
    recordColumnShot(program, 4, 5, false); // too high for the bottom one, there 2 s
    recordColumnShot(program, 4, 3, true);
    wait(30); // the bottom one goes to pieces
    noteColumnProblemGone(program, 4);
    wait(50);
    recordColumnShot(program, 4, 1, false); // the second one, at the bottom for 0.5 s
    {
        const AnswerClockHold held(program); // a pause
        wait(900);
    }
    wait(20);
    recordColumnShot(program, 4, 2, true);
    noteColumnProblemGone(program, 4);
    recordColumnShot(program, 4, 2, false); // an empty column
    recordColumnShot(program, 1, 5, true);  // column 1's bottom one since its drop
    forgetColumnProblems(program);          // a new game
    recordColumnShot(program, 1, 5, true);
    drop(1, 1, "+", 1, 2);
    wait(70);
    recordColumnShot(program, 1, 1, true);

    EXPECT_EQ(rowsWithoutIds(),
              (std::vector<std::string>{
                  "2000-01-01T10:00:02+00:00,ANN,Vaders,x/x/,9,4,+,3,7,4+_=7,5,0,2.0",
                  "2000-01-01T10:00:02+00:00,ANN,Vaders,x/x/,9,4,+,3,7,4+_=7,3,1,2.0",
                  "2000-01-01T10:00:02+00:00,ANN,Vaders,x/x/,9,9,-,2,7,9-_=7,1,0,0.5",
                  "2000-01-01T10:00:12+00:00,ANN,Vaders,x/x/,9,9,-,2,7,9-_=7,2,1,0.7",
                  "2000-01-01T10:00:12+00:00,ANN,Vaders,x/x/,9,1,+,5,6,1+_=6,5,1,2.0",
                  "2000-01-01T10:00:12+00:00,ANN,Vaders,x/x/,9,1,+,1,2,1+_=2,1,1,0.7",
              }));
    const auto id = ids();
    EXPECT_EQ(id[0], id[1]);
    EXPECT_EQ(id[2], id[3]);
    EXPECT_EQ(std::set<std::string>(id.begin(), id.end()).size(), 4U);
}

// Time in the screens the hot keys open is no time spent on the answer.
TEST_F(AnswerRecordTest, HotKeyScreensStopTheAnswerClock) {
    noteProblemShown(program, "6 x 3 = ?");
    wait(200);
    {
        const AnswerClockHold held(program);
        wait(6000);
    }
    wait(100);
    recordCurrentAnswer(program, "18", true);
    EXPECT_NE(answers().find(",18,1,3.0,"), std::string::npos) << answers();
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
    EXPECT_NE(answers().find(",54,0,0.0,"), std::string::npos) << answers();
}

} // namespace
} // namespace zarnix::testing
