// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the fixture class: three classroom folders, one of them
// with only the game log, five children, one of them met in two folders
// under two spellings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/answer_record.h"
#include "report/class_folders.h"
#include "report/report_options.h"
#include "report/report_page.h"

namespace zarnix::report {
namespace {

// Checks the figures a report is made of, from the files on disk to the finished page. One group
// of tests reads the three fixture folders through readClassFolders and compares children, facts,
// weeks, scores and skipped lines with known numbers. Another makes answer record text in memory,
// which classOf passes through readAnswerRecord into a ClassBuilder, and some of these also search
// the text of reportPage. The rest check the option parser, the calendar functions, name keys and
// the median directly.
const std::string fixture = std::string(ZARNIX_SOURCE_DIR) + "/tests/report/fixture/";

// Reads the files again at each call, so tests share no figures. The order of the paths matters:
// folders[0] is ROOM1 and folders[2] is ROOM3.
ClassFigures fixtureClass(const Filter& filter = {}) {
    return readClassFolders({fixture + "ROOM1", fixture + "ROOM2", fixture + "ROOM3"}, filter);
}

// Compares by nameKey, so "CY" finds a child shown as "cy". The result refers into `figures`,
// which must outlive it. An unknown name throws, which ends the test with a message instead of
// reading past the end of the vector.
const ChildFigures& childNamed(const ClassFigures& figures, const std::string& name) {
    const auto found =
        std::find_if(figures.children.begin(), figures.children.end(), [&](const ChildFigures& c) {
            return nameKey(c.name) == nameKey(name);
        });
    if (found == figures.children.end()) {
        throw std::runtime_error("no child " + name);
    }
    return *found;
}

// Keeps both the order of the children and the spelling each is shown with, so comparing the
// result checks both.
std::vector<std::string> names(const ClassFigures& figures) {
    std::vector<std::string> out;
    for (const auto& c : figures.children) {
        out.push_back(c.name);
    }
    return out;
}

TEST(ClassFigures, OneChildANameInAnyCaseAndFolder) {
    const ClassFigures figures = fixtureClass();
    // The children come sorted by name; "<" sorts before the letters, which puts "<b>&" first. ANN
    // stands once although two spellings of the name occur.
    EXPECT_EQ(names(figures),
              (std::vector<std::string>{"<b>&", "ANN", "BEN", "CARLA", "JO \"Z\", K"}));
}

TEST(ClassFigures, TheClassTableFigures) {
    struct Row {
        std::string name;
        std::size_t days;
        long answers;
        long right;
        double medianSeconds;
        int highest;
        // One place for each game; an empty one means the child has no score there, which is not
        // the same as a score of 0.
        std::array<std::optional<long long>, gameCount> best;
    };
    // ANN's first best score, 340, is the highest of the climber scores 120, 340 and 280. CARLA
    // has two days and a best score without one answer, so days and scores also come from the game
    // log, and a median over no answers is 0. The empty braces leave all of a row's best scores
    // unset.
    const std::vector<Row> rows = {
        {"ANN", 5, 12, 8, 4.5, 12, {340, 95, 210}},
        {"BEN", 3, 3, 2, 2.5, 5, {90, std::nullopt, std::nullopt}},
        {"CARLA", 2, 0, 0, 0.0, 8, {std::nullopt, 66, std::nullopt}},
        {"<b>&", 1, 1, 1, 2.0, 3, {}},
        {"JO \"Z\", K", 1, 1, 0, 4.0, 3, {}},
    };
    const ClassFigures figures = fixtureClass();
    for (const auto& row : rows) {
        const ChildFigures& c = childNamed(figures, row.name);
        EXPECT_EQ(c.days.size(), row.days) << row.name;
        EXPECT_EQ(c.answers.tries, row.answers) << row.name;
        EXPECT_EQ(c.answers.right, row.right) << row.name;
        EXPECT_DOUBLE_EQ(c.medianSeconds(), row.medianSeconds) << row.name;
        EXPECT_EQ(c.highestNumber, row.highest) << row.name;
        EXPECT_EQ(c.bestScore, row.best) << row.name;
    }
    // These two span the whole class and not one child: the earliest and the latest day found in
    // the three folders.
    EXPECT_EQ(figures.firstDay, dayNumber({2026, 12, 7}));
    EXPECT_EQ(figures.lastDay, dayNumber({2026, 12, 18}));
}

TEST(ClassFigures, WhatEachFolderHeld) {
    const ClassFigures figures = fixtureClass();
    // The indexes below need three folders, so a wrong count has to stop the test here.
    ASSERT_EQ(figures.folders.size(), 3u);
    EXPECT_TRUE(figures.folders[0].hasAnswerRecord && figures.folders[0].hasGameLog);
    // The 11 answers here and the 6 of the second folder make 17, the sum over the class table: 12
    // + 3 + 0 + 1 + 1.
    EXPECT_EQ(figures.folders[0].answers, 11);
    EXPECT_EQ(figures.folders[0].games, 5);
    EXPECT_EQ(figures.folders[1].answers, 6);
    EXPECT_EQ(figures.folders[1].games, 2);
    EXPECT_FALSE(figures.folders[2].hasAnswerRecord);
    EXPECT_TRUE(figures.folders[2].hasGameLog);
    EXPECT_EQ(figures.folders[2].games, 3);
    EXPECT_TRUE(foundAnyFile(figures));
    // A folder that does not exist gives figures without any file; it does not throw.
    EXPECT_FALSE(foundAnyFile(readClassFolders({fixture + "nowhere"}, {})));
}

TEST(ClassFigures, TheSkippedLinesOfTheFixture) {
    const ClassFigures figures = fixtureClass();
    std::vector<std::string> where;
    // Cutting off the fixture's path leaves names such as ROOM1/ZARNIX.CSV:8, the same wherever
    // the source tree lies.
    for (const auto& s : figures.skipped.first) {
        where.push_back(s.file.substr(fixture.size()) + ":" + std::to_string(s.line));
    }
    EXPECT_EQ(where,
              (std::vector<std::string>{"ROOM1/ZARNIX.CSV:8",
                                        "ROOM1/ZARNIX.CSV:12",
                                        "ROOM1/ZARNIX.CSV:14",
                                        "ROOM1/ZARNIX.CSV:15",
                                        "ROOM2/ZARNIX.DAT:12"}));
    EXPECT_EQ(figures.skipped.count, 5);
}

// Writes a fact with its tally, right answers before tries: "7 x 8 = 56 2/4" is two right out of
// four.
std::vector<std::string> equations(const std::vector<Fact>& facts) {
    std::vector<std::string> out;
    for (const auto& f : facts) {
        out.push_back(factEquation(f.operation, f.row, f.column) + " " +
                      std::to_string(f.tally.right) + "/" + std::to_string(f.tally.tries));
    }
    return out;
}

TEST(ClassFigures, FactsToPractiseAndTheSlowest) {
    const ClassFigures figures = fixtureClass();
    const ChildFigures& ann = childNamed(figures, "ANN");
    // 9 - 4 = 5 was wrong once, then right and quick twice: known again.
    EXPECT_EQ(equations(factsToPractise(ann, 3, 6)),
              (std::vector<std::string>{"7 x 8 = 56 2/4", "24 / 6 = 4 2/3"}));
    EXPECT_EQ(equations(slowestFacts(ann, 3, 6)),
              (std::vector<std::string>{"24 / 6 = 4 2/3", "7 x 8 = 56 2/4", "9 - 4 = 5 2/3"}));
    // The last argument caps the list: with 1 in place of 6 the first fact is all that is left.
    EXPECT_EQ(equations(factsToPractise(ann, 3, 1)), (std::vector<std::string>{"7 x 8 = 56 2/4"}));
    EXPECT_TRUE(factsToPractise(childNamed(figures, "BEN"), 3, 6).empty());
    // The grid is one flat array, row after row, and facts count from 1 while indexes start at 0.
    // So 7 x 8 lies six whole rows in, at the eighth cell. For a division the row is the divisor
    // and the column the quotient.
    const Tally& sevenEights = ann.facts[indexOf(Operation::multiply)][(7 - 1) * gridSize + 8 - 1];
    EXPECT_EQ(sevenEights.tries, 4);
    EXPECT_DOUBLE_EQ(sevenEights.meanSeconds(), 5.3);
    // 24 / 6 = 4 stands where 6 x 4 does.
    EXPECT_EQ(ann.facts[indexOf(Operation::divide)][(6 - 1) * gridSize + 4 - 1].tries, 3);
}

TEST(ClassFigures, AccuracyOfEachOperationWeekByWeek) {
    const ClassFigures figures = fixtureClass();
    const ChildFigures& ann = childNamed(figures, "ANN");
    ASSERT_EQ(ann.weeks.size(), 2u);
    // Weeks are keyed by the day number of their Monday, 7 and 14 December here. With at() a
    // missing week throws; operator[] would not even compile on a const map.
    const auto& first = ann.weeks.at(dayNumber({2026, 12, 7}));
    const auto& second = ann.weeks.at(dayNumber({2026, 12, 14}));
    EXPECT_EQ(first[indexOf(Operation::multiply)].tries, 4);
    EXPECT_EQ(first[indexOf(Operation::multiply)].right, 2);
    EXPECT_EQ(first[indexOf(Operation::subtract)].right, 2);
    EXPECT_EQ(first[indexOf(Operation::add)].tries, 1);
    EXPECT_EQ(second[indexOf(Operation::divide)].right, 2);
    EXPECT_EQ(second[indexOf(Operation::multiply)].right, 1);
    // An operation nobody answered in a week still has its tally, with zero tries, so it can be
    // read without a check.
    EXPECT_EQ(second[indexOf(Operation::add)].tries, 0);
}

TEST(ClassFigures, ScoresInTheOrderPlayed) {
    const ClassFigures figures = fixtureClass();
    const ChildFigures& ann = childNamed(figures, "ANN");
    std::vector<long long> climber;
    for (const auto& p : ann.scores[indexOf(Game::climber)]) {
        climber.push_back(p.score);
    }
    // Neither sorted nor reduced to the best: 280 was played after 340 and stays behind it.
    EXPECT_EQ(climber, (std::vector<long long>{120, 340, 280}));
    EXPECT_EQ(ann.scores[indexOf(Game::pede)].size(), 2u);
}

// A chart keeps every game while they are few, then the best of each day,
// then the best of each week, always in the order played.
TEST(ClassFigures, ScoresToDrawStayFew) {
    const DayNumber monday = dayNumber({2026, 12, 7});
    std::vector<ScorePoint> scores;
    for (int day = 0; day < 21; ++day) {
        for (int game = 0; game < 3; ++game) {
            // The three games of a day score 10 * day, 10 * day + 5 and 10 * day + 2, so the
            // middle one, at second 60, is the day's best. A result that took the first or last
            // game instead would show at once.
            scores.push_back({{monday + day, game * 60}, 10 * day + (game == 1 ? 5 : game)});
        }
    }
    // Three games on each of 21 days make 63 points, and a limit of exactly 63 still keeps them
    // all.
    const ScoreSeries every = scoresToDraw(scores, 63);
    EXPECT_EQ(every.span, ScoreSpan::game);
    EXPECT_EQ(every.points.size(), 63u);

    // One below the number of games is enough to fall back to the best of each day. Day 3 has 30,
    // 35 and 32, so its point is 35, and it keeps the time of the game that earned it.
    const ScoreSeries days = scoresToDraw(scores, 62);
    EXPECT_EQ(days.span, ScoreSpan::day);
    ASSERT_EQ(days.points.size(), 21u);
    EXPECT_EQ(days.points[3].score, 35);
    EXPECT_EQ(days.points[3].time.second, 60);

    // The 21 days no longer fit in 20, so weeks are drawn. The best of the first week is day 6
    // with 60 + 5, that of the third is day 20 with 200 + 5.
    const ScoreSeries weeks = scoresToDraw(scores, 20);
    EXPECT_EQ(weeks.span, ScoreSpan::week);
    ASSERT_EQ(weeks.points.size(), 3u);
    EXPECT_EQ(weeks.points[0].score, 65);
    EXPECT_EQ(weeks.points[2].score, 205);
    EXPECT_EQ(weeks.points[2].time.day, monday + 20);
}

TEST(ClassFigures, FiltersByPlayerAndDays) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> children;
        // Is -1 where ANN is not among the children, so that the lookup, which would throw, is
        // left out.
        long annAnswers;
    };
    // An option's value may follow as the next argument or after an equals sign, and --player may
    // be given more than once. Both end days count. The 4 answers from 14 December on and the 8 up
    // to 8 December make up ANN's 12. Within the later days the name is shown as "Ann", so the
    // spelling comes from what the filter lets through.
    const std::vector<Case> cases = {
        {{"--player", "ann"}, {"ANN"}, 12},
        {{"--player=BEN", "--player", "Carla"}, {"BEN", "CARLA"}, -1},
        {{"--from", "2026-12-14"}, {"<b>&", "Ann", "CARLA", "JO \"Z\", K"}, 4},
        {{"--to", "2026-12-08"}, {"ANN"}, 8},
        {{"--from=2026-12-09", "--to=2026-12-11"}, {"BEN"}, -1},
        {{"--from", "2027-01-01"}, {}, -1},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parseReportOptions(c.args, error);
        // The options are dereferenced next, so a failed parse must end the test here, with the
        // parser's message.
        ASSERT_TRUE(options) << error;
        const ClassFigures figures = fixtureClass(options->filter);
        EXPECT_EQ(names(figures), c.children) << c.args[0];
        if (c.annAnswers >= 0) {
            EXPECT_EQ(childNamed(figures, "ANN").answers.tries, c.annAnswers) << c.args[0];
        }
    }
}

