// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_figures.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <limits>

namespace zarnix::report {

// Turns the answers and games of a class into figures for each child, and picks from them the
// facts and scores a report shows. ClassBuilder takes rows one at a time through addAnswer and
// addGame; both pass admit, which applies the filter, and then child, which finds or makes the
// entry under the name's key. Rows may come in any order of time, so finish sorts them and only
// then fills the fact grids and counts the problems. The functions that list facts or thin out
// scores work on those finished figures and leave the child unchanged.
double ChildFigures::medianSeconds() const {
    if (answerTenths.empty()) {
        return 0.0;
    }
    std::vector<int> sorted = answerTenths;
    const std::size_t middle = sorted.size() / 2;
    // Puts the value that belongs at `middle` in its place with nothing greater before it, without
    // a full sort. For an even count the lower middle value is then the greatest of the first
    // half: tenths of 12, 30, 18 and 25 give upper 25 and lower 18, and 43 / 20.0 averages them
    // and turns tenths into 2.15 seconds.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(middle), sorted.end());
    const int upper = sorted[middle];
    if (sorted.size() % 2 == 1) {
        return upper / 10.0;
    }
    const int lower = *std::max_element(sorted.begin(), sorted.begin() + static_cast<long>(middle));
    return (lower + upper) / 20.0;
}

std::string nameKey(std::string_view name) {
    std::string key(trimRight(name));
    for (char& c : key) {
        // toupper is defined only for unsigned char values and EOF, so a char that may be negative
        // has to be cast first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

bool Filter::admits(std::string_view player, DayNumber day) const {
    if ((from && day < *from) || (to && day > *to)) {
        return false;
    }
    if (players.empty()) {
        return true;
    }
    const std::string key = nameKey(player);
    return std::any_of(players.begin(), players.end(),
                       [&](const std::string& wanted) { return nameKey(wanted) == key; });
}

namespace {

// The best game of each span of days; `spanOf` names a game's span.
std::vector<ScorePoint> bestOfEach(const std::vector<ScorePoint>& scores,
                                   DayNumber (*spanOf)(DayNumber)) {
    std::vector<ScorePoint> best;
    for (const auto& point : scores) {
        // Only the last point kept is compared, so games of one span must stand next to each
        // other: the scores have to be in time order already, as finish leaves them.
        if (!best.empty() && spanOf(best.back().time.day) == spanOf(point.time.day)) {
            // On a tie the earlier game stays.
            if (point.score > best.back().score) {
                best.back() = point;
            }
        } else {
            best.push_back(point);
        }
    }
    return best;
}

DayNumber sameDay(DayNumber day) {
    return day;
}

// Notes the problem of an answer of a fact, counted when the class is
// finished.
void noteProblem(ChildFigures& c, const Answer& answer, std::size_t operation, std::size_t cell) {
    if (answer.problemId.empty()) {
        // One answer without an id settles this for the child, as nothing sets it back. Only
        // answers with a cell in the grid get here.
        c.everyAnswerHasProblemId = false;
        return;
    }
    // Operation and cell are packed into one number, which countProblems takes apart again: with
    // 144 cells, operation 2 and cell 79 give 2 x 144 + 79 = 367, and 367 / 144 is 2, remainder
    // 79.
    c.problemsMet.push_back({std::hash<std::string_view>()(answer.problemId),
                             static_cast<std::uint16_t>(operation * gridCells + cell)});
}

// The problems of each fact: each id once, however many tries it had.
void countProblems(ChildFigures& c) {
    // Sorting brings equal pairs together, which unique needs. The fact is part of the pair, so an
    // id met at two facts counts once for each.
    std::sort(c.problemsMet.begin(), c.problemsMet.end());
    const auto end = std::unique(c.problemsMet.begin(), c.problemsMet.end());
    for (auto met = c.problemsMet.begin(); met != end; ++met) {
        ++c.factProblems[met->second / gridCells][met->second % gridCells];
    }
    c.problemsMet = {};
}

} // namespace

ScoreSeries scoresToDraw(const std::vector<ScorePoint>& scores, std::size_t most) {
    if (scores.size() <= most) {
        return {ScoreSpan::game, scores};
    }
    std::vector<ScorePoint> days = bestOfEach(scores, sameDay);
    if (days.size() <= most) {
        return {ScoreSpan::day, std::move(days)};
    }
    // Starting from the best of each day gives the same weeks as starting from every game, with
    // less to go through. This last series is returned whatever its length.
    return {ScoreSpan::week, bestOfEach(days, weekStart)};
}

std::optional<std::size_t> factCell(const Answer& answer) {
    return answers::factCell(operationSigns[indexOf(answer.operation)], answer.a, answer.b,
                             answer.result);
}

std::string factEquation(Operation operation, int row, int column) {
    const auto text = [](int a, char sign, int b, int c) {
        return std::to_string(a) + " " + sign + " " + std::to_string(b) + " = " + std::to_string(c);
    };
    switch (operation) {
    case Operation::add:
        return text(row, '+', column, row + column);
    case Operation::subtract:
        return text(row, '-', column, row - column);
    case Operation::multiply:
        return text(row, 'x', column, row * column);
    case Operation::divide:
        // The row is the divisor and the column the quotient: row 7, column 8 reads "56 / 7 = 8".
        return text(row * column, '/', row, column);
    }
    return {};
}

// playerFound_ takes its size from the member, as the parameter has been moved from by then, so
// filter_ must stay declared before it. playerKeys_ and playerFound_ match filter_.players index
// by index.
ClassBuilder::ClassBuilder(Filter filter, std::size_t most)
    : filter_(std::move(filter)), most_(most), playerFound_(filter_.players.size(), false) {
    for (const auto& player : filter_.players) {
        playerKeys_.push_back(nameKey(player));
    }
}

// Gives null for a child left out. The pointer holds only until a later call drops that child, so
// callers use it at once and do not store it.
ChildFigures* ClassBuilder::child(std::string_view name) {
    std::string key = nameKey(name);
    const auto found = children_.find(key);
    if (found != children_.end()) {
        return &found->second;
    }
    // A key left out never has to come back: once the places are full, the last kept key can only
    // move towards the front, so this one still comes after it.
    if (leftOut_.contains(key)) {
        return nullptr;
    }
    if (children_.size() >= most_) {
        const auto lastKept = std::prev(keptKeys_.end());
        if (key > *lastKept) {
            leftOut_.insert(std::move(key));
            return nullptr;
        }
        // With two places and the keys A and C kept, D is refused, but B takes the place of C,
        // whose figures so far are dropped. `lastKept` points into keptKeys_, so its own erase
        // comes last.
        children_.erase(*lastKept);
        leftOut_.insert(*lastKept);
        keptKeys_.erase(lastKept);
    }
    keptKeys_.insert(key);
    ChildFigures& c = children_[std::move(key)];
    c.name = std::string(name);
    return &c;
}

void ClassBuilder::met(DayNumber day) {
    firstDay_ = std::min(firstDay_.value_or(day), day);
    lastDay_ = std::max(lastDay_.value_or(day), day);
}

// A row that passes the filter marks its player found and widens the range of days even when the
// child is then left out. The loop does not stop at a match, so a name given twice in the filter
// is marked both times.
ChildFigures* ClassBuilder::admit(std::string_view player, DayNumber day, int highestNumber) {
    if (!filter_.admits(player, day)) {
        return nullptr;
    }
    if (!playerKeys_.empty()) {
        const std::string key = nameKey(player);
        for (std::size_t i = 0; i < playerKeys_.size(); ++i) {
            playerFound_[i] = playerFound_[i] || playerKeys_[i] == key;
        }
    }
    met(day);
    ChildFigures* c = child(player);
    if (c != nullptr) {
        c->days.insert(day);
        c->highestNumber = std::max(c->highestNumber, highestNumber);
    }
    return c;
}

bool ClassBuilder::addAnswer(const Answer& answer) {
    ChildFigures* c = admit(answer.player, answer.time.day, answer.highestNumber);
    if (c == nullptr) {
        return false;
    }
    c->answers.add(answer.correct, answer.tenths);
    c->answerTenths.push_back(answer.tenths);
    const std::size_t operation = indexOf(answer.operation);
    c->operationsMet |= 1u << operation;
    c->weeks[weekStart(answer.time.day)][operation].add(answer.correct, answer.tenths);
    // An answer without a cell still counts in the totals, the median and the weeks. The grids
    // themselves are not touched here; finish builds them from factAnswers.
    if (const auto cell = factCell(answer)) {
        const std::size_t game = indexOf(answer.game);
        c->factAnswers.push_back({answer.time, static_cast<std::uint8_t>(operation),
                                  static_cast<std::uint8_t>(*cell), static_cast<std::uint8_t>(game),
                                  answer.correct, answer.tenths});
        noteProblem(*c, answer, operation, *cell);
    }
    return true;
}

bool ClassBuilder::addGame(const GameRecord& game) {
    ChildFigures* c = admit(game.player, game.time.day, game.highestNumber);
    if (c == nullptr) {
        return false;
    }
    const std::size_t g = indexOf(game.game);
    c->scores[g].push_back({game.time, game.score});
    // The first score stands as the best whatever its value, so a child with only negative scores
    // does not get 0.
    c->bestScore[g] = std::max(c->bestScore[g].value_or(game.score), game.score);
    return true;
}

namespace {

// The fact grids of the answers played by the end of the day `last`.
FactGrids factsBy(const std::vector<FactAnswer>& played, DayNumber last) {
    FactGrids facts{};
    for (const auto& answer : played) {
        if (answer.time.day <= last) {
            facts[answer.operation][answer.cell].addAnswer(gameNames[answer.game], answer.correct,
                                                           answer.tenths);
        }
    }
    return facts;
}

} // namespace

ClassFigures ClassBuilder::finish(std::vector<FolderFigures> folders, SkippedLines skipped) {
    ClassFigures figures;
    // children_ has no order, so the sorted keys put the children in order of name.
    for (const auto& key : keptKeys_) {
        ChildFigures& c = children_.at(key);
        // Folders, and computers sharing one, need not have written in turn.
        std::stable_sort(c.factAnswers.begin(), c.factAnswers.end(),
                         [](const FactAnswer& x, const FactAnswer& y) { return x.time < y.time; });
        // The greatest day lets every answer in. This follows the sort so that the tallies receive
        // the answers in the order played.
        c.facts = factsBy(c.factAnswers, std::numeric_limits<DayNumber>::max());
        for (auto& points : c.scores) {
            std::stable_sort(
                points.begin(), points.end(),
                [](const ScorePoint& x, const ScorePoint& y) { return x.time < y.time; });
        }
        countProblems(c);
        figures.children.push_back(std::move(c));
    }
    figures.childrenLeftOut = static_cast<long>(leftOut_.size());
    for (std::size_t i = 0; i < filter_.players.size(); ++i) {
        if (!playerFound_[i]) {
            figures.playersNotFound.push_back(filter_.players[i]);
        }
    }
    figures.folders = std::move(folders);
    figures.skipped = std::move(skipped);
    figures.firstDay = firstDay_;
    figures.lastDay = lastDay_;
    children_.clear();
    keptKeys_.clear();
    leftOut_.clear();
    return figures;
}

namespace {

// Lists by operation, row and column; the stable sorts of the callers keep that order among
// equals.
std::vector<Fact> factsTried(const ChildFigures& child, long leastTries) {
    std::vector<Fact> facts;
    for (std::size_t op = 0; op < operationCount; ++op) {
        for (std::size_t cell = 0; cell < gridCells; ++cell) {
            const Tally& tally = child.facts[op][cell];
            if (tally.tries >= leastTries) {
                // Cell 79 is row 79 / 12 + 1 = 7 and column 79 % 12 + 1 = 8.
                facts.push_back({static_cast<Operation>(op), static_cast<int>(cell / gridSize) + 1,
                                 static_cast<int>(cell % gridSize) + 1, tally});
            }
        }
    }
    return facts;
}

void keepMost(std::vector<Fact>& facts, std::size_t most) {
    if (facts.size() > most) {
        facts.resize(most);
    }
}

} // namespace

std::vector<Fact> factsToPractise(const ChildFigures& child, long leastTries, std::size_t most) {
    std::vector<Fact> facts = factsTried(child, leastTries);
    std::erase_if(facts, [&](const Fact& f) { return !answers::toPractise(f.tally, leastTries); });
    std::stable_sort(facts.begin(), facts.end(), [](const Fact& x, const Fact& y) {
        return answers::practiseFirst(x.tally, y.tally);
    });
    // Cutting comes after the sort, or facts high on the list could be lost.
    keepMost(facts, most);
    return facts;
}

std::vector<Fact> factsLeftThePractiseList(const ChildFigures& child, DayNumber before) {
    // Only the grids are filled, since factsToPractise reads nothing else of a child.
    ChildFigures then;
    then.facts = factsBy(child.factAnswers, before);
    const auto everyFact = gridCells * operationCount;
    std::vector<Fact> left = factsToPractise(then, answers::leastTriesToPractise, everyFact);
    std::erase_if(left, [&](const Fact& f) {
        // Reverses the split in factsTried: row 7, column 8 gives 6 x 12 + 7 = 79. The test uses
        // the present tallies, so a fact that left the list and came back is not reported.
        const auto cell = static_cast<std::size_t>((f.row - 1) * gridSize + f.column - 1);
        return answers::toPractise(child.facts[indexOf(f.operation)][cell]);
    });
    return left;
}

std::vector<Fact> slowestFacts(const ChildFigures& child, long leastTries, std::size_t most) {
    std::vector<Fact> facts = factsTried(child, leastTries);
    std::stable_sort(facts.begin(), facts.end(), [](const Fact& x, const Fact& y) {
        return x.tally.meanSeconds() > y.tally.meanSeconds();
    });
    keepMost(facts, most);
    return facts;
}

} // namespace zarnix::report
