// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "answers/practice.h"
#include "report/records.h"

namespace zarnix::report {

// The fact grid and the tallies of answers, as the games see them too.
using answers::gridCells;
using answers::gridSize;
using Tally = answers::Tally;

struct ScorePoint {
    Moment time;
    long long score = 0;
};

struct Fact {
    Operation operation = Operation::add;
    int row = 1;
    int column = 1;
    Tally tally;
};

using FactGrids = std::array<std::array<Tally, gridCells>, operationCount>;

struct FactAnswer {
    Moment time;
    std::uint8_t operation = 0;
    std::uint8_t cell = 0;
    std::uint8_t game = 0;
    bool correct = false;
    int tenths = 0;
};

struct ChildFigures {
    std::string name; // as first met
    std::set<DayNumber> days;
    Tally answers;
    std::vector<int> answerTenths; // for the median
    int highestNumber = 0;         // 0: none met
    std::array<std::optional<long long>, gameCount> bestScore;
    std::array<std::vector<ScorePoint>, gameCount> scores;
    FactGrids facts; // of factAnswers, in the order played
    // The problems drawn of each fact, told apart by their problem ids;
    // counted only while every answer has one.
    std::array<std::array<long, gridCells>, operationCount> factProblems{};
    bool everyAnswerHasProblemId = true;
    // While reading: the hash of each answer's problem id, and its fact.
    std::vector<std::pair<std::size_t, std::uint16_t>> problemsMet;
    std::map<DayNumber, std::array<Tally, operationCount>> weeks; // by Monday
    OperationSet operationsMet = 0;
    // The answers of facts, in the order played once finished.
    std::vector<FactAnswer> factAnswers;

    double medianSeconds() const;
};

// What was found in one folder.
struct FolderFigures {
    std::string folder;
    bool hasAnswerRecord = false;
    bool hasGameLog = false;
    bool readAlready = false;        // its files were read under another name before
    std::string answerRecordProblem; // why the file could not be read, if it could not
    std::string gameLogProblem;
    long answers = 0;
    long games = 0;
};

struct ClassFigures {
    std::vector<ChildFigures> children;       // by name
    long childrenLeftOut = 0;                 // beyond the most a report holds
    std::vector<std::string> playersNotFound; // named by the filter, met nowhere
    std::vector<FolderFigures> folders;
    SkippedLines skipped;
    std::optional<DayNumber> firstDay;
    std::optional<DayNumber> lastDay;
};

// Which rows count: the players named (any case; none named: all) on the
// days from..to, both included.
struct Filter {
    std::vector<std::string> players;
    std::optional<DayNumber> from;
    std::optional<DayNumber> to;

    bool admits(std::string_view player, DayNumber day) const;
};

// The most children one report holds: a page of a few megabytes that a
// browser opens and prints. Beyond them the children that come last by name
// are left out, and counted.
inline constexpr std::size_t mostChildren = 200;

// Gathers the figures of a class from its answers and games. One child is
// one name, in whatever case and whichever folder it was met; only the
// first `most` children by name are kept, whatever order they come in.
class ClassBuilder {
  public:
    explicit ClassBuilder(Filter filter, std::size_t most = mostChildren);

    bool addAnswer(const Answer& answer);
    bool addGame(const GameRecord& game);
    ClassFigures finish(std::vector<FolderFigures> folders, SkippedLines skipped);

  private:
    // The child of the name, if it is one of the children kept.
    ChildFigures* child(std::string_view name);
    // The child of a row the filter lets through, its day and number counted.
    ChildFigures* admit(std::string_view player, DayNumber day, int highestNumber);
    void met(DayNumber day);

    Filter filter_;
    std::size_t most_;
    std::vector<std::string> playerKeys_; // of each player the filter names
    std::vector<bool> playerFound_;
    std::unordered_map<std::string, ChildFigures> children_; // by name key
    std::set<std::string> keptKeys_;                         // their keys in order
    std::unordered_set<std::string> leftOut_;                // the name keys of the others
    std::optional<DayNumber> firstDay_;
    std::optional<DayNumber> lastDay_;
};

// What a point of a score chart stands for.
enum class ScoreSpan { game, day, week };

struct ScoreSeries {
    ScoreSpan span = ScoreSpan::game;
    std::vector<ScorePoint> points;
};

// The scores of a game to draw, in the order played: every game while they
// are at most `most`, else the best game of each day, else of each week.
ScoreSeries scoresToDraw(const std::vector<ScorePoint>& scores, std::size_t most);

// The cell of an answer's fact, if it has one in the grid.
std::optional<std::size_t> factCell(const Answer& answer);
// "7 x 8 = 56" for a cell of an operation's grid.
std::string factEquation(Operation operation, int row, int column);
// The facts to practise (answers::toPractise, tried at least `leastTries`
// times) in the list's order (answers::practiseFirst), at most `most`.
std::vector<Fact> factsToPractise(const ChildFigures& child, long leastTries, std::size_t most);
// The facts that were to practise at the end of the day `before` and are
// no longer, in the order of the list then.
std::vector<Fact> factsLeftThePractiseList(const ChildFigures& child, DayNumber before);
// The facts tried at least `leastTries` times, slowest mean time first.
std::vector<Fact> slowestFacts(const ChildFigures& child, long leastTries, std::size_t most);
// The name in the form that compares equal in any case and without the
// spaces the game log pads it with.
std::string nameKey(std::string_view name);

} // namespace zarnix::report