// The class of the answer record's text, read as the report reads it.
ClassFigures classOf(const std::string& text, const Filter& filter = {},
                     std::size_t most = mostChildren) {
    // `most` limits how many children the builder keeps; a test can set it low to reach the limit
    // with a few rows.
    ClassBuilder builder(filter, most);
    SkippedLines skipped;
    readAnswerRecord(text, "R.CSV", skipped, [&](const Answer& a) { builder.addAnswer(a); });
    // The texts given to this helper are meant to be whole, so a skipped line points to a mistake
    // in the test's own rows. The check comes before finish, which takes the skipped lines by
    // move.
    EXPECT_EQ(skipped.count, 0);
    return builder.finish({}, std::move(skipped));
}

// A row of a Vaders answer; `id` "," gives the problem id column empty.
std::string row(const std::string& player, const std::string& fact, bool right,
                const std::string& id = "") {
    // The end of the row has three forms: nothing after 2.0 for an empty id, ",2.0," for the id
    // ",", and ",2.0,p1" for the id "p1". The first leaves the column off, the second has it with
    // nothing in it.
    return "2026-12-21T14:03:07+01:00," + player + ",Vaders,x,12," + fact + ",?,5," +
           (right ? "1" : "0") + ",2.0" +
           (id.empty()  ? ""
            : id == "," ? id
                        : "," + id) +
           "\n";
}

