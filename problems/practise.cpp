// SPDX-License-Identifier: GPL-3.0-or-later
#include "problems/practise.h"

#include <string>

#include "answers/answer_columns.h"
#include "answers/practice_reader.h"
#include "core/program.h"

namespace zarnix {

namespace {

// A record far beyond a class's year of games: read no more than this.
constexpr std::size_t answerRecordLimit = std::size_t{64} << 20;
// Lets loadFacts ask about all four signs, whatever the menu has chosen.
constexpr std::string_view everyOperator = "+-x/";

std::string nothingToPractise(const Program& p) {
    if (!p.config.databaseOn) {
        return "Practise my facts: no answers are kept without /D";
    }
    return "Practise my facts: nothing to practise yet for " + p.records.playerName;
}

// The facts of the player now playing, read once a player.
void loadFacts(Program& p) {
    const std::string key = answers::nameKey(p.records.playerName);
    if (p.practise.loaded && p.practise.playerKey == key) {
        return;
    }
    // Marked as loaded before the file is tried, so a missing file is not looked for again at each
    // problem. Facts of an earlier player are dropped here.
    p.practise = PractiseState{true, key, {}};
    if (p.config.databaseOn) {
        const FileRead file = p.kit.readDataFile(p.config.answerFilePath, answerRecordLimit);
        if (file.found == FileRead::Found::File) {
            // A view into file.bytes, valid only until this block ends.
            const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()),
                                        file.bytes.size());
            p.practise.facts = answers::factsOf(text, key);
        }
    }
    // Asks about the whole grid and not the chosen level, so the notice speaks for the player's
    // record as a whole.
    const bool none = p.practise.facts.toPractise(everyOperator, answers::gridSize, 1).empty();
    p.kit.showNotice(none ? nothingToPractise(p) : "");
}

void setProblem(ProblemState& s, const answers::Fact& fact) {
    const answers::FactProblem problem = answers::problemOf(fact);
    s.firstOperand = problem.a;
    s.secondOperand = problem.b;
    s.operatorChar = std::string(1, fact.sign);
    s.correctAnswer = problem.result;
}

} // namespace

bool drawPractiseProblem(Program& p) {
    if (!p.config.practiseOn || p.game.autoPlay) {
        return false;
    }
    loadFacts(p);
    const auto facts = p.practise.facts.toPractise(p.problem.operatorSet, p.problem.highestNumber);
    // An empty list is tested first, so it costs no random number and below() is not asked for an
    // index into nothing. Otherwise a draw of 0.5 takes a fact and 0.8 leaves the problem to the
    // generator.
    if (facts.empty() || p.random.rnd() >= practiseShare) {
        return false;
    }
    setProblem(p.problem,
               facts.at(static_cast<std::size_t>(p.random.below(static_cast<int>(facts.size())))));
    return true;
}

void notePractisedAnswer(Program& p, std::string_view game, char sign, int a, int b, int result,
                         bool correct, std::int64_t micros) {
    // Facts of another player are left alone. recordAnswer has appended the row by now, so a later
    // loadFacts can find it in the file.
    if (!p.config.practiseOn || !p.practise.loaded ||
        p.practise.playerKey != answers::nameKey(p.records.playerName)) {
        return;
    }
    // The same rounding as in the written row, so facts kept in memory agree with those read back.
    const auto tenths = static_cast<int>(answers::tenthsOfMicros(micros));
    p.practise.facts.add(game, sign, a, b, result, correct, tenths);
}

} // namespace zarnix
