// SPDX-License-Identifier: GPL-3.0-or-later
// The facts a child should practise: which facts of the answer record are
// weak, in which order, and when a fact is known again. The teacher's
// report lists them and the games draw them with /P.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnix::answers {

// A fact counts once it came up this often.
inline constexpr long leastTriesToPractise = 3;
// The facts a list of facts to practise holds at most.
inline constexpr std::size_t practiseListLength = 6;
// A fact leaves the list when its latest answers, this many in a row, were
// right and quick.
inline constexpr int knownAfterQuickRun = 2;

// The seconds a right answer may take, in tenths, to count as quick: the
// time from the problem's appearing to the answer, which in the Climber
// includes the walk and the jump and in Zarnixpede the snake's crawl.
int quickTenths(std::string_view game);

// What the answers of one fact, or of any set of answers, add up to.
struct Tally {
    long tries = 0;
    long right = 0;
    long long tenths = 0;
    long shaky = 0;   // wrong, or right but not quick
    int quickRun = 0; // the latest answers in a row that were right and quick

    void add(bool correct, int answerTenths) {
        ++tries;
        right += correct ? 1 : 0;
        tenths += answerTenths;
    }
    // An answer of a fact in `game`: counted, and weighed for the list.
    void addAnswer(std::string_view game, bool correct, int answerTenths);
    double accuracy() const { return tries == 0 ? 0.0 : static_cast<double>(right) / tries; }
    double meanSeconds() const { return tries == 0 ? 0.0 : tenths / 10.0 / tries; }
};

// Tried often enough, ever answered wrong or slowly, and not known again.
bool toPractise(const Tally& fact, long leastTries = leastTriesToPractise);
// The order of the list: the lowest accuracy first, then the more tries,
// then the slower.
bool practiseFirst(const Tally& x, const Tally& y);

// The fact grid: the 12 x 12 table, a row and a column each 1..12. Sums,
// differences and products stand at (a, b); a quotient a / b = c at (b, c),
// the product it comes from.
inline constexpr int gridSize = 12;
inline constexpr std::size_t gridCells = gridSize * gridSize;
inline constexpr std::size_t operationCount = 4;
// The signs as the game writes them, in the order of the grids.
inline constexpr std::array<char, operationCount> operationSigns = {'+', '-', 'x', '/'};

// The operation (0..3) of a sign.
std::optional<std::size_t> operationOfSign(char sign);
// The cell of a fact a op b = result, if it has one in the grid.
std::optional<std::size_t> factCell(char sign, int a, int b, int result);

struct Fact {
    char sign = '+';
    int row = 1;
    int column = 1;
};

// A problem of a fact, as the game draws it: a op b = result.
struct FactProblem {
    int a = 0;
    int b = 0;
    int result = 0;
};
FactProblem problemOf(const Fact& fact);

// A child's facts: a tally for each cell of each operation's grid.
struct FactBook {
    std::array<std::array<Tally, gridCells>, operationCount> cells{};

    void add(std::string_view game, char sign, int a, int b, int result, bool correct,
             int answerTenths);
    // The facts to practise of the operations in `signs` whose row and
    // column are at most `highest`, in the list's order, at most `most`.
    std::vector<Fact> toPractise(std::string_view signs, int highest,
                                 std::size_t most = practiseListLength) const;
};

// A name as the answer record compares it: any case, without trailing
// blanks, anything but printable ASCII as "?" (as the game writes it).
std::string nameKey(std::string_view name);

} // namespace zarnix::answers