// With a problem id in the record a fact's number counts the problems
// drawn, however many tries each took; without one, or where a row lacks
// it, the answers.
TEST(ClassFigures, ProblemsToldApartByTheirIds) {
    const std::string withIds = std::string(answerHeader) + ",problem_id\n";
    // ANN answers 7 x 8 four times, three for p1 and one for p3: 4 tries but 2 problems. Both
    // tries at 2 x 2 belong to p2, so that is 1 problem. CARLA's second row has an empty id. The
    // plain header before BEN's rows takes the id column away in the middle of the text.
    const std::string text =
        withIds + row("ANN", "7,x,8,56", false, "p1") + row("ANN", "2,x,2,4", false, "p2") +
        row("ANN", "7,x,8,56", false, "p1") + row("ANN", "7,x,8,56", true, "p1") +
        row("ANN", "7,x,8,56", true, "p3") + row("ANN", "2,x,2,4", true, "p2") +
        row("CARLA", "7,x,8,56", true, "q1") + row("CARLA", "7,x,8,56", true, ",") +
        std::string(answerHeader) + "\n" + row("BEN", "7,x,8,56", false) +
        row("BEN", "7,x,8,56", true);
    const ClassFigures figures = classOf(text);
    const std::size_t sevenEights = (7 - 1) * gridSize + 8 - 1;
    const std::size_t twoTwos = (2 - 1) * gridSize + 2 - 1;
    const auto multiply = indexOf(Operation::multiply);
    const ChildFigures& ann = childNamed(figures, "ANN");
    EXPECT_TRUE(ann.everyAnswerHasProblemId);
    EXPECT_EQ(ann.facts[multiply][sevenEights].tries, 4);
    EXPECT_EQ(ann.factProblems[multiply][sevenEights], 2);
    EXPECT_EQ(ann.factProblems[multiply][twoTwos], 1);
    EXPECT_FALSE(childNamed(figures, "BEN").everyAnswerHasProblemId);
    // One answer without an id is enough to turn this off for the child, though CARLA's other
    // answer has one.
    EXPECT_FALSE(childNamed(figures, "CARLA").everyAnswerHasProblemId);
    const std::string page = reportPage(figures, dayNumber({2026, 12, 22}));
    // Cuts out one child's part of the page, from the heading to the end of its section, so a
    // sentence in another child's part cannot satisfy the check. A name without a heading makes
    // substr throw, as find then gives npos.
    const auto sectionOf = [&](const std::string& name) {
        const std::size_t at = page.find("<h2>" + name + "</h2>");
        return page.substr(at, page.find("</section>", at) - at);
    };
    EXPECT_NE(sectionOf("ANN").find("its number how many problems of it were drawn"),
              std::string::npos);
    EXPECT_NE(sectionOf("BEN").find("its number how many answers it got"), std::string::npos);
    EXPECT_NE(sectionOf("CARLA").find("its number how many answers it got"), std::string::npos);
}

