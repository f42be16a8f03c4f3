// SPDX-License-Identifier: GPL-3.0-or-later
// The facts that left a child's practise list since an earlier day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/class_figures.h"

namespace zarnix::report {
namespace {

constexpr DayNumber monday = 20800;

// One answer a letter on `day`: W wrong, Q right and quick, S right but slow.
void answer(ClassBuilder& builder, DayNumber day, Game game, Operation operation, int a, int b,
            int result, std::string_view answers) {
    for (const char x : answers) {
        Answer row;
        row.time = {day, 36000};
        row.player = "ANN";
        row.game = game;
        row.operation = operation;
        row.a = a;
        row.b = b;
        row.result = result;
        row.correct = x != 'W';
        row.tenths = x == 'S' ? 200 : 30;
        builder.addAnswer(row);
    }
}

std::vector<std::string> equations(const std::vector<Fact>& facts) {
    std::vector<std::string> out;
    for (const auto& f : facts) {
        out.push_back(factEquation(f.operation, f.row, f.column));
    }
    return out;
}

TEST(PractiseList, FactsThatLeftItSinceAnEarlierDay) {
    ClassBuilder builder{Filter{}};
    // On the list a week ago: three facts.
    answer(builder, monday, Game::vaders, Operation::multiply, 7, 8, 56, "WWW");
    answer(builder, monday, Game::pede, Operation::divide, 24, 6, 4, "WQW");
    answer(builder, monday, Game::climber, Operation::subtract, 9, 4, 5, "SSS");
    // Since: 7 x 8 known again, 24 / 6 right but one answer slow, 9 - 4 right and quick.
    answer(builder, monday + 7, Game::vaders, Operation::multiply, 7, 8, 56, "QQ");
    answer(builder, monday + 7, Game::pede, Operation::divide, 24, 6, 4, "QS");
    answer(builder, monday + 8, Game::climber, Operation::subtract, 9, 4, 5, "QQ");
    // New on the list since: not among those that left.
    answer(builder, monday + 8, Game::climber, Operation::add, 6, 7, 13, "WWW");
    const ClassFigures figures = builder.finish({}, {});
    ASSERT_EQ(figures.children.size(), 1U);
    const ChildFigures& ann = figures.children[0];
    EXPECT_EQ(equations(factsLeftThePractiseList(ann, monday)),
              (std::vector<std::string>{"7 x 8 = 56", "9 - 4 = 5"}));
    EXPECT_EQ(equations(factsLeftThePractiseList(ann, monday + 7)),
              (std::vector<std::string>{"9 - 4 = 5"}));
    EXPECT_TRUE(factsLeftThePractiseList(ann, monday - 1).empty());
    EXPECT_EQ(equations(factsToPractise(ann, 3, 6)),
              (std::vector<std::string>{"6 + 7 = 13", "24 / 6 = 4"}));
}

} // namespace
} // namespace zarnix::report
