// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "core/keys.h"
#include "vaders_fixture.h"

namespace zarnix::testing {
namespace {

// Checks the missing-number game by putting its state in place, feeding it keys, running one step
// or a few main-loop passes, and then reading the counters, drawn texts, pictures and pixels. Keys
// are pushed straight into the kit's buffer or scheduled on the machine's clock for a later
// moment. A column's depth and its queue must be set together: depth 4 is an empty column, and
// each problem adds one row and one four-byte record, the bottom problem's first. The field is set
// up before a column is filled or the shooter placed.
std::string record(int b, int a, char op, int answer) {
    // The brace list keeps all four bytes whatever their values. An answer of 144 does not fit a
    // signed char and turns negative there, so whoever reads a number back must go through
    // unsigned char.
    return {static_cast<char>(b), static_cast<char>(a), op, static_cast<char>(answer)};
}

TEST(VadersTexts, AProblemShowsItsFirstOperandRightAlignedAndTheAnswerWithoutABlank) {
    struct Case {
        std::string record;
        std::string text;
    };
    // The record's bytes are the missing number, the first operand, the operator and the answer,
    // so 4, 3, '+', 7 reads 3 + 4 = 7 with the 4 hidden. The first operand is padded to two
    // characters, while 144 takes three and makes the longest text here, eight characters.
    const std::vector<Case> cases{
        {record(4, 3, '+', 7), " 3+_=7"},
        {record(12, 12, 'x', 144), "12x_=144"},
        {record(12, 144, '/', 12), "144/_=12"},
        {record(9, 10, '-', 1), "10-_=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(missingNumberText(c.record), c.text);
    }
}

TEST(VadersTexts, TheTwelveFireKeysAndNoOthers) {
    // A key's place in this string plus one is the number it fires: '0' at place 9 fires 10, '-'
    // fires 11 and '=' fires 12.
    const std::string fireKeys = "1234567890-=";
    for (int n = 1; n <= 12; ++n) {
        const std::string key(1, fireKeys[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(firedNumber(key), n);
        EXPECT_EQ(fireKeyFor(n), key);
    }
    // Zero can mean "no shot" because the numbers start at 1. The list takes in a letter, a sign
    // that is not a fire key, an arrow and the empty string.
    for (const std::string& key :
         {std::string("A"), std::string("+"), std::string(" "), keys::left, std::string()}) {
        EXPECT_EQ(firedNumber(key), 0);
    }
}

class VadersPlay : public VadersTest {};

TEST_F(VadersPlay, TheMenuBlinksTheChosenCellAndEnterStartsAFreshGame) {
    program.problem.problemType = 1;
    program.problem.menuSpeed = 1;
    // Leftovers of an earlier game, put here so that the zeros and empty columns checked at the
    // end must come from the fresh start.
    vaders().rightCount = 7;
    program.game.gameScore = 300;
    program.vaders.columnDepth[1] = 9;
    machine.keyAt(machine.hundredths() + 10, keys::right); // after the menu's flush
    machine.keyAt(machine.hundredths() + 100, keys::down);
    machine.keyAt(machine.hundredths() + 200, keys::enter);
    std::vector<int> colours;
    // Samples one pixel, (259, 75), of the cell at type 2 and speed 2, and notes a colour only
    // when it changes, so a colour that lasts over several waits counts once.
    machine.onWait = [&](Kit&, std::int64_t) {
        const int colour = pixel(24 * 2 + 211, 16 * 2 + 43);
        if (colours.empty() || colours.back() != colour) {
            colours.push_back(colour);
        }
    };
    EXPECT_TRUE(runVadersMenu(program));
    EXPECT_EQ(program.problem.menuSpeed, 2);
    EXPECT_EQ(program.problem.problemType, 2);
    // Black, then 3, 2, 1 and black again at every pass while the cell is chosen.
    ASSERT_GE(colours.size(), 9U);
    // Nine colours are the first black and two whole cycles of four. A remainder of 1 means that
    // the blinking ended on black, not in the middle of a cycle.
    EXPECT_EQ(colours.size() % 4, 1U);
    for (size_t k = 0; k < colours.size(); ++k) {
        // The formula gives 0, 3, 2, 1 for k = 0 to 3 and 0 again at k = 4.
        EXPECT_EQ(colours[k], static_cast<int>((4 - k % 4) % 4)) << k;
    }
    EXPECT_EQ(vaders().rightCount, 0);
    EXPECT_EQ(program.game.gameScore, 0);
    EXPECT_EQ(vaders().columnDepth, (std::array<int, 4>{4, 4, 4, 4}));
    EXPECT_EQ(vaders().shooterColumn, 1);
}

TEST_F(VadersPlay, AQuitConfirmedInTheMenuLeavesIt) {
    machine.keyAt(machine.hundredths() + 10, keys::esc);
    machine.keyAt(machine.hundredths() + 100, "y");
    EXPECT_FALSE(runVadersMenu(program));
}

TEST_F(VadersPlay, TheFieldIsBlackWithTheBaseLineAndTheLevelIsTheMenusLessOne) {
    setUpField(2);
    // The helper adds one after the setup, so menu speed 2 must have left the level at 1 for this
    // to read 2.
    EXPECT_EQ(vaders().vadersLevel, 2);
    for (const auto& [x, y] : {std::pair{12, 30}, std::pair{298, 192}, std::pair{150, 100}}) {
        EXPECT_EQ(pixel(x, y), 0);
    }
    // Samples the base line at every 16th pixel, 19 points from 11 to 299, in colour 3.
    for (int x = 11; x <= 299; x += 16) {
        EXPECT_EQ(pixel(x, 173), 3);
    }
}

TEST_F(VadersPlay, EachLevelStartFlashesItsMessageAndDropsAWaveOfThatSize) {
    const std::vector<std::string> messages{"  PREPARE FOR LEVEL ONE INVASION!  ",
                                            " - ADVANCE TO LEVEL TWO INVASION - ",
                                            " ON GUARD FOR LEVEL THREE INVASION ",
                                            " MAKE WAY FOR LEVEL FOUR INVASION! ",
                                            " - LEVEL FIVE - MAXIMUM INVASION - "};
    for (int level = 1; level <= 5; ++level) {
        setUpField(1);
        vaders().columnDepth.fill(4);
        vaders().columnQueue = {};
        // The level start raises the level itself, so it is given one less than the level under
        // test: 0 leads to level 1 and its message.
        vaders().vadersLevel = level - 1;
        ASSERT_EQ(startVadersLevel(program), VadersOutcome::Going);
        EXPECT_EQ(vaders().vadersLevel, level);
        EXPECT_TRUE(machine.drew(messages[static_cast<size_t>(level - 1)]));
        int problems = 0;
        for (int column = 1; column <= 4; ++column) {
            // Depth counts from 4, so a column at depth 6 holds two problems and its queue must be
            // 8 bytes long. The wave may spread over the columns in any way; only the sum is
            // fixed.
            const int inColumn = depthOf(vaders(), column) - 4;
            EXPECT_EQ(queueOf(vaders(), column).size(), static_cast<size_t>(4 * inColumn));
            problems += inColumn;
        }
        EXPECT_EQ(problems, level);
    }
    EXPECT_TRUE(machine.drew(" RIGHT=0 WRONG=0 SCORE=0 "));
}

TEST_F(VadersPlay, LevelFiveStaysLevelFive) {
    setUpField(1);
    // Below the top the same call adds one, as from 4 to 5; here it must hold the level and still
    // show the message of level five.
    vaders().vadersLevel = 5;
    startVadersLevel(program);
    EXPECT_EQ(vaders().vadersLevel, 5);
    EXPECT_TRUE(machine.drew(" - LEVEL FIVE - MAXIMUM INVASION - "));
}

TEST_F(VadersPlay, ANewProblemPushesItsColumnDownOneRow) {
    setUpField(1);
    std::array<std::vector<int>, 4> rowFive;
    // Copies the pixels of one text row of a column. Column 1 spans x 15 to 79 and each further
    // column lies 72 pixels to the right; y 32 is the top of text row 5 and y 40 that of row 6.
    auto snapshot = [this](int column, int y) {
        std::vector<int> cells;
        for (int x = 72 * column - 57; x <= 72 * column + 7; ++x) {
            for (int dy = 0; dy < 8; ++dy) {
                cells.push_back(pixel(x, y + dy));
            }
        }
        return cells;
    };
    // Twelve drops cannot end the game even if they all land in one column: 4 + 12 = 16, and a
    // column is full at 20.
    for (int drop = 0; drop < 12; ++drop) {
        std::array<int, 4> before{};
        for (int column = 1; column <= 4; ++column) {
            before[static_cast<size_t>(column - 1)] = depthOf(vaders(), column);
            rowFive[static_cast<size_t>(column - 1)] = snapshot(column, 32);
        }
        ASSERT_EQ(dropProblem(program), VadersOutcome::Going);
        for (int column = 1; column <= 4; ++column) {
            const auto k = static_cast<size_t>(column - 1);
            if (depthOf(vaders(), column) != before[k]) {
                // What stood in row 5 before the drop must now stand in row 6, pixel for pixel.
                // For a column that was empty this means that row 6 is still blank.
                EXPECT_EQ(snapshot(column, 40), rowFive[k]) << "drop " << drop;
                const std::string& queue = queueOf(vaders(), column);
                // A new problem enters at the top of the column, so its record is the last four
                // bytes of the queue.
                EXPECT_TRUE(machine.drew(missingNumberText(queue.substr(queue.size() - 4))));
            } else {
                EXPECT_EQ(snapshot(column, 32), rowFive[k]) << "drop " << drop;
            }
        }
    }
}

TEST_F(VadersPlay, ARightShotScoresAndDestroysOnlyTheBottomProblem) {
    setUpField(2);
    fillColumn(3, 3);
    standUnder(3);
    const std::string queue = queueOf(vaders(), 3);
    // Set after the column is filled, so the problems are still made under the fixture's type 7.
    program.problem.problemType = 4;
    fireNumber(program, bottomNumber());
    EXPECT_EQ(vaders().rightCount, 1);
    // Type 4 times menu speed 2 times 10 gives the 80 points that the status line shows below.
    EXPECT_EQ(program.game.gameScore, 4 * 2 * 10);
    EXPECT_EQ(depthOf(vaders(), 3), 6);
    EXPECT_EQ(queueOf(vaders(), 3), queue.substr(4));
    // Three problems filled rows 5 to 7. Only row 7, the bottom one, may be blank after the shot;
    // the two above it stay where they were.
    EXPECT_FALSE(cellsDrawn(7, 21, 8));
    EXPECT_TRUE(cellsDrawn(6, 21, 6));
    EXPECT_TRUE(cellsDrawn(5, 21, 6));
    EXPECT_TRUE(machine.drew("9999999"));
    EXPECT_TRUE(machine.drew("0000000"));
    EXPECT_TRUE(machine.drew(" RIGHT=1 WRONG=0 SCORE=80 "));
    EXPECT_EQ(program.game.messageLine.empty(), false);
    EXPECT_TRUE(machine.drew(program.game.messageLine));
}

TEST_F(VadersPlay, TheShotRisesInItsColumnToJustBelowTheBottomProblem) {
    setUpField(1);
    fillColumn(2, 2);
    standUnder(2);
    const int n = bottomNumber();
    // The shot is drawn two characters wide, so 5 becomes " 5" and 12 stays "12"; without the
    // padding the filter below would miss the numbers under 10.
    const std::string digits = n < 10 ? " " + std::to_string(n) : std::to_string(n);
    // The setup has drawn texts and pictures of its own; with the lists emptied, what they hold
    // next comes from the shot.
    machine.texts.clear();
    machine.pictures.clear();
    fireNumber(program, n);
    std::vector<int> rows;
    for (const DrawnText& t : machine.texts) {
        if (t.text == digits && t.x == 8 * 14) {
            // Turns a pixel height into a text row counted from 1: y 152 is row 20.
            rows.push_back(t.y / 8 + 1);
        }
    }
    // Two problems fill rows 5 and 6, so the flight ends in row 7.
    EXPECT_EQ(rows, (std::vector<int>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7}));
    ASSERT_GE(machine.pictures.size(), 4U);
    for (size_t k = 0; k < 4; ++k) {
        // The first four pictures after firing run through buffers 25, 26, 27 and back to 25, all
        // at the same spot.
        EXPECT_EQ(machine.pictures[k].buffer, 25 + static_cast<int>(k % 3));
        EXPECT_EQ(machine.pictures[k].x, 91);
        EXPECT_EQ(machine.pictures[k].y, 161);
    }
}

TEST_F(VadersPlay, AWrongShotTellsWhyCostsHalfAndLosesTheKeysTypedAhead) {
    struct Case {
        int offset; // from the missing number; 99 for an empty column
        std::string message;
    };
    const std::vector<Case> cases{{-1, "THAT'S TOO LOW !!!"},
                                  {1, "THAT'S TOO HIGH !!!"},
                                  {99, "WHAT ARE YOU SHOOTING AT ???"}};
    for (const Case& c : cases) {
        setUpField(3);
        vaders().columnDepth.fill(4);
        vaders().columnQueue = {};
        program.problem.problemType = 2;
        program.game.gameScore = 100;
        vaders().wrongCount = 0;
        int n = 1;
        if (c.offset != 99) {
            // Makes new problems until the wrong number is itself one that can be fired, 1 to 12.
            // With offset -1 a missing number of 1 would give 0, and with offset 1 a 12 would give
            // 13. The column is emptied at each try, or the rejected problems would pile up
            // beneath the new one.
            do {
                vaders().columnDepth.fill(4);
                vaders().columnQueue = {};
                fillColumn(1, 1);
                standUnder(1);
            } while (bottomNumber() + c.offset < 1 || bottomNumber() + c.offset > 12);
            n = bottomNumber() + c.offset;
        } else {
            // Column 4 has been emptied, so the 1 fired here meets no problem at all.
            standUnder(4);
        }
        const std::string queue = queueOf(vaders(), vaders().shooterColumn);
        // Two keys typed ahead of the shot, which the miss must throw away.
        kit.pushKey("5");
        kit.pushKey("6");
        fireNumber(program, n);
        EXPECT_TRUE(machine.drew(c.message)) << c.message;
        EXPECT_EQ(vaders().wrongCount, 1);
        // A miss costs type 2 times speed 3 times 5, which is 30: half of what the same type and
        // speed earn for a hit.
        EXPECT_EQ(program.game.gameScore, 100 - 2 * 3 * 5);
        EXPECT_TRUE(kit.state().keyBuffer.empty());
        EXPECT_EQ(queueOf(vaders(), vaders().shooterColumn), queue);
    }
}

TEST_F(VadersPlay, TheScoreNeverGoesBelowNought) {
    setUpField(3);
    // The score is less than the cost of a miss: type 7 times speed 3 times 5 is 105. Column 1 has
    // no problem, so the 5 misses. The second shot starts from 0 and must leave it there.
    program.game.gameScore = 20;
    standUnder(1);
    fireNumber(program, 5);
    EXPECT_EQ(program.game.gameScore, 0);
    EXPECT_TRUE(machine.drew(" RIGHT=0 WRONG=1 SCORE=0 "));
    fireNumber(program, 5);
    EXPECT_EQ(program.game.gameScore, 0);
}

TEST_F(VadersPlay, RightNumbersTypedAheadAllFireAndOneWrongDiscardsTheRest) {
    setUpField(1);
    fillColumn(1, 4);
    standUnder(1);
    const std::string queue = queueOf(vaders(), 1);
    vaders().waveTime = kit.timeOfDay() + 3600; // no wave while the keys fire
    // Reads the missing number of problem k from the copied queue, four bytes to a problem, so the
    // keys are worked out before a hit shortens the live queue.
    auto key = [&queue](size_t k) { return fireKeyFor(static_cast<unsigned char>(queue[4 * k])); };
    // Byte 8 is the missing number of the third problem, which is at the bottom once two are shot.
    // The remainder by 12 plus one gives another valid number every time: 5 becomes 6 and 12
    // becomes 1.
    const std::string wrong = fireKeyFor(static_cast<unsigned char>(queue[8]) % 12 + 1);
    for (const std::string& k : {key(0), key(1), wrong, key(2), key(3)}) {
        kit.pushKey(k);
    }
    EXPECT_EQ(runPasses(10), VadersOutcome::Going);
    EXPECT_EQ(vaders().rightCount, 2);
    EXPECT_EQ(vaders().wrongCount, 1);
    // Two records of four bytes are gone. Had the keys behind the wrong one survived, they would
    // have shot the last two problems as well.
    EXPECT_EQ(queueOf(vaders(), 1), queue.substr(8));
    EXPECT_TRUE(kit.state().keyBuffer.empty());
}

TEST_F(VadersPlay, ArrowsMoveTheShooterAndWrapAtTheEnds) {
    setUpField(1);
    vaders().waveTime = kit.timeOfDay() + 3600;
    // The shooter starts in column 1, so the first left already wraps to 4, and the fourth move
    // wraps back from 4 to 1.
    const std::vector<std::pair<std::string, int>> moves{
        {keys::left, 4},
        {keys::left, 3},
        {keys::right, 4},
        {keys::right, 1},
        {keys::right, 2},
    };
    for (const auto& [key, column] : moves) {
        kit.pushKey(key);
        runPasses(1);
        EXPECT_EQ(vaders().shooterColumn, column);
        EXPECT_EQ(program.vaders.shooterX, vaders().columnX[static_cast<size_t>(column - 1)]);
        EXPECT_EQ(machine.pictures.back().x, program.vaders.shooterX);
    }
}

struct AimCase {
    int column;             // where the shooter stands; column 2 holds two problems
    const char* shownText;  // the explanation stops once this is drawn
    const char* absentText; // and must not have drawn this
};

// X explains the bottom problem of the shooter's column, and nothing under
// an empty one.
const AimCase aimCases[] = {
    {2, "THE COMPLETE EQUATION IS 4 x 3 = 12", "NOTHING TO EXPLAIN"},
    {3, "THERE IS NOTHING TO EXPLAIN!", "THE COMPLETE EQUATION IS"},
};

TEST_F(VadersPlay, XExplainsTheBottomProblemOfTheShootersColumn) {
    for (const AimCase& c : aimCases) {
        SCOPED_TRACE(c.column);
        setUpField(1);
        vaders().waveTime = kit.timeOfDay() + 3600;
        // The first record is the bottom problem, 4 x 3 = 12 with the 3 missing, and the second
        // lies above it. An explanation of the wrong end of the queue would show 6 + 5 = 11
        // instead.
        queueOf(vaders(), 2) = record(3, 4, 'x', 12) + record(5, 6, '+', 11);
        depthOf(vaders(), 2) = invading::emptyDepth + 2;
        standUnder(c.column);
        // The machine's list of texts outlives a case; what the first case drew would break the
        // check for the absent text in the second.
        machine.texts.clear();
        kit.pushKey("X");
        machine.stopOnText(c.shownText);
        // The explanation does not return to the test by itself, so the run is cut short when the
        // expected text is drawn. This second stop, after 60 seconds of machine time, keeps a text
        // that never comes from hanging the test, and the check on the drawn text then fails.
        machine.stopAfter(machine.hundredths() + 6000);
        EXPECT_THROW(runPasses(1), test_support::TestStop);
        EXPECT_TRUE(machine.drew(c.shownText));
        EXPECT_FALSE(machine.drew(c.absentText));
    }
}

TEST_F(VadersPlay, TheIdleShooterCyclesItsThreeFramesEveryPass) {
    setUpField(1);
    vaders().waveTime = kit.timeOfDay() + 3600;
    machine.pictures.clear();
    // Two full turns of three frames and one more, so the step from 24 back to 22 is seen twice.
    runPasses(7);
    std::vector<int> buffers;
    for (const auto& picture : machine.pictures) {
        buffers.push_back(picture.buffer);
    }
    EXPECT_EQ(buffers, (std::vector<int>{22, 23, 24, 22, 23, 24, 22}));
}

TEST_F(VadersPlay, TheLevelRisesAtTwentyFortySixtyAndEightyRightAnswers) {
    struct Case {
        int level;
        int rightBefore;
        std::string message; // empty: no rise
    };
    // The level looks at its own mark, 20 times the level. The 20th right answer lifts level 1 but
    // not level 2, which waits for the 40th, and the 100th leaves level 5 alone.
    const std::vector<Case> cases{{1, 19, " - ADVANCE TO LEVEL TWO INVASION - "},
                                  {2, 19, ""},
                                  {2, 39, " ON GUARD FOR LEVEL THREE INVASION "},
                                  {3, 39, ""},
                                  {3, 59, " MAKE WAY FOR LEVEL FOUR INVASION! "},
                                  {4, 79, " - LEVEL FIVE - MAXIMUM INVASION - "},
                                  {5, 99, ""}};
    for (const Case& c : cases) {
        setUpField(1);
        vaders().columnDepth.fill(4);
        vaders().columnQueue = {};
        vaders().vadersLevel = c.level;
        vaders().rightCount = c.rightBefore;
        fillColumn(1, 1);
        standUnder(1);
        vaders().waveTime = kit.timeOfDay();
        // Messages of earlier cases must not linger, since a case without a rise checks that none
        // was drawn.
        machine.texts.clear();
        kit.pushKey(fireKeyFor(bottomNumber()));
        runPasses(1);
        EXPECT_EQ(vaders().rightCount, c.rightBefore + 1);
        const int expected = c.message.empty() ? c.level : c.level + 1;
        EXPECT_EQ(vaders().vadersLevel, expected) << c.level << " " << c.rightBefore;
        if (!c.message.empty()) {
            EXPECT_TRUE(machine.drew(c.message)) << c.message;
        } else {
            EXPECT_FALSE(machine.drew("INVASION"));
        }
    }
}

TEST_F(VadersPlay, AWaveComesEveryFiveSecondsOfTheClock) {
    program.config.soundOn = false; // the tones of a wave take time of their own
    setUpField(1);
    vaders().waveTime = kit.timeOfDay();
    std::vector<double> waves;
    while (waves.size() < 4) {
        const double before = vaders().waveTime;
        ASSERT_EQ(runPasses(1), VadersOutcome::Going);
        // A change of waveTime is the sign that the pass dropped a wave. Four waves give three
        // gaps to measure.
        if (vaders().waveTime != before) {
            waves.push_back(machine.hundredths());
        }
    }
    for (size_t k = 1; k < waves.size(); ++k) {
        // The gap is 500 hundredths, with 2 allowed because the time is read after the pass has
        // ended.
        EXPECT_NEAR(waves[k] - waves[k - 1], 500, 2);
    }
}

TEST_F(VadersPlay, The16thProblemOfAColumnEndsTheGameAtOnce) {
    setUpField(3);
    for (int column = 1; column <= 4; ++column) {
        // Fifteen problems bring each column to depth 19, so the next drop fills a column wherever
        // it lands.
        fillColumn(column, 15);
    }
    standUnder(2);
    // A right answer waits in the buffer. It must stay there unfired, for the game ends before the
    // player gets another shot.
    kit.pushKey(fireKeyFor(bottomNumber()));
    vaders().vadersLevel = 3;
    ASSERT_EQ(dropWave(program), VadersOutcome::GameOver);
    const int full = fullColumn(vaders());
    EXPECT_EQ(depthOf(vaders(), full), 20);
    // Sixteen records of four bytes: the problem that fills the column is queued like the others.
    EXPECT_EQ(queueOf(vaders(), full).size(), 64U);
    int problems = 0;
    for (int column = 1; column <= 4; ++column) {
        problems += depthOf(vaders(), column) - 4;
    }
    // Four columns of 15 make 60, and of the three problems due at level 3 only the first was
    // added.
    EXPECT_EQ(problems, 61); // the rest of the wave never dropped
    EXPECT_EQ(vaders().rightCount, 0);
    EXPECT_EQ(kit.state().keyBuffer.size(), 1U);
}

TEST_F(VadersPlay, TheGameOverStrikesTheFullColumnFirstAndRecordsTheScore) {
    setUpField(1);
    fillColumn(3, 16);
    program.game.gameScore = 70;
    machine.keyOnText("PRESS SPACEBAR TO CONTINUE", " ", 100); // the table
    machine.keyOnText("PRESS SPACEBAR TO CONTINUE!", " ", 50);
    std::string struck;
    // Looks at one pixel for each column, at x 21, 92, 163 and 234 just above the base line, and
    // notes the column when it first lights up. Columns first seen in the same wait would be noted
    // in rising order, so "3142" needs 3 to come before 1 and 4 before 2.
    machine.onWait = [&](Kit&, std::int64_t) {
        for (char d = '1'; d <= '4'; ++d) {
            if (struck.find(d) == std::string::npos && pixel(71 * (d - '0') - 50, 170) != 0) {
                struck += d;
            }
        }
    };
    ASSERT_EQ(showVadersGameOver(program), VadersOutcome::Going);
    EXPECT_EQ(struck, "3142");
    EXPECT_TRUE(machine.drew("        G A M E    O V E R        "));
    EXPECT_TRUE(machine.drew(" PRESS P TO PRINT CERTIFICATE! "));
    EXPECT_TRUE(machine.drew("HIGH SCORES"));
    EXPECT_EQ(program.records.scoreTables[2][0].name, "ANN");
}

TEST_F(VadersPlay, PInTheFinalBoxPrintsTheCertificate) {
    setUpField(1);
    fillColumn(1, 16);
    program.game.gameScore = 40;
    machine.keyOnText("PRESS SPACEBAR TO CONTINUE", " ", 100); // the table
    machine.keyOnText("PRINT CERTIFICATE!", "p", 100);
    machine.keyOnText("THE CERTIFICATE SCREEN", " ", 100);
    machine.keyOnText("SCORE = 40", "Z", 300);
    machine.keyOnText("SCORE = 40", " ", 600);
    ASSERT_EQ(showVadersGameOver(program), VadersOutcome::Going);
    const DrawnText* certificate = machine.lastText("SCORE = 40");
    ASSERT_NE(certificate, nullptr);
    // The final box was last drawn after the certificate, so printing leads back to the box and
    // not straight out of the game over.
    EXPECT_GT(machine.lastText("PRINT CERTIFICATE!")->micros, certificate->micros);
}

TEST_F(VadersPlay, AConfirmedQuitInPlayLeavesTheGameUnrecorded) {
    setUpField(1);
    vaders().waveTime = kit.timeOfDay();
    kit.pushKey(keys::esc);
    // Escape is in the buffer already, while the answer comes a second later, when the question is
    // up. The 200 passes are only a bound: without a quit they end in Going and the check fails.
    machine.keyAt(machine.hundredths() + 100, "y");
    EXPECT_EQ(runPasses(200), VadersOutcome::Quit);
    EXPECT_TRUE(program.keys.quitAnswer);
}

TEST_F(VadersPlay, SelfPlayShootsEveryProblemAtLevelFiveWithAllFourOperations) {
    program.game.autoPlay = true;
    // Settings that self-play must replace: the checks at the end expect numbers up to 12 and all
    // four operators.
    program.problem.highestNumber = 4;
    program.problem.operatorSet = "++++";
    setUpField(1);
    vaders().vadersLevel = 0;
    // Three minutes on the machine's clock. A self-play that does not lose never returns, so the
    // stop is the good ending and a normal return is the failure.
    machine.stopAfter(machine.hundredths() + 3 * 60 * 100);
    try {
        playVadersGame(program);
        FAIL() << "self-play lost its game";
    } catch (const TestStop&) {
    }
    EXPECT_EQ(vaders().wrongCount, 0);
    EXPECT_GT(vaders().rightCount, 100);
    EXPECT_EQ(vaders().vadersLevel, 5);
    EXPECT_EQ(program.problem.highestNumber, 12);
    EXPECT_EQ(program.problem.operatorSet, "+-x/");
    for (const auto& picture : machine.pictures) {
        EXPECT_NE(picture.buffer, 1) << "a robot at level 5";
    }
}

// While the game plays, a player who leaves the page gets P typed for him
// (the game pauses); on a hot key's screen, the quit question, and after
// the game nothing is.
TEST_F(VadersPlay, ThePauseKeyIsTheAwayKeyOnlyWhileTheGamePlays) {
    setUpField(1);
    watchAwayKeysAndQuit();
    playVadersGame(program);
    EXPECT_TRUE(program.keys.quitAnswer);
    EXPECT_EQ(awayKeys, (std::vector<std::string>{"", keys::pause, ""}));
    // After a quit the kit itself must hold no away key, or a P could still be typed for the
    // player on the screen that follows.
    EXPECT_EQ(kit.awayKey(), "");
}

TEST_F(VadersPlay, EscapeHandsSelfPlayBackWithItsSettingsKept) {
    program.game.autoPlay = true;
    setUpField(1);
    const double escapeAt = machine.hundredths() + 2000;
    machine.keyAt(escapeAt, keys::esc);
    // Columns run from 1 to 4, so 0 means that self-play has not yet handed over.
    int columnAtEscape = 0;
    machine.onWait = [&](Kit&, std::int64_t) {
        // The arrows are scheduled only once self-play is off, and only once, so it is the
        // player's keys that move the shooter.
        if (columnAtEscape == 0 && !program.game.autoPlay) {
            columnAtEscape = vaders().shooterColumn;
            machine.keyAt(machine.hundredths() + 20, keys::right);
            machine.keyAt(machine.hundredths() + 40, keys::right);
        }
    };
    // Leaves time for both arrows, 20 and 40 hundredths after the handover, and then ends a game
    // that would otherwise play on.
    machine.stopAfter(escapeAt + 150);
    try {
        playVadersGame(program);
    } catch (const TestStop&) {
    }
    ASSERT_NE(columnAtEscape, 0);
    EXPECT_FALSE(program.keys.quitAnswer);
    // Two steps to the right with the wrap: from column 1 to 3, and from column 3 over 4 to 1.
    EXPECT_EQ(vaders().shooterColumn, (columnAtEscape + 1) % 4 + 1);
    EXPECT_EQ(vaders().vadersLevel, 5);
    EXPECT_EQ(program.problem.operatorSet, "+-x/");
}

} // namespace
} // namespace zarnix::testing
