// SPDX-License-Identifier: GPL-3.0-or-later
// The shared problem generator and the three forms the games show problems in.
#include "problems/problems.h"

#include "core/program.h"
#include "problems/practise.h"

namespace zarnix {

// Makes problems and turns them into the texts the games show. generateProblem lets
// drawPractiseProblem fill p.problem first and otherwise draws at random until the answer is at
// least 1. The true-or-false form adds a shown result to that, and the missing-number form packs
// the problem into a short record that can be loaded again later. All of them share p.problem, so
// a new problem replaces the one before.
std::string operatorSetFor(int problemType) {
    switch (problemType) {
    case 1:
        return "++++";
    case 2:
        return "----";
    case 3:
        return "xxxx";
    case 4:
        return "////";
    case 5:
        return "+-+-";
    case 6:
        return "x/x/";
    default:
        return "+-x/";
    }
}

std::string numberText(long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

namespace {

void drawOperandsAndOperator(Program& p) {
    ProblemState& s = p.problem;
    s.firstOperand = p.random.below(s.highestNumber, 1);
    s.secondOperand = p.random.below(s.highestNumber, 1);
    // operatorSetFor returns four characters for every type, so "+-+-" gives each sign an even
    // chance and "+-x/" a quarter each.
    const auto index = static_cast<size_t>(p.random.below(4));
    s.operatorChar = std::string(1, s.operatorSet.at(index));
}

void computeAnswer(ProblemState& s) {
    if (s.operatorChar == "+") {
        s.correctAnswer = s.secondOperand + s.firstOperand;
    } else if (s.operatorChar == "-") {
        s.correctAnswer = s.firstOperand - s.secondOperand;
    } else if (s.operatorChar == "x") {
        s.correctAnswer = s.secondOperand * s.firstOperand;
    } else {
        // Division is built backwards so that it comes out whole: a draw of 6 and 3 becomes 18 / 3
        // = 6. The answer must be taken before the first operand is overwritten, and that operand
        // may exceed highestNumber.
        s.correctAnswer = s.firstOperand;
        s.firstOperand = s.firstOperand * s.secondOperand;
    }
}

int codeOf(char c) {
    // Where char is signed, code 144 would otherwise come back as -112.
    return static_cast<unsigned char>(c);
}

} // namespace

void generateProblem(Program& p) {
    if (drawPractiseProblem(p)) {
        return;
    }
    // Only subtraction can need another round, as 3 - 3 or 2 - 5 does. With subtraction alone,
    // highestNumber must be at least 2 or no draw would ever pass.
    do {
        drawOperandsAndOperator(p);
        computeAnswer(p.problem);
    } while (p.problem.correctAnswer < 1);
}

std::string equationStart(const ProblemState& s) {
    return numberText(s.firstOperand) + " " + s.operatorChar + numberText(s.secondOperand);
}

std::string resultFormText(const Program& p) {
    return equationStart(p.problem) + " = ?";
}

std::string solvedFormText(const Program& p) {
    return "  " + equationStart(p.problem) + " =" + numberText(p.problem.correctAnswer) + "  ";
}

int generateTrueFalseProblem(Program& p) {
    ProblemState& s = p.problem;
    int truth = 1;
    do {
        truth = p.random.below(2, 1);
        generateProblem(p);
        // Offset and sign are drawn for a true equation too, though only a false one uses them.
        const int offset = p.random.below(5, 1);
        const int sign = p.random.below(2);
        s.shownResult = s.correctAnswer;
        if (truth == 2) {
            // A correct 3 with offset 5 and a minus shows -2, which sends the loop round again.
            s.shownResult += sign == 0 ? offset : -offset;
        }
    } while (s.firstOperand < 1 || s.secondOperand < 1 || s.correctAnswer < 1 || s.shownResult < 1);
    return truth;
}

std::string trueFalseText(const Program& p) {
    return equationStart(p.problem) + " =" + numberText(p.problem.shownResult);
}

std::string missingNumberRecord(const Program& p) {
    const ProblemState& s = p.problem;
    std::string record;
    // Each number has to fit in one byte; with operands up to 12 the largest is 144.
    record += static_cast<char>(s.secondOperand);
    record += static_cast<char>(s.firstOperand);
    record += s.operatorChar;
    record += static_cast<char>(s.correctAnswer);
    return record;
}

void loadMissingNumberRecord(Program& p, const std::string& record) {
    ProblemState& s = p.problem;
    s.secondOperand = codeOf(record.at(0));
    s.firstOperand = codeOf(record.at(1));
    s.operatorChar = record.substr(2, 1);
    s.correctAnswer = codeOf(record.at(3));
}

std::string missingNumberText(std::string_view record) {
    std::string first = std::to_string(codeOf(record.at(1)));
    // Pads one digit to two, so 3 and 12 line up in a column.
    if (first.size() < 2) {
        first.insert(0, 1, ' ');
    }
    return first + record.at(2) + "_=" + std::to_string(codeOf(record.at(3)));
}

} // namespace zarnix