// However the names come, a report holds the first children by name, each
// with every one of its answers, and counts the others.
TEST(ClassFigures, AtMostSoManyChildrenTheFirstByName) {
    std::string text = std::string(answerHeader) + "\n";
    // Six children, as cy and CY are one. BO and AL first come when three others have already been
    // met, so later names must be able to push out earlier ones, here EVE and DAN.
    for (const char* name : {"EVE", "DAN", "cy", "EVE", "BO", "DAN", "AL", "CY", "BO", "ZOE"}) {
        text += row(name, "2,x,2,4", true);
    }
    const ClassFigures figures = classOf(text, {}, 3);
    EXPECT_EQ(names(figures), (std::vector<std::string>{"AL", "BO", "cy"}));
    // BO's answers are the fifth and the ninth row; both must count although the limit of three
    // was reached before the first of them.
    EXPECT_EQ(childNamed(figures, "BO").answers.tries, 2);
    EXPECT_EQ(childNamed(figures, "CY").answers.tries, 2);
    // Children are counted here, not answers: DAN, EVE and ZOE have five rows between them.
    EXPECT_EQ(figures.childrenLeftOut, 3);
    EXPECT_NE(reportPage(figures, dayNumber({2026, 12, 22}))
                  .find("3 more children played but are left out"),
              std::string::npos);
}

