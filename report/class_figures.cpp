#include "report/class_figures.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace zarnix::report {

double ChildFigures::medianSeconds() const {
    if (answerTenths.empty()) {
        return 0.0;
    }
    std::vector<int> sorted = answerTenths;
    const std::size_t middle = sorted.size() / 2;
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
        if (!best.empty() && spanOf(best.back().time.day) == spanOf(point.time.day)) {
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

} // namespace

ScoreSeries scoresToDraw(const std::vector<ScorePoint>& scores, std::size_t most) {
    if (scores.size() <= most) {
        return {ScoreSpan::game, scores};
    }
    std::vector<ScorePoint> days = bestOfEach(scores, sameDay);
    if (days.size() <= most) {
        return {ScoreSpan::day, std::move(days)};
    }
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
        return text(row * column, '/', row, column);
    }
    return {};
}

ChildFigures& ClassBuilder::child(std::string_view name) {
    std::string key = nameKey(name);
    const auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        return children_[found->second];
    }
    byKey_.emplace(std::move(key), children_.size());
    children_.emplace_back().name = std::string(name);
    return children_.back();
}

void ClassBuilder::met(DayNumber day) {
    firstDay_ = std::min(firstDay_.value_or(day), day);
    lastDay_ = std::max(lastDay_.value_or(day), day);
}

ChildFigures* ClassBuilder::admit(std::string_view player, DayNumber day, int highestNumber) {
    if (!filter_.admits(player, day)) {
        return nullptr;
    }
    ChildFigures& c = child(player);
    met(day);
    c.days.insert(day);
    c.highestNumber = std::max(c.highestNumber, highestNumber);
    return &c;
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
    if (const auto cell = factCell(answer)) {
        const std::size_t game = indexOf(answer.game);
        c->factAnswers.push_back({answer.time, static_cast<std::uint8_t>(operation),
                                  static_cast<std::uint8_t>(*cell), static_cast<std::uint8_t>(game),
                                  answer.correct, answer.tenths});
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
    figures.children = std::move(children_);
    for (auto& c : figures.children) {
        // Folders, and computers sharing one, need not have written in turn.
        std::stable_sort(c.factAnswers.begin(), c.factAnswers.end(),
                         [](const FactAnswer& x, const FactAnswer& y) { return x.time < y.time; });
        c.facts = factsBy(c.factAnswers, std::numeric_limits<DayNumber>::max());
        for (auto& points : c.scores) {
            std::stable_sort(
                points.begin(), points.end(),
                [](const ScorePoint& x, const ScorePoint& y) { return x.time < y.time; });
        }
    }
    std::sort(figures.children.begin(), figures.children.end(),
              [](const ChildFigures& x, const ChildFigures& y) {
                  return nameKey(x.name) < nameKey(y.name);
              });
    figures.folders = std::move(folders);
    figures.skipped = std::move(skipped);
    figures.firstDay = firstDay_;
    figures.lastDay = lastDay_;
    children_.clear();
    byKey_.clear();
    return figures;
}

namespace {

std::vector<Fact> factsTried(const ChildFigures& child, long leastTries) {
    std::vector<Fact> facts;
    for (std::size_t op = 0; op < operationCount; ++op) {
        for (std::size_t cell = 0; cell < gridCells; ++cell) {
            const Tally& tally = child.facts[op][cell];
            if (tally.tries >= leastTries) {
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
    keepMost(facts, most);
    return facts;
}

std::vector<Fact> factsLeftThePractiseList(const ChildFigures& child, DayNumber before) {
    ChildFigures then;
    then.facts = factsBy(child.factAnswers, before);
    const auto everyFact = gridCells * operationCount;
    std::vector<Fact> left = factsToPractise(then, answers::leastTriesToPractise, everyFact);
    std::erase_if(left, [&](const Fact& f) {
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
