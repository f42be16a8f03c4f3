// SPDX-License-Identifier: GPL-3.0-or-later
#include <map>
#include <set>
#include <string>

#include "problems/problems.h"
#include "tests/support/machine_test.h"

namespace zarnix::testing {
namespace {

// Draws many problems from the seeded generator and checks the numbers that generateProblem leaves
// in the program's ProblemState. A test chooses the operators and the highest number with useType,
// draws, and reads the outcome through problem(). Some tests check rules that hold for each draw,
// others how often or how widely the draws fall. The rest set the fields by hand to check the
// texts, or send a problem through its short record and back.
class GenerateProblemTest : public MachineTest {
  protected:
    // The operator set must be set along with the type, as Enter in the menu would do it.
    void useType(int type, int highest) {
        program.problem.problemType = type;
        program.problem.operatorSet = operatorSetFor(type);
        program.problem.highestNumber = highest;
    }
    const ProblemState& problem() const { return program.problem; }
};

// The rules for one finished problem; the traces put the whole problem into the message of a
// failure.
void expectInvariants(const ProblemState& s) {
    SCOPED_TRACE(s.firstOperand);
    SCOPED_TRACE(s.operatorChar);
    SCOPED_TRACE(s.secondOperand);
    EXPECT_GE(s.secondOperand, 1);
    EXPECT_LE(s.secondOperand, s.highestNumber);
    EXPECT_GE(s.correctAnswer, 1);
    // In a division the highest number bounds the divisor and the answer, not the first operand:
    // up to 12 it may be 12 x 12 = 144. Hence the return before the bounds below.
    if (s.operatorChar == "/") {
        EXPECT_EQ(s.firstOperand, s.correctAnswer * s.secondOperand);
        EXPECT_LE(s.correctAnswer, s.highestNumber);
        return;
    }
    EXPECT_GE(s.firstOperand, 1);
    EXPECT_LE(s.firstOperand, s.highestNumber);
    if (s.operatorChar == "+") {
        EXPECT_EQ(s.correctAnswer, s.firstOperand + s.secondOperand);
    } else if (s.operatorChar == "-") {
        // Strictly greater, since equal numbers would give 0 and no answer may be below 1.
        EXPECT_GT(s.firstOperand, s.secondOperand);
        EXPECT_EQ(s.correctAnswer, s.firstOperand - s.secondOperand);
    } else {
        ASSERT_EQ(s.operatorChar, "x");
        EXPECT_EQ(s.correctAnswer, s.firstOperand * s.secondOperand);
    }
}

TEST_F(GenerateProblemTest, InvariantsHoldForEveryTypeAndHighestNumber) {
    const std::map<int, std::set<std::string>> operatorsOfType{
        {1, {"+"}},
        {2, {"-"}},
        {3, {"x"}},
        {4, {"/"}},
        {5, {"+", "-"}},
        {6, {"x", "/"}},
        {7, {"+", "-", "x", "/"}},
    };
    for (const auto& [type, operators] : operatorsOfType) {
        // Starts at 2 because up to 1 the only subtraction is 1 - 1 = 0, which is not allowed.
        for (int highest = 2; highest <= 12; ++highest) {
            SCOPED_TRACE("type " + std::to_string(type) + " highest " + std::to_string(highest));
            useType(type, highest);
            std::set<std::string> seen;
            // Enough draws for each operator to turn up: in type 7 the chance of missing a given
            // one is 0.75 to the power of 400.
            for (int i = 0; i < 400; ++i) {
                generateProblem(program);
                expectInvariants(problem());
                seen.insert(problem().operatorChar);
            }
            EXPECT_EQ(seen, operators);
        }
    }
}

TEST_F(GenerateProblemTest, SubtractionUpToTwoIsAlwaysTwoMinusOne) {
    // Of the four pairs from 1 and 2, only 2 - 1 gives at least 1, so the others must be drawn
    // again.
    useType(2, 2);
    for (int i = 0; i < 200; ++i) {
        generateProblem(program);
        EXPECT_EQ(problem().firstOperand, 2);
        EXPECT_EQ(problem().secondOperand, 1);
        EXPECT_EQ(problem().correctAnswer, 1);
    }
}

TEST_F(GenerateProblemTest, DivisionCoversEveryQuotientAndDivisor) {
    useType(4, 12);
    std::set<std::pair<int, int>> seen;
    // About 139 draws for each of the 144 pairs, so a pair that stays away points to the drawing
    // and not to chance.
    for (int i = 0; i < 20000; ++i) {
        generateProblem(program);
        seen.insert({problem().correctAnswer, problem().secondOperand});
    }
    EXPECT_EQ(seen.size(), 144u); // every quotient 1..12 with every divisor 1..12
    EXPECT_TRUE(seen.count({1, 1}));
    EXPECT_TRUE(seen.count({12, 12}));
}

TEST_F(GenerateProblemTest, AdditionResultsRangeTwoToTwentyFour) {
    useType(1, 12);
    std::set<int> results;
    for (int i = 0; i < 5000; ++i) {
        generateProblem(program);
        results.insert(problem().correctAnswer);
    }
    EXPECT_EQ(*results.begin(), 2);
    EXPECT_EQ(*results.rbegin(), 24);
    // 24 - 2 + 1 = 23 sums, without a gap. The rarest, 2 and 24, come from one pair in 144 each,
    // some 35 times in 5000 draws.
    EXPECT_EQ(results.size(), 23u);
}

// Each INT(RND x n) is one draw, in the order first, second, operator.
TEST_F(GenerateProblemTest, DrawsFollowTheGeneratorInOrder) {
    useType(7, 12);
    // Copied before the problem is drawn, so that both generators start from the same state.
    Random copy = program.random;
    generateProblem(program);
    int first = 0, second = 0, answer = 0;
    std::string op;
    // A result below 1 throws away all three draws, not just the numbers: after 3 - 7 the operator
    // is drawn anew too.
    do {
        first = copy.below(12, 1);
        second = copy.below(12, 1);
        op = std::string(1, std::string("+-x/").at(static_cast<size_t>(copy.below(4))));
        // For a division the first number drawn is the answer, not the dividend: 4 and 6 make 24 /
        // 6 = 4. So the answer is compared below and the first operand is not.
        answer = op == "+"   ? first + second
                 : op == "-" ? first - second
                 : op == "x" ? first * second
                             : first;
    } while (answer < 1);
    EXPECT_EQ(problem().operatorChar, op);
    EXPECT_EQ(problem().correctAnswer, answer);
    EXPECT_EQ(problem().secondOperand, second);
}

TEST_F(GenerateProblemTest, RedrawnSubtractionsAreRarerInMixedTypes) {
    useType(5, 12);
    int subtractions = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        generateProblem(program);
        subtractions += problem().operatorChar == "-" ? 1 : 0;
    }
    // 66 of 144 subtractions survive: 66 / (144 + 66) of the problems.
    EXPECT_NEAR(static_cast<double>(subtractions) / draws, 66.0 / 210.0, 0.02);
}

TEST(ProblemTexts, NumbersGetALeadingBlank) {
    EXPECT_EQ(numberText(7), " 7");
    EXPECT_EQ(numberText(144), " 144");
    EXPECT_EQ(numberText(0), " 0");
    // The minus sign takes the place of the blank.
    EXPECT_EQ(numberText(-3), "-3");
}

TEST_F(GenerateProblemTest, ResultAndSolvedForms) {
    ProblemState& s = program.problem;
    s.firstOperand = 6;
    s.secondOperand = 3;
    s.operatorChar = "x";
    s.correctAnswer = 18;
    EXPECT_EQ(resultFormText(program), " 6 x 3 = ?");
    // The solved form has two more blanks on either side than its numbers bring along.
    EXPECT_EQ(solvedFormText(program), "   6 x 3 = 18  ");
    s.firstOperand = 144;
    s.secondOperand = 12;
    s.operatorChar = "/";
    s.correctAnswer = 12;
    EXPECT_EQ(resultFormText(program), " 144 / 12 = ?");
}

TEST_F(GenerateProblemTest, TrueOrFalseFormNeverShowsLessThanOne) {
    for (int type = 1; type <= 7; ++type) {
        // Subtraction up to 2 has 1 as its only answer, the tightest case: a wrong result can only
        // lie above it.
        useType(type, type == 2 ? 2 : 12);
        int trues = 0;
        for (int i = 0; i < 2000; ++i) {
            const int truth = generateTrueFalseProblem(program);
            const ProblemState& s = problem();
            ASSERT_GE(s.shownResult, 1);
            expectInvariants(s);
            // 1 stands for a true equation, 2 for a false one. A false one must be off by at least
            // 1, or it would be true after all.
            if (truth == 1) {
                ++trues;
                EXPECT_EQ(s.shownResult, s.correctAnswer);
            } else {
                ASSERT_EQ(truth, 2);
                const int off = std::abs(s.shownResult - s.correctAnswer);
                EXPECT_GE(off, 1);
                EXPECT_LE(off, 5);
            }
        }
        // Between 40 and 70 percent of the 2000 must be true, wide enough for chance.
        EXPECT_GT(trues, 800);
        EXPECT_LT(trues, 1400);
    }
}

TEST_F(GenerateProblemTest, TrueOrFalseText) {
    ProblemState& s = program.problem;
    s.firstOperand = 7;
    s.secondOperand = 5;
    s.operatorChar = "+";
    s.correctAnswer = 12;
    s.shownResult = 14;
    // The text shows the shown result, 14, and not the correct answer, 12.
    EXPECT_EQ(trueFalseText(program), " 7 + 5 = 14");
}

TEST_F(GenerateProblemTest, MissingNumberRecordRoundTrips) {
    useType(4, 12);
    for (int i = 0; i < 500; ++i) {
        generateProblem(program);
        // A copy, because problem() returns a reference to the very fields that are cleared and
        // loaded again below.
        const ProblemState drawn = problem();
        const std::string record = missingNumberRecord(program);
        ASSERT_EQ(record.size(), 4u);
        EXPECT_EQ(static_cast<unsigned char>(record[0]), drawn.secondOperand);
        EXPECT_EQ(record.substr(2, 1), drawn.operatorChar);
        // Cleared so that the values compared below can only come from the record.
        program.problem.firstOperand = program.problem.secondOperand = 0;
        program.problem.correctAnswer = 0;
        program.problem.operatorChar.clear();
        loadMissingNumberRecord(program, record);
        // Division is used for its large first operand: a byte holding 144 but read as signed
        // would give 144 - 256 = -112.
        EXPECT_EQ(problem().firstOperand, drawn.firstOperand); // up to 144
        EXPECT_EQ(problem().secondOperand, drawn.secondOperand);
        EXPECT_EQ(problem().operatorChar, drawn.operatorChar);
        EXPECT_EQ(problem().correctAnswer, drawn.correctAnswer);
    }
}

} // namespace
} // namespace zarnix::testing