TEST(ClassFigures, PlayersNamedButNotFound) {
    Filter filter;
    filter.players = {"ann", "Zed", "BO"};
    const ClassFigures figures =
        classOf(std::string(answerHeader) + "\n" + row("ANN", "2,x,2,4", true), filter);
    EXPECT_EQ(names(figures), (std::vector<std::string>{"ANN"}));
    // "ann" is found as ANN and so is not listed. The others keep the filter's spelling and order.
    EXPECT_EQ(figures.playersNotFound, (std::vector<std::string>{"Zed", "BO"}));
    EXPECT_NE(reportPage(figures, dayNumber({2026, 12, 22})).find("No child named <b>Zed</b>"),
              std::string::npos);
}

TEST(ReportOptions, RefusesWhatItCannotUse) {
    // In turn: no value after the option, a date in the wrong order, month 13, no file name, an
    // unknown option, and a first day after the last.
    const std::vector<std::vector<std::string>> wrong = {
        {"--from"},
        {"--from", "21-12-2026"},
        {"--to", "2026-13-01"},
        {"-o"},
        {"--colour"},
        {"--from", "2026-12-22", "--to", "2026-12-21"}};
    for (const auto& args : wrong) {
        std::string error;
        EXPECT_FALSE(parseReportOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // After "--" nothing is read as an option any more, so "--B" is taken as a folder.
    const auto options = parseReportOptions({"-o", "x.html", "--open", "A", "--", "--B"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->output, "x.html");
    EXPECT_TRUE(options->open);
    EXPECT_EQ(options->folders, (std::vector<std::string>{"A", "--B"}));
}

TEST(Calendar, DaysAndWeeks) {
    // Chosen for the edges of the calendar: the first day of 1970 and the day before it, the leap
    // day of 2000, and 1 March 2100, which follows 28 February because 2100 is no leap year.
    for (const Date d : {Date{1970, 1, 1},
                         Date{2000, 2, 29},
                         Date{2026, 12, 21},
                         Date{1969, 12, 31},
                         Date{2100, 3, 1}}) {
        const Date back = dateOf(dayNumber(d));
        EXPECT_EQ(std::tie(back.year, back.month, back.day), std::tie(d.year, d.month, d.day));
    }
    EXPECT_EQ(weekStart(dayNumber({2026, 12, 21})), dayNumber({2026, 12, 21})); // a Monday
    EXPECT_EQ(weekStart(dayNumber({2026, 12, 27})), dayNumber({2026, 12, 21})); // its Sunday
    // That day was a Thursday; its Monday lies in the year before, so the rounding has to go back
    // past the start of 1970.
    EXPECT_EQ(weekStart(dayNumber({1970, 1, 1})), dayNumber({1969, 12, 29}));
    EXPECT_FALSE(parseIsoDate("2026-02-29"));
    EXPECT_TRUE(parseIsoDate("2028-02-29"));
}

TEST(ClassFigures, OneNameInAnyCaseWithOrWithoutTrailingSpaces) {
    EXPECT_EQ(nameKey("Ann  "), nameKey("ANN"));
    EXPECT_EQ(nameKey("ann"), nameKey("ANN"));
    // Spaces at the end are dropped from the key, but one in front makes another name.
    EXPECT_NE(nameKey(" ANN"), nameKey("ANN"));
    EXPECT_NE(nameKey("ANNA"), nameKey("ANN"));
}

TEST(ChildFigures, MedianOfOddAndEvenCounts) {
    ChildFigures c;
    // The values are tenths of a second and stand out of order, so the median has to find the
    // middle itself: 10, 30, 50 gives 30, which is 3.0 seconds.
    c.answerTenths = {50, 10, 30};
    EXPECT_DOUBLE_EQ(c.medianSeconds(), 3.0);
    // An even count takes the mean of the two middle values: 20 and 30 give 25, which is 2.5
    // seconds.
    c.answerTenths = {50, 10, 30, 20};
    EXPECT_DOUBLE_EQ(c.medianSeconds(), 2.5);
}

} // namespace
} // namespace zarnix::report
