// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of the facts to practise, shared by the report and the games,
// and the reader that finds a child's facts in the answer record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers/practice.h"
#include "answers/practice_reader.h"

namespace zarnix::testing {
namespace {

using answers::Fact;
using answers::FactBook;
using answers::Tally;

// 'W' wrong, 'Q' right and quick, 'S' right but slow, in the Climber.
Tally tallyOf(std::string_view answers) {
    Tally tally;
    for (const char a : answers) {
        tally.addAnswer("Climber", a != 'W', a == 'S' ? 150 : 40);
    }
    return tally;
}

TEST(PractiseRule, WhichFactsAreToPractise) {
    struct Case {
        std::string_view answers;
        bool toPractise;
    };
    const std::vector<Case> cases = {
        {"QQQ", false}, // always right and quick
        {"WW", false},  // too few tries yet
        {"WWW", true},  // never right
        {"WQS", true},  // right, but slow at the end
        {"SSS", true},  // right, always slow
        {"QQW", true},  // wrong at the end
        {"WQQ", false}, // known again: right and quick twice in a row
        {"WWWWWWQ", true},
        {"WWWWWWQQ", false},
        {"WQQW", true}, // and back on the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answers));
        EXPECT_EQ(answers::toPractise(tallyOf(c.answers)), c.toPractise);
    }
}

TEST(PractiseRule, QuickIsCountedForEachGame) {
    // 8.0 seconds: quick for a climb or a crawl, slow for a shot.
    for (const auto& [game, known] :
         {std::pair{"Climber", true}, {"Pede", true}, {"Vaders", false}}) {
        SCOPED_TRACE(game);
        Tally tally;
        tally.addAnswer(game, false, 30);
        tally.addAnswer(game, true, 80);
        tally.addAnswer(game, true, 80);
        EXPECT_EQ(answers::toPractise(tally), !known);
    }
}

TEST(PractiseRule, TheListsOrderAndLimits) {
    FactBook book;
    const auto answer = [&](char sign, int a, int b, int result, std::string_view answers) {
        for (const char x : answers) {
            book.add("Pede", sign, a, b, result, x != 'W', x == 'S' ? 150 : 30);
        }
    };
    answer('x', 7, 8, 56, "WQWS");    // 2 of 4
    answer('/', 24, 6, 4, "WQS");     // 2 of 3, grid cell (6, 4)
    answer('+', 9, 4, 13, "WWWW");    // 0 of 4
    answer('+', 3, 2, 5, "WWW");      // 0 of 3, fewer tries
    answer('-', 12, 11, 1, "SSS");    // 3 of 3, slow
    answer('x', 7, 8, 55, "WWWWWWW"); // not a true equation: no fact
    answer('-', 5, 5, 0, "WWWWWWW");  // no problem the game draws
    const auto text = [](const std::vector<Fact>& facts) {
        std::string out;
        for (const auto& f : facts) {
            const auto p = answers::problemOf(f);
            out += std::to_string(p.a) + f.sign + std::to_string(p.b) + "=" +
                   std::to_string(p.result) + " ";
        }
        return out;
    };
    EXPECT_EQ(text(book.toPractise("+-x/", 12)), "9+4=13 3+2=5 7x8=56 24/6=4 12-11=1 ");
    EXPECT_EQ(text(book.toPractise("+-x/", 12, 2)), "9+4=13 3+2=5 ");
    EXPECT_EQ(text(book.toPractise("x/x/", 12)), "7x8=56 24/6=4 ");
    // The highest number bounds both numbers drawn; of 24 / 6 = 4 the
    // divisor and the answer.
    EXPECT_EQ(text(book.toPractise("+-x/", 8)), "3+2=5 7x8=56 24/6=4 ");
    EXPECT_EQ(text(book.toPractise("+-x/", 6)), "3+2=5 24/6=4 ");
    EXPECT_EQ(text(book.toPractise("+-x/", 5)), "3+2=5 ");
    EXPECT_EQ(text(book.toPractise("----", 12)), "12-11=1 ");
}

TEST(PractiseReader, ColumnsByTheirNames) {
    const std::string record =
        // Before any header the game's own order; a guarded sign as a
        // spreadsheet may save it.
        "2026-12-07T09:00:05+01:00,ANN,Pede,+-,10,9,'-,4,5, 9 - 4 = 7,T,0,5.0\r\n"
        // Columns moved and one more at the end.
        "time,game,player,a,op,b,result,correct,seconds,problem_id\r\n"
        "2026-12-07T09:00:06+01:00,Vaders,\"O'HARA, BO\",7,x,8,56,1,2.25,17\r\n"
        "2026-12-07T09:00:07+01:00,Vaders,ann  ,7,x,8,56,0,12,18\n"
        // A stray quote costs its line and no more.
        "2026-12-07T09:00:08+01:00,Vaders,\"ANN,7,x,8,56,0,12,19\r\n"
        "2026-12-07T09:00:09+01:00,Vaders,ANN,seven,x,8,56,0,12,20\r\n"
        "2026-12-07T09:00:10+01:00,Vaders,ANN,7,?,8,56,0,12,21\r\n"
        "2026-12-07T09:00:11+01:00,Vaders,ANN,7,x,8,56,2,12,22\r\n"
        "2026-12-07T09:00:12+01:00,Vaders,ANN,7,x,8,56,1,1.x,23\r\n"
        // A row of a game that wrote one column fewer.
        "2026-12-07T09:00:13+01:00,Vaders,ANN,3,+,4,7,1,0.4\r\n"
        "2026-12-07T09:00:14+01:00,Vaders,ANN,3,+,4,7,1,0.4,24\r\n";
    std::vector<std::string> rows;
    answers::readFactRows(record, [&](const answers::FactRow& r) {
        rows.push_back(std::string(r.player) + "|" + std::string(r.game) + "|" +
                       std::to_string(r.a) + r.sign + std::to_string(r.b) + "=" +
                       std::to_string(r.result) + "|" + (r.correct ? "1" : "0") + "|" +
                       std::to_string(r.tenths));
    });
    EXPECT_EQ(rows,
              (std::vector<std::string>{
                  "ANN|Pede|9-4=5|0|50",
                  "O'HARA, BO|Vaders|7x8=56|1|23",
                  "ann  |Vaders|7x8=56|0|120",
                  "ANN|Vaders|3+4=7|1|4",
                  "ANN|Vaders|3+4=7|1|4",
              }));
}

TEST(PractiseReader, TheFactsOfOneChild) {
    const std::string record = "time,player,game,operators,highest_number,a,op,b,result,shown,"
                               "response,correct,seconds\n"
                               "t,ANN,Climber,x,12,7,x,8,56,,54,0,6.0\n"
                               "t,BEN,Climber,x,12,7,x,8,56,,54,0,6.0\n"
                               "t,ann,Climber,x,12,7,x,8,56,,54,0,6.0\n"
                               "t,Ann ,Climber,x,12,7,x,8,56,,56,1,16.0\n";
    const FactBook ann = answers::factsOf(record, "ANN   ");
    const Tally& sevenEights = ann.cells[2][(7 - 1) * answers::gridSize + 8 - 1];
    EXPECT_EQ(sevenEights.tries, 3);
    EXPECT_EQ(sevenEights.right, 1);
    EXPECT_EQ(ann.toPractise("x", 12).size(), 1U);
    EXPECT_TRUE(answers::factsOf(record, "CARLA").toPractise("+-x/", 12).empty());
}

} // namespace
} // namespace zarnix::testing
