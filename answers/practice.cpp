// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers/practice.h"

#include <algorithm>
#include <cctype>

namespace zarnix::answers {

// Scores answers fact by fact and picks the facts still weak. FactBook::add finds a problem's cell
// with factCell, turns that cell back into a problem with problemOf, and counts the answer through
// addAnswer only if the two agree. FactBook::toPractise later filters the tallies and sorts them
// by practiseFirst. Answers have to be added in the order they were given, because quickRun speaks
// of the latest ones.
int quickTenths(std::string_view game) {
    if (game == "Vaders") {
        return 60; // typed, but counted from the drop into the column
    }
    return 100; // a walk and a jump, or the crawl to a block
}

void Tally::addAnswer(std::string_view game, bool correct, int answerTenths) {
    add(correct, answerTenths);
    // The limit itself still counts as quick: in "Vaders" a right answer at 60 tenths lengthens
    // the run, while one at 61 is shaky and resets it just as a wrong one does.
    const bool quick = correct && answerTenths <= quickTenths(game);
    shaky += quick ? 0 : 1;
    quickRun = quick ? quickRun + 1 : 0;
}

// shaky never goes down, so only the run takes a fact off the list, and one later slow or wrong
// answer puts it back.
bool toPractise(const Tally& fact, long leastTries) {
    return fact.tries >= leastTries && fact.shaky > 0 && fact.quickRun < knownAfterQuickRun;
}

// Cross products keep equal ratios such as 1/2 and 2/4 exactly tied. For 3 of 4 against 5 of 8
// they are 24 and 20, so the second fact comes first.
bool practiseFirst(const Tally& x, const Tally& y) {
    // x.right / x.tries < y.right / y.tries, in whole numbers
    const long long left = static_cast<long long>(x.right) * y.tries;
    const long long right = static_cast<long long>(y.right) * x.tries;
    if (left != right) {
        return left < right;
    }
    if (x.tries != y.tries) {
        return x.tries > y.tries;
    }
    return x.meanSeconds() > y.meanSeconds();
}

std::optional<std::size_t> operationOfSign(char sign) {
    const auto found = std::find(operationSigns.begin(), operationSigns.end(), sign);
    if (found == operationSigns.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - operationSigns.begin());
}

// 56 / 8 = 7 goes to row 8, column 7, which is cell 7 * 12 + 6 = 90.
std::optional<std::size_t> factCell(char sign, int a, int b, int result) {
    const bool quotient = sign == '/';
    const int row = quotient ? b : a;
    const int column = quotient ? result : b;
    if (row < 1 || row > gridSize || column < 1 || column > gridSize) {
        return std::nullopt;
    }
    return static_cast<std::size_t>((row - 1) * gridSize + (column - 1));
}

FactProblem problemOf(const Fact& fact) {
    switch (fact.sign) {
    case '+':
        return {fact.row, fact.column, fact.row + fact.column};
    case '-':
        return {fact.row, fact.column, fact.row - fact.column};
    case 'x':
        return {fact.row, fact.column, fact.row * fact.column};
    default:
        return {fact.row * fact.column, fact.row, fact.column};
    }
}

void FactBook::add(std::string_view game, char sign, int a, int b, int result, bool correct,
                   int answerTenths) {
    const auto operation = operationOfSign(sign);
    const auto cell = factCell(sign, a, b, result);
    if (!operation || !cell) {
        return;
    }
    const Fact fact{sign, static_cast<int>(*cell) / gridSize + 1,
                    static_cast<int>(*cell) % gridSize + 1};
    const FactProblem drawn = problemOf(fact);
    // The cell is found from two of the three numbers, so this checks the third: 57 / 8 = 7 also
    // lands in cell 90, but drawn.a is 56 and the answer is dropped. Differences below 1, such as
    // 3 - 3, are never counted.
    if (drawn.a == a && drawn.b == b && drawn.result == result && result >= 1) {
        cells[*operation][*cell].addAnswer(game, correct, answerTenths);
    }
}

std::vector<Fact> FactBook::toPractise(std::string_view signs, int highest,
                                       std::size_t most) const {
    struct Weak {
        Fact fact;
        const Tally* tally;
    };
    std::vector<Weak> weak;
    for (std::size_t op = 0; op < operationCount; ++op) {
        if (signs.find(operationSigns[op]) == std::string_view::npos) {
            continue;
        }
        for (std::size_t cell = 0; cell < gridCells; ++cell) {
            const Fact fact{operationSigns[op], static_cast<int>(cell) / gridSize + 1,
                            static_cast<int>(cell) % gridSize + 1};
            if (fact.row <= highest && fact.column <= highest &&
                answers::toPractise(cells[op][cell])) {
                weak.push_back({fact, &cells[op][cell]});
            }
        }
    }
    // Stable, so facts that tie in everything stay in order of sign, row and column.
    std::stable_sort(weak.begin(), weak.end(), [](const Weak& x, const Weak& y) {
        return practiseFirst(*x.tally, *y.tally);
    });
    std::vector<Fact> facts;
    for (std::size_t k = 0; k < weak.size() && k < most; ++k) {
        facts.push_back(weak[k].fact);
    }
    return facts;
}

std::string nameKey(std::string_view name) {
    // For an empty or all-blank name the search gives npos, and npos + 1 wraps to 0, so the key is
    // empty.
    std::string key(name.substr(0, name.find_last_not_of(' ') + 1));
    for (char& c : key) {
        const bool printable = c >= ' ' && c <= '~';
        c = printable ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '?';
    }
    return key;
}

} // namespace zarnix::answers
