// SPDX-License-Identifier: GPL-3.0-or-later
// The two readers of the report: which lines they take, which they leave
// out and why, and where they say a line was.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/answer_record.h"
#include "records/records.h"
#include "report/answer_record.h"
#include "report/game_log.h"
#include "tests/records/records_fixture.h"

namespace zarnix::report {
namespace {

// Checks the readers of the answer record and of the game log. Simple tests pass a whole text
// through readAnswers or readLog and look at what was taken and at the line and reason of what was
// skipped. Others drive AnswerRecordReader and GameLogReader piece by piece: a call says how many
// bytes it used and which line comes next, and the caller puts the unused rest in front of the
// following piece. The fixture tests write records with the game's own code and read them back,
// which ties the two formats together.
const std::string header = std::string(answerHeader) + "\n";
// The whole row that the damaged ones are compared with. It has no line end, so that a test can
// append more fields or the kind of line end it needs.
const std::string goodRow =
    "2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56, 7 x 8 = ?,56,1,3.4";

// The three vectors run in step: answers[i], players[i] and shown[i] come from one row. `texts` is
// a deque because appending to it leaves the strings already there in place; a vector would move
// them when it grows and leave the views in `answers` dangling. A copy of a Read would still point
// into the original's texts.
struct Read {
    std::vector<Answer> answers; // their texts point into `texts`
    std::vector<std::string> players;
    std::vector<std::string> shown;
    std::deque<std::string> texts; // the answers' texts outlive the callback here
    SkippedLines skipped;
};

Read readAnswers(const std::string& text) {
    Read read;
    // Stores the text as a string in the deque and gives back a view of that string, not of the
    // reader's text.
    const auto kept = [&read](std::string_view view) -> std::string_view {
        return read.texts.emplace_back(view);
    };
    readAnswerRecord(text, "R.CSV", read.skipped, [&](const Answer& a) {
        // Copying the Answer copies its views as they are, so each text is pointed at a stored
        // copy before the answer is kept.
        Answer copy = a;
        copy.player = kept(a.player);
        copy.shown = kept(a.shown);
        copy.response = kept(a.response);
        copy.problemId = kept(a.problemId);
        read.answers.push_back(copy);
        read.players.emplace_back(a.player);
        read.shown.emplace_back(a.shown);
    });
    return read;
}

TEST(AnswerRecord, ReadsEveryColumnOfARow) {
    const Read read = readAnswers(header + goodRow + "\n");
    ASSERT_EQ(read.answers.size(), 1u);
    EXPECT_EQ(read.skipped.count, 0);
    const Answer& a = read.answers[0];
    EXPECT_EQ(a.time.day, dayNumber({2026, 12, 21}));
    // The time of day as written, 50587 seconds after midnight; the +01:00 behind it is not
    // applied.
    EXPECT_EQ(a.time.second, 14 * 3600 + 3 * 60 + 7);
    EXPECT_EQ(read.players[0], "ANN");
    EXPECT_EQ(a.game, Game::climber);
    // One bit for each operator, in the order of "+-x/" from the lowest: + is 1, - is 2, x is 4
    // and / is 8.
    EXPECT_EQ(a.operators, 0b1111u);
    EXPECT_EQ(a.highestNumber, 12);
    EXPECT_EQ(a.a, 7);
    EXPECT_EQ(a.operation, Operation::multiply);
    EXPECT_EQ(a.b, 8);
    EXPECT_EQ(a.result, 56);
    EXPECT_EQ(read.shown[0], " 7 x 8 = ?");
    EXPECT_EQ(a.response, "56");
    EXPECT_TRUE(a.correct);
    // 3.4 seconds are held as a whole number of tenths.
    EXPECT_EQ(a.tenths, 34);
}

// Rows of each game as the games write them, operator set and all.
TEST(AnswerRecord, RowsOfEachGame) {
    // The second row asks 7 + 5 with the operator set x/x/ and is still taken: the reader does not
    // require the operation to belong to the set.
    const Read read = readAnswers(
        header + "2000-01-01T10:00:04+01:00,ANN,Climber,x/x/,9,6,x,3,18,6 x 3 = ?,54,0,2.5\r\n"
                 "2000-01-01T10:00:14+01:00,ANN,Pede,x/x/,9,7,+,5,12,7 + 5 = 14,T,0,0.0\r\n"
                 "2000-01-01T10:00:17+01:00,ANN,Vaders,x/x/,9,96,/,8,12,96/_=12,8,1,12.3\r\n");
    EXPECT_EQ(read.skipped.count, 0);
    ASSERT_EQ(read.answers.size(), 3u);
    // An operator named twice sets its bit once: x/x/ gives 4 + 8.
    EXPECT_EQ(read.answers[0].operators, 0b1100u);
    EXPECT_EQ(read.answers[1].game, Game::pede);
    EXPECT_FALSE(read.answers[1].correct);
    EXPECT_EQ(read.answers[2].operation, Operation::divide);
    EXPECT_EQ(read.answers[2].tenths, 123);
}

TEST(AnswerRecord, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    // Inside quotes a doubled quote stands for one, and commas and line breaks are part of the
    // field, so the second row runs over two lines of the file. The offsets -05:00 and Z are both
    // accepted.
    const Read read = readAnswers(
        header +
        "2026-12-21T14:03:07-05:00,\"O\"\"NEIL, JO\",Pede,+,5,1,+,2,3,\"1 + 2 = 3, \"\"true\"\"\","
        "T,1,2\r\n"
        "2026-12-21T14:03:08Z,ANN,Vaders,/,12,24,/,6,4,\"24 / ?\n= 4\",6,0,10.25\r\n");
    ASSERT_EQ(read.answers.size(), 2u);
    EXPECT_EQ(read.players[0], "O\"NEIL, JO");
    EXPECT_EQ(read.shown[0], "1 + 2 = 3, \"true\"");
    // The seconds may come without a decimal point: "2" is 20 tenths.
    EXPECT_EQ(read.answers[0].tenths, 20);
    EXPECT_EQ(read.shown[1], "24 / ?\n= 4");
    // 10.25 seconds are 102.5 tenths, and the half is rounded up.
    EXPECT_EQ(read.answers[1].tenths, 103);
    EXPECT_EQ(read.skipped.count, 0);
}

// Each row, taken from a good one with one thing changed, is left out for
// the reason given.
TEST(AnswerRecord, LeavesOutDamagedRowsWithTheirReason) {
    struct Case {
        std::string row;
        std::string reason;
    };
    // Several rows sit right at a limit: 13 and 1 lie just outside the range 2 to 12, hour 24 is
    // one past the last, and "3." lacks the digit after its point. The byte \xff cannot occur in
    // UTF-8. A divisor of 0 must be refused before anything is divided by it.
    const std::vector<Case> cases = {
        {"hello world", "not the fields its header names"},
        {goodRow + ",more,fields,than,any,header", "not the fields its header names"},
        {"2026-12-21 14:03:07,ANN,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "the time is not like 2026-12-21T14:03:07+01:00"},
        {"2026-02-30T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "the time is not like 2026-12-21T14:03:07+01:00"},
        {"2026-12-21T24:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "the time is not like 2026-12-21T14:03:07+01:00"},
        {"2026-12-21T14:03:07+01:00,,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "no readable player name"},
        {"2026-12-21T14:03:07+01:00,A\xff,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "no readable player name"},
        {"2026-12-21T14:03:07+01:00,ANN,Tetris,+-x/,12,7,x,8,56,?,56,1,3.4",
         "the game is none of Climber, Pede, Vaders"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+*,12,7,x,8,56,?,56,1,3.4",
         "the operators are not a set of + - x /"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,13,7,x,8,56,?,56,1,3.4",
         "the highest number is not 2 to 12"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,1,7,x,8,56,?,56,1,3.4",
         "the highest number is not 2 to 12"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,*,8,56,?,56,1,3.4",
         "the operation is none of + - x /"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,57,?,56,1,3.4",
         "the equation is not a true one"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,24,/,0,4,?,56,1,3.4",
         "the equation is not a true one"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,eight,56,?,56,1,3.4",
         "the equation is not a true one"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56,?,Y,1,3.4",
         "the response is neither a number nor T or F"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56,?,56,yes,3.4",
         "correct is neither 1 nor 0"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56,?,56,1,-3",
         "the seconds are not a number like 3.5"},
        {"2026-12-21T14:03:07+01:00,ANN,Climber,+-x/,12,7,x,8,56,?,56,1,3.",
         "the seconds are not a number like 3.5"},
        {"2026-12-21T14:03:07+01:00,AN\"N,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "a quote out of place"},
        {"2026-12-21T14:03:07+01:00,\"ANN\"X,Climber,+-x/,12,7,x,8,56,?,56,1,3.4",
         "a quote out of place"},
    };
    for (const auto& c : cases) {
        const Read read = readAnswers(header + goodRow + "\n" + c.row + "\n" + goodRow + "\n");
        EXPECT_EQ(read.answers.size(), 2u) << c.row;
        // Stops here on a wrong count, since first[0] is read next and may not exist.
        ASSERT_EQ(read.skipped.count, 1) << c.row;
        EXPECT_EQ(read.skipped.first[0].file, "R.CSV");
        EXPECT_EQ(read.skipped.first[0].line, 3) << c.row;
        EXPECT_EQ(read.skipped.first[0].reason, c.reason) << c.row;
    }
}

TEST(AnswerRecord, AStrayOpeningQuoteCostsOneLine) {
    const Read read = readAnswers(header + "2026-12-21T14:03:07+01:00,\"ANN,Climber\n" + goodRow +
                                  "\n" + goodRow + "\n");
    EXPECT_EQ(read.answers.size(), 2u);
    ASSERT_EQ(read.skipped.count, 1);
    EXPECT_EQ(read.skipped.first[0].line, 2);
}

TEST(AnswerRecord, HeadersAndBlankLinesAreNoDamageAnywhere) {
    // The first row comes before any header, so the reader must already know an order of columns
    // to start with. A header may also come again in the middle, or stand last with no rows after
    // it.
    const Read read = readAnswers(goodRow + "\n\n" + header + goodRow + "\r\n" + header);
    EXPECT_EQ(read.answers.size(), 2u);
    EXPECT_EQ(read.skipped.count, 0);
}

TEST(AnswerRecord, CountsEveryDamagedLineButListsOnlyTheFirst) {
    std::string text = header;
    // More than the list holds, so the count and the list part ways.
    for (int i = 0; i < 500; ++i) {
        text += "damaged\n";
    }
    const Read read = readAnswers(text);
    EXPECT_EQ(read.skipped.count, 500);
    EXPECT_EQ(read.skipped.first.size(), SkippedLines::listed);
    EXPECT_EQ(read.skipped.first.back().line, static_cast<long>(SkippedLines::listed) + 1);
}

// Each column is found by its name in the header in force, whatever its
// place; names the report does not know are passed over, a row may leave
// off the columns after the last it must have or add those the game adds
// to an older header, and a header without a column the report needs
// leaves out the rows after it.
TEST(AnswerRecord, ColumnsByTheirNamesInTheHeader) {
    // The same columns in another order, with problem_id in front and a name the report does not
    // know, mood, at the end.
    const std::string moved =
        "problem_id,seconds,correct,response,shown,result,b,op,a,highest_number,operators,game,"
        "player,time,mood";
    const std::string text =
        goodRow + "\n" + moved + "\n" +
        "p1,3.4,1,56,\" 7 x 8 = ?\",56,8,x,7,12,+-x/,Climber,BO,2026-12-21T14:03:07+01:00,happy\n" +
        "2026-12-21T14:03:07+01:00,ANN\n" +
        "time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,mood\n" +
        goodRow + "\n" + header + goodRow + "\n" +
        "time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,seconds,"
        "problem_id,mood\n" +
        goodRow + "\n" + goodRow + ",p9\n" +
        "time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,seconds\n" +
        goodRow + ",p10\n";
    const Read read = readAnswers(text);
    EXPECT_EQ(read.players, (std::vector<std::string>{"ANN", "BO", "ANN", "ANN", "ANN", "ANN"}));
    EXPECT_EQ(read.answers[1].problemId, "p1");
    EXPECT_EQ(read.answers[3].problemId, "");
    EXPECT_EQ(read.answers[4].problemId, "p9");
    // The header of a file an older game began, and a row the game adds to it.
    EXPECT_EQ(read.answers[5].problemId, "p10");
    EXPECT_EQ(read.shown[1], " 7 x 8 = ?");
    EXPECT_EQ(read.answers[1].tenths, 34);
    EXPECT_EQ(read.answers[1].result, 56);
    std::vector<std::string> where;
    for (const auto& s : read.skipped.first) {
        where.push_back(std::to_string(s.line) + " " + s.reason);
    }
    // A header that cannot be used is listed itself, and so is the row under it, each with its own
    // line number.
    EXPECT_EQ(where,
              (std::vector<std::string>{
                  "4 not the fields its header names",
                  "5 a header without the column seconds: the rows after it are left out",
                  "6 its header has no column seconds"}));
}

// The report finds every column it needs in the header the game writes.
TEST(AnswerRecord, TheGamesHeaderHoldsEveryColumnTheReportNeeds) {
    std::vector<std::string_view> names;
    // Splits the header at its commas. The last name has no comma behind it; substr with npos then
    // takes all that is left, and the loop must end before remove_prefix, as npos + 1 is 0 and
    // would cut nothing off.
    for (std::string_view rest = answerHeader;;) {
        const std::size_t comma = rest.find(',');
        names.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    const ColumnPlaces places = placesOf(names);
    // An empty text here means that no needed column was missing.
    EXPECT_EQ(places.missing, "");
    EXPECT_EQ(places.fields, names.size());
}

// A record from a clock set wrong is left out, and says why.
TEST(Readers, DatesBefore1990OrAfterTheReportAreLeftOut) {
    // Both ends belong to the range: the row of 1 January 1990 and goodRow, dated 21 December
    // 2026, are read, while the days just outside are not.
    const DayRange days{dayNumber({1990, 1, 1}), dayNumber({2026, 12, 21})};
    SkippedLines skipped;
    std::vector<int> years;
    // The reader writes the lines it leaves out to `skipped`, which therefore has to outlive it.
    // The reader of the log below adds to the same list, so one list holds both files in the order
    // they were read.
    AnswerRecordReader reader("R.CSV", skipped, days);
    reader.read(header + "1989-12-31T23:59:59+01:00,ANN,Climber,+,12,1,+,1,2,?,2,1,1.0\n" +
                    "1990-01-01T00:00:00+01:00,ANN,Climber,+,12,1,+,1,2,?,2,1,1.0\n" + goodRow +
                    "\n" + "2026-12-22T00:00:00+01:00,ANN,Climber,+,12,1,+,1,2,?,2,1,1.0\n",
                1,
                true,
                [&](const Answer& a) { years.push_back(dateOf(a.time.day).year); });
    EXPECT_EQ(years, (std::vector<int>{1990, 2026}));
    GameLogReader("R.DAT", skipped, days)
        .read("\r\nPlayer = ANN               Score = 5                  Game = ZARNIXPEDE     \r\n"
              "  Date = 03-05-1980   Time =  9:05 AM  Problem Types = xxxx  HighNum = 12\r\n",
              1,
              true,
              [](const GameRecord&) { FAIL() << "a game of 1980"; });
    std::vector<std::string> where;
    for (const auto& s : skipped.first) {
        where.push_back(s.file + ":" + std::to_string(s.line) + " " + s.reason);
    }
    EXPECT_EQ(where,
              (std::vector<std::string>{
                  "R.CSV:2 the date is before 1990: the computer's clock was wrong",
                  "R.CSV:5 the date is after the day of this report: the computer's clock was "
                  "wrong",
                  "R.DAT:3 the date is before 1990: the computer's clock was wrong"}));
}

// Lines that end in a lone CR, as some old editors write them, are lines.
TEST(AnswerRecord, ReadsAFileOfLoneCarriageReturns) {
    // Drops the header's line feed and puts a CR in its place, so there is not one LF in the text.
    const Read read = readAnswers(header.substr(0, header.size() - 1) + "\r" + goodRow + "\r" +
                                  "damaged\r" + goodRow + "\r");
    EXPECT_EQ(read.answers.size(), 2u);
    ASSERT_EQ(read.skipped.count, 1);
    EXPECT_EQ(read.skipped.first[0].line, 3);
}

// Reads a piece of a file, whose first line is given; the last piece says so.
using PieceRead = std::function<ReadProgress(std::string_view piece, long line, bool last)>;

// What a reader made of a text: each record taken and each line left out,
// as text, so that two reads can be compared. `start` makes a reader of
// one file that notes what it takes and leaves out.
std::vector<std::string>
piecesRead(const std::string& text, std::size_t split,
           const std::function<PieceRead(SkippedLines&, std::vector<std::string>&)>& start) {
    std::vector<std::string> seen;
    // The reader made by `start` keeps references to `skipped` and `seen`, so both are declared
    // before it and go after it.
    SkippedLines skipped;
    const PieceRead read = start(skipped, seen);
    std::string piece = text.substr(0, split);
    const ReadProgress first = read(piece, 1, false);
    // Takes off what the first call used and keeps the rest, such as half a line, which the second
    // part of the text then completes.
    piece.erase(0, first.used);
    piece += text.substr(split);
    // Line numbers go on from the first call. This call is needed even when the split is at the
    // very end: whatever is left over can be judged as a last line once `last` is true.
    read(piece, first.nextLine, true);
    // The lines left out follow after all the records, so an expected list has records first and
    // reasons last, not the order of the file.
    for (const auto& s : skipped.first) {
        seen.push_back(std::to_string(s.line) + " " + s.reason);
    }
    return seen;
}

PieceRead answerPieces(SkippedLines& skipped, std::vector<std::string>& seen) {
    // The reader carries state from one piece to the next, such as the header in force, so one
    // reader must serve all calls. Holding it through a shared_ptr lets the lambda be copied, as
    // std::function requires, with each copy using the same reader.
    auto reader = std::make_shared<AnswerRecordReader>("R.CSV", skipped);
    return [reader, &seen](std::string_view piece, long line, bool last) {
        return reader->read(piece, line, last, [&](const Answer& a) {
            // The texts are turned into strings inside the callback, because the piece they point
            // into is changed after the call.
            seen.push_back(std::string(a.player) + "|" + std::string(a.shown) + "|" +
                           std::to_string(a.tenths) + "|" + std::string(a.problemId));
        });
    };
}

PieceRead logPieces(SkippedLines& skipped, std::vector<std::string>& seen) {
    // Shared for the same reason as in answerPieces: a player line may end one piece and its date
    // line begin the next.
    auto reader = std::make_shared<GameLogReader>("R.DAT", skipped);
    return [reader, &seen](std::string_view piece, long line, bool last) {
        return reader->read(piece, line, last, [&](const GameRecord& g) {
            seen.push_back(std::string(g.player) + "|" + std::to_string(g.score));
        });
    };
}

// Read whole and cut in two at every byte, the text gives what is expected.
void expectEveryCutReadsAs(
    const std::string& text,
    const std::function<PieceRead(SkippedLines&, std::vector<std::string>&)>& start,
    const std::vector<std::string>& expected) {
    // The uncut text comes first, so a plain mistake in what is expected shows before any cut is
    // tried.
    EXPECT_EQ(piecesRead(text, text.size(), start), expected);
    for (std::size_t split = 0; split < text.size(); ++split) {
        // ASSERT ends the loop at the first cut that reads differently and prints where it was;
        // one fault would otherwise repeat for many cuts.
        ASSERT_EQ(piecesRead(text, split, start), expected) << split;
    }
}

// What a reader made of a text handed to it a few kilobytes at a time, as
// the report reads a file, and the most a piece left for the next.
struct BlocksRead {
    std::vector<std::string> seen;
    // The largest rest, in bytes, that stayed unused after a call.
    std::size_t mostCarried = 0;
};

BlocksRead
readInBlocks(const std::string& text,
             const std::function<PieceRead(SkippedLines&, std::vector<std::string>&)>& start) {
    constexpr std::size_t block = 4096;
    BlocksRead read;
    SkippedLines skipped;
    const PieceRead pieces = start(skipped, read.seen);
    std::string piece;
    ReadProgress progress;
    for (std::size_t at = 0; at < text.size(); at += block) {
        // The block goes behind whatever the last call left. At the end of the text substr gives
        // just the bytes that remain.
        piece += text.substr(at, block);
        // Set on the block that reaches the end, also when the length is an exact multiple: with
        // 8192 bytes the block at 4096 is the last.
        progress = pieces(piece, progress.nextLine, at + block >= text.size());
        piece.erase(0, progress.used);
        // Measured after the used bytes are gone, so it is what is carried over and not the size
        // of the piece.
        read.mostCarried = std::max(read.mostCarried, piece.size());
    }
    for (const auto& s : skipped.first) {
        read.seen.push_back(std::to_string(s.line) + " " + s.reason);
    }
    return read;
}

// A quote that is never closed, or a line longer than any record, costs its
// line, and what one piece of the file leaves for the next stays short
// however long the file goes on, so that reading stays linear.
TEST(Readers, NothingIsCarriedThroughTheWholeFile) {
    std::string answers = header + "2026-12-21T14:03:07+01:00,\"ANN,Climber\n";
    const std::string player =
        "Player = ANN               Score = 5                  Game = ZARNIXPEDE     ";
    const std::string date =
        "  Date = 03-05-1993   Time =  9:05 AM  Problem Types = xxxx  HighNum = 12";
    std::string log = "\r\n" + player + "\r\n" + std::string(200000, 'x') + "\r\n";
    // A good row and its line end are 75 bytes, so 3000 of them make 225000, well past the 64 KiB
    // at which the open quote must be given up.
    for (int i = 0; i < 3000; ++i) {
        answers += goodRow + "\n";
        log += "\r\n" + player + "\r\n" + date + "\r\n";
    }
    const BlocksRead answersRead = readInBlocks(answers, answerPieces);
    // All 3000 good rows and one reason. The rows held back behind the open quote are still read
    // once that line has been given up.
    EXPECT_EQ(answersRead.seen.size(), 3001u);
    EXPECT_EQ(answersRead.seen.back(),
              "2 a record longer than 64 KiB: a quote that is never closed?");
    // A reader that waited for the closing quote would carry nearly the whole file here and go
    // through it again at each block.
    EXPECT_LE(answersRead.mostCarried, 64u * 1024);
    const BlocksRead logRead = readInBlocks(log, logPieces);
    // The 3000 games, and then one reason each for the player line and for the long line after it.
    ASSERT_EQ(logRead.seen.size(), 3002u);
    // The long line stands where the date line should be, so the player line before it is lost
    // too.
    EXPECT_EQ(logRead.seen[3000], "2 a player line without its date line");
    EXPECT_EQ(logRead.seen[3001], "3 a line longer than 64 KiB");
    EXPECT_LE(logRead.mostCarried, 64u * 1024);
}

// However a text is cut in two, reading the two pieces gives what reading
// it whole gives: a byte order mark, quoted line breaks, damaged lines,
// every kind of line end, a header that moves the columns, a last line
// without its line end.
TEST(Readers, TwoPiecesReadAsTheWhole) {
    const std::string answers =
        std::string(byteOrderMark) + header + goodRow + "\r\n" +
        "2026-12-21T14:03:08Z,\"A, \"\"B\"\"\",Vaders,/,12,24,/,6,4,\"24 / ?\r\n= 4\",6,0,1.5\r\n" +
        "broken\n\"open,quote\n" + goodRow + "\r" +
        "player,note,time,game,operators,highest_number,a,op,b,result,shown,response,correct,"
        "seconds,problem_id\r" +
        "BO,hi,2026-12-21T14:03:09Z,Pede,+,5,1,+,2,3,1 + 2 = 3,T,1,2.0,p7\r\n\n" +
        "BO,,2026-12-21T14:03:10Z,Pede,+,5,1,+,2,3,1 + 2 = 3,T,1,2.0,p8";
    const std::string player =
        "Player = ANN               Score = 5                  Game = ZARNIXPEDE     ";
    const std::string date =
        "  Date = 03-05-1993   Time =  9:05 AM  Problem Types = xxxx  HighNum = 12";
    const std::string log = std::string(byteOrderMark) + "\r\n" + player + "\r\n" + date +
                            "\r\nstray\r\n" + player + "\r\n" + player + "\r" + date + "\n\n" +
                            player + "\n" + date;
    expectEveryCutReadsAs(answers,
                          answerPieces,
                          {"ANN| 7 x 8 = ?|34|",
                           "A, \"B\"|24 / ?\r\n= 4|15|",
                           "ANN| 7 x 8 = ?|34|",
                           "BO|1 + 2 = 3|20|p7",
                           "5 not the fields its header names",
                           "6 a quote out of place",
                           "11 " + std::string(noLineEndReason)});
    expectEveryCutReadsAs(log,
                          logPieces,
                          {"ANN|5",
                           "ANN|5",
                           "4 not a line of the game log",
                           "5 a player line without its date line",
                           "10 " + std::string(noLineEndReason)});
}

// ---- the game log ---------------------------------------------------------

struct LogRead {
    std::vector<GameRecord> games;
    // Names as strings of their own, in step with `games`, so they can be compared after the text
    // is gone: one test passes readLog a temporary.
    std::vector<std::string> players;
    SkippedLines skipped;
};

LogRead readLog(const std::string& text) {
    LogRead read;
    readGameLog(text, "R.DAT", read.skipped, [&](const GameRecord& g) {
        read.games.push_back(g);
        read.players.emplace_back(g.player);
    });
    return read;
}

// Sets up the game's program so that the game's own functions write the log and the rows these
// tests read. A change to the format on one side alone then makes a test fail.
class GameLogFromTheGame : public testing::RecordsTest {
  protected:
    // Plays no game. It fills in the fields that a log record is made from and then appends one
    // record, so the fields must be set before the call at the end. Records from several calls
    // gather in one file, in the order of the calls.
    void play(const std::string& name, int score, zarnix::Game game, const std::string& operators,
              int highest) {
        program.records.playerName = name;
        program.game.gameScore = score;
        program.game.currentGame = game;
        program.problem.operatorSet = operators;
        program.problem.highestNumber = highest;
        appendDatabaseRecord(program);
    }
    std::string logText() {
        const auto bytes = testing::readBytes(program.config.databaseFilePath);
        return std::string(bytes.begin(), bytes.end());
    }
};

// What the game writes is what the report reads, every field of it.
TEST_F(GameLogFromTheGame, ReadsTheRecordsTheGameWrites) {
    // The values go to the edges of the fields: a name of 16 characters, the highest numbers 12
    // and 2, and in the third record the largest 32-bit int as a score.
    play("SIXTEEN CHARS!!!", 1250, zarnix::Game::climber, "+-x/", 12);
    play("BO", 7, zarnix::Game::vaders, "////", 2);
    play("ANN", 2147483647, zarnix::Game::pede, "+-+-", 9);
    const LogRead read = readLog(logText());
    EXPECT_EQ(read.skipped.count, 0);
    ASSERT_EQ(read.games.size(), 3u);
    EXPECT_EQ(read.players, (std::vector<std::string>{"SIXTEEN CHARS!!!", "BO", "ANN"}));
    EXPECT_EQ(read.games[0].score, 1250);
    EXPECT_EQ(read.games[0].game, Game::climber);
    EXPECT_EQ(read.games[0].operators, 0b1111u);
    EXPECT_EQ(read.games[0].highestNumber, 12);
    EXPECT_EQ(read.games[1].game, Game::vaders);
    // Four times the same operator is one bit, that of /.
    EXPECT_EQ(read.games[1].operators, 0b1000u);
    EXPECT_EQ(read.games[1].highestNumber, 2);
    EXPECT_EQ(read.games[2].game, Game::pede);
    EXPECT_EQ(read.games[2].score, 2147483647);
    const CalendarDate date = kit.date();
    const ClockTime clock = kit.clock();
    EXPECT_EQ(read.games[0].time.day, dayNumber({date.year, date.month, date.day}));
    // The log holds hours and minutes, so the seconds of the clock are lost and the time read back
    // is a whole minute.
    EXPECT_EQ(read.games[0].time.second, clock.hour * 3600 + clock.minute * 60);
}

// What the games write to the answer record is what the report reads.
TEST_F(GameLogFromTheGame, ReadsTheRowsTheGamesWrite) {
    // The quotes and the comma force the writer to quote the field, and the apostrophe inside the
    // name must come through untouched.
    program.records.playerName = "O'NEIL, \"JO\"";
    // The last value is the offset from UTC in seconds, five hours behind. The time read back
    // below is still 14:03:07, the local one.
    const zarnix::LocalDateTime when{{2026, 12, 21}, {14, 3, 7}, -5 * 3600};
    std::string text = zarnix::answerHeader();
    program.game.currentGame = zarnix::Game::vaders;
    // The game's name and the player come from `program` and the rest from the arguments, so
    // currentGame is set before each call. The last argument is in microseconds: 12'340'000 is
    // 12.34 seconds and comes back as 123 tenths.
    text += zarnix::answerRow(program,
                              {{"5f0c-1", 96, "/", 8, 12, "96 / _ = 12", "x/x/", 9, 0}, "8", true},
                              when,
                              12'340'000);
    program.game.currentGame = zarnix::Game::pede;
    // 49'999 microseconds are just under half a tenth of a second, so the row says 0.0.
    text += zarnix::answerRow(
        program, {{"5f0c-2", 7, "+", 5, 12, "7 + 5 = 14", "x/x/", 9, 0}, "T", false}, when, 49'999);
    const Read read = readAnswers(text);
    EXPECT_EQ(read.skipped.count, 0);
    ASSERT_EQ(read.answers.size(), 2u);
    EXPECT_EQ(read.players[0], "O'NEIL, \"JO\"");
    EXPECT_EQ(read.answers[0].game, Game::vaders);
    EXPECT_EQ(read.answers[0].operators, 0b1100u);
    EXPECT_EQ(read.answers[0].highestNumber, 9);
    EXPECT_EQ(read.answers[0].operation, Operation::divide);
    EXPECT_EQ(read.answers[0].result, 12);
    EXPECT_EQ(read.shown[0], "96 / _ = 12");
    EXPECT_TRUE(read.answers[0].correct);
    EXPECT_EQ(read.answers[0].tenths, 123);
    EXPECT_EQ(read.answers[0].time.day, dayNumber({2026, 12, 21}));
    EXPECT_EQ(read.answers[0].time.second, 14 * 3600 + 3 * 60 + 7);
    EXPECT_EQ(read.answers[1].game, Game::pede);
    EXPECT_EQ(read.answers[1].response, "T");
    EXPECT_FALSE(read.answers[1].correct);
    EXPECT_EQ(read.answers[1].tenths, 0);
}

// Names and problems that a spreadsheet would run as formulas reach the
// file with an apostrophe in front, and the report reads them as they were.
TEST_F(GameLogFromTheGame, FormulaLikeTextComesBackAsWritten) {
    // Each name with the field expected in the file. A text that begins with an apostrophe and
    // then a formula sign gets a second apostrophe, so '=X and =X stay apart when read back. A
    // lone apostrophe is quoted but gets nothing added, and one inside a name, as in O'HARA,
    // changes nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=1+2", "\"'=1+2\""},
        {"+", "\"'+\""},
        {"-", "\"'-\""},
        {"@SUM", "\"'@SUM\""},
        {"'=X", "\"''=X\""},
        {"'", "\"'\""},
        {"O'HARA", "O'HARA"},
        {"=A,B", "\"'=A,B\""},
        {"ANN", "ANN"},
        {"-3", "\"'-3\""},
    };
    const zarnix::LocalDateTime when{{2026, 12, 21}, {14, 3, 7}, 0};
    program.game.currentGame = zarnix::Game::climber;
    for (const auto& [name, field] : cases) {
        program.records.playerName = name;
        const std::string row = zarnix::answerRow(
            program, {{"id-1", 1, "+", 2, 3, "=" + name, "+", 12, 0}, "3", true}, when, 0);
        // The time takes 25 characters and its comma one more, so the player's field starts at 26.
        // Comparing the comma behind it too shows that the field ends there.
        EXPECT_EQ(row.substr(26, field.size() + 1), field + ",") << name;
        const Read read = readAnswers(zarnix::answerHeader() + row);
        ASSERT_EQ(read.answers.size(), 1u) << name;
        EXPECT_EQ(read.players[0], name);
        EXPECT_EQ(read.shown[0], "=" + name);
    }
}

// Lays the fields out at the columns the game uses: the name fills up to 27, the score to 52 and
// the game to 76. As resize also cuts, a name of more than 18 characters would lose its end here.
std::string playerLine(const std::string& name, const std::string& score, const std::string& game) {
    std::string line = "Player = " + name;
    line.resize(27, ' ');
    line += "Score = " + score;
    line.resize(52, ' ');
    line += "  Game = " + game;
    line.resize(76, ' ');
    return line;
}

std::string dateLine(const std::string& date, const std::string& time) {
    // The time must come with eight characters, so a one-digit hour needs its leading space. The
    // line end is left to the caller, which lets a test cut a record off.
    return "  Date = " + date + "   Time = " + time + "  Problem Types = xxxx  HighNum = 12";
}

TEST(GameLog, TwelveHourTimesBecomeTheTimeOfDay) {
    struct Case {
        std::string time;
        int hour;
        int minute;
    };
    // The same four times as in the test of twelveHourTime, read the other way: 0:07 AM is minute
    // 7 of the day, and 12:30 PM stays at hour 12 and does not become 24.
    const std::vector<Case> cases = {
        {" 0:07 AM", 0, 7}, {" 9:05 AM", 9, 5}, {"12:30 PM", 12, 30}, {"11:59 PM", 23, 59}};
    for (const auto& c : cases) {
        const LogRead read = readLog("\r\n" + playerLine("ANN", "5", "ZARNIXPEDE") + "\r\n" +
                                     dateLine("03-05-1993", c.time) + "\r\n");
        ASSERT_EQ(read.games.size(), 1u) << c.time;
        EXPECT_EQ(read.games[0].time.second, c.hour * 3600 + c.minute * 60) << c.time;
        // The log writes the month first: 03-05-1993 is 5 March.
        EXPECT_EQ(read.games[0].time.day, dayNumber({1993, 3, 5}));
    }
}

TEST(GameLog, LeavesOutWhatIsNoWholeRecordAndSaysWhere) {
    const std::string player = playerLine("ANN", "5", "ZARNIXPEDE");
    const std::string date = dateLine("03-05-1993", " 9:05 AM");
    // Each kind of damage is followed by something that can be read or judged by itself, so a
    // reader that lost its place would report wrong lines further down.
    const std::string text = "\n" + player + "\n" + date + "\n" +             // 1-3 good
                             "some other text\n" +                            // 4
                             date + "\n" +                                    // 5 alone
                             player + "\n" + player + "\n" + date + "\n" +    // 6 alone, 7-8 good
                             playerLine("ANN", "5", "TETRIS") + "\n" +        // 9
                             playerLine("ANN", "many", "ZARNIXPEDE") + "\n" + // 10
                             player + "\n" + dateLine("13-05-1993", " 9:05 AM") + "\n" + // 12
                             player + "\n" + dateLine("03-05-1993", "13:05 AM") + "\n" + // 14
                             player; // 15, cut off
    const LogRead read = readLog(text);
    EXPECT_EQ(read.games.size(), 2u);
    std::vector<std::pair<long, std::string>> where;
    for (const auto& s : read.skipped.first) {
        where.emplace_back(s.line, s.reason);
    }
    const std::vector<std::pair<long, std::string>> expected = {
        {4, "not a line of the game log"},
        {5, "a date line without its player line"},
        {6, "a player line without its date line"},
        {9, "a damaged player line"},
        {10, "a damaged player line"},
        {12, "a damaged date line"},
        {14, "a damaged date line"},
        {15, std::string(noLineEndReason)},
    };
    EXPECT_EQ(where, expected);
}

} // namespace
} // namespace zarnix::report
