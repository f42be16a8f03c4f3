// SPDX-License-Identifier: GPL-3.0-or-later
// With /P the problems come mostly from the player's facts to practise.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "problems/practise.h"
#include "problems/problems.h"
#include "tests/support/files.h"
#include "tests/support/machine_test.h"
#include "tests/support/temporary_folder.h"

namespace zarnix::testing {
namespace {

constexpr int draws = 30000;

class PractiseDrawTest : public MachineTest {
  protected:
    PractiseDrawTest() {
        program.config.practiseOn = true;
        program.config.databaseOn = true;
        program.records.playerName = "ANN";
        program.practise.loaded = true;
        program.practise.playerKey = "ANN";
    }
    // Wrong three times in the Climber.
    void weak(char sign, int a, int b, int result) {
        for (int k = 0; k < 3; ++k) {
            program.practise.facts.add("Climber", sign, a, b, result, false, 50);
        }
    }
    void useMenu(std::string operators, int highest) {
        program.problem.operatorSet = std::move(operators);
        program.problem.highestNumber = highest;
    }
    std::string current() const {
        const ProblemState& s = program.problem;
        return std::to_string(s.firstOperand) + s.operatorChar + std::to_string(s.secondOperand) +
               "=" + std::to_string(s.correctAnswer);
    }
    // How often each problem came up in `draws` draws.
    std::map<std::string, int> drawMany() {
        std::map<std::string, int> seen;
        for (int k = 0; k < draws; ++k) {
            generateProblem(program);
            ++seen[current()];
        }
        return seen;
    }
    static double shareOf(const std::map<std::string, int>& seen,
                          const std::set<std::string>& problems) {
        int count = 0;
        for (const auto& problem : problems) {
            count += seen.contains(problem) ? seen.at(problem) : 0;
        }
        return static_cast<double>(count) / draws;
    }
};

// The share of practise facts is practiseShare, plus what the draws at
// random hit of them; each fact of the list gets its part.
TEST_F(PractiseDrawTest, MostProblemsComeFromTheFactsToPractise) {
    weak('x', 7, 8, 56);
    weak('/', 24, 6, 4);
    weak('-', 9, 4, 5);
    const std::set<std::string> facts{"7x8=56", "24/6=4", "9-4=5"};
    useMenu("+-x/", 12);
    const double practised = shareOf(drawMany(), facts);
    program.config.practiseOn = false;
    const double atRandom = shareOf(drawMany(), facts);
    const double expected = practiseShare + (1 - practiseShare) * atRandom;
    EXPECT_NEAR(practised, expected, 0.01) << "at random " << atRandom;
    EXPECT_GT(practised, 0.6);
}

TEST_F(PractiseDrawTest, OnlyWithinTheMenusOperatorsAndHighestNumber) {
    weak('x', 12, 11, 132);
    weak('+', 9, 8, 17);
    weak('+', 3, 2, 5);
    weak('-', 5, 4, 1);
    useMenu("++++", 6);
    const auto seen = drawMany();
    for (const auto& [problem, count] : seen) {
        const ProblemState s = [&] {
            ProblemState q;
            q.operatorChar = problem.substr(problem.find_first_of("+-x/"), 1);
            q.firstOperand = std::stoi(problem);
            q.secondOperand = std::stoi(problem.substr(problem.find_first_of("+-x/") + 1));
            return q;
        }();
        SCOPED_TRACE(problem);
        EXPECT_EQ(s.operatorChar, "+");
        EXPECT_LE(s.firstOperand, 6);
        EXPECT_LE(s.secondOperand, 6);
    }
    // 3 + 2 alone is to practise here: two draws in three, and its part of the rest.
    EXPECT_NEAR(shareOf(seen, {"3+2=5"}), practiseShare + (1 - practiseShare) / 36, 0.01);
}

TEST_F(PractiseDrawTest, AFactAnsweredRightAndQuicklyLeavesTheList) {
    weak('x', 7, 8, 56);
    useMenu("xxxx", 12);
    generateProblem(program);
    notePractisedAnswer(program, "Vaders", 'x', 7, 8, 56, true, 2'000'000);
    // Right but slow for a shot: still on the list.
    notePractisedAnswer(program, "Vaders", 'x', 7, 8, 56, true, 9'000'000);
    EXPECT_GT(shareOf(drawMany(), {"7x8=56"}), 0.6);
    notePractisedAnswer(program, "Vaders", 'x', 7, 8, 56, true, 2'000'000);
    notePractisedAnswer(program, "Vaders", 'x', 7, 8, 56, true, 2'000'000);
    EXPECT_LT(shareOf(drawMany(), {"7x8=56"}), 0.02);
    // Another player's answers are not hers.
    program.practise.playerKey = "BEN";
    notePractisedAnswer(program, "Vaders", 'x', 7, 8, 56, false, 2'000'000);
    program.practise.playerKey = "ANN";
    EXPECT_FALSE(answers::toPractise(program.practise.facts.cells[2][(7 - 1) * 12 + 8 - 1]));
}

// Nothing to practise, or no /P: the very problems, random number for
// random number, of a game without /P.
TEST_F(PractiseDrawTest, NothingToPractiseDrawsAsWithoutIt) {
    useMenu("+-x/", 12);
    const auto sequence = [&](bool practiseOn) {
        program.config.practiseOn = practiseOn;
        program.random.seed(99);
        std::vector<std::string> problems;
        for (int k = 0; k < 200; ++k) {
            generateProblem(program);
            problems.push_back(current());
        }
        return problems;
    };
    const auto plain = sequence(false);
    EXPECT_EQ(sequence(true), plain);
    weak('x', 7, 8, 56);
    EXPECT_EQ(sequence(false), plain);
    EXPECT_NE(sequence(true), plain);
}

// The notice: once for the player, in the title; none for a player with facts.
TEST_F(PractiseDrawTest, SaysOnceThatThereIsNothingToPractiseYet) {
    struct Case {
        bool databaseOn;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {true, "Practise my facts: nothing to practise yet for CARLA"},
        {false, "Practise my facts: no answers are kept without /D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        program.practise = {};
        program.config.databaseOn = c.databaseOn;
        program.config.answerFilePath = "NO-SUCH-FOLDER-HERE\\ZARNIX.CSV";
        program.records.playerName = "CARLA";
        useMenu("++++", 12);
        machine.notices.clear();
        for (int k = 0; k < 20; ++k) {
            generateProblem(program);
        }
        EXPECT_EQ(machine.notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(machine.title, c.notice);
    }
    // A player with facts to practise: the title says nothing any more.
    const test_support::TemporaryFolder folder;
    test_support::writeWholeFile(folder.path() / "ZARNIX.CSV",
                                 "t,ANN,Pede,+,12,3,+,2,5,,F,0,4.0\r\n"
                                 "t,ANN,Pede,+,12,3,+,2,5,,F,0,4.0\r\n"
                                 "t,ANN,Pede,+,12,3,+,2,5,,T,1,14.0\r\n");
    program.config.answerFilePath = (folder.path() / "ZARNIX.CSV").string();
    program.config.databaseOn = true;
    program.records.playerName = "ANN";
    generateProblem(program);
    EXPECT_EQ(machine.title, "");
    EXPECT_EQ(machine.notices.size(), 1U);
}

} // namespace
} // namespace zarnix::testing
