// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>
#include <vector>

#include "climber_fixture.h"

namespace zarnix::testing {
namespace {

using Outcome = ClimberOutcome;

// Plays Climber on a scripted machine and checks the counters, the drawn texts and the pixels it
// leaves. The game functions run to their end before a test gets control back, so keys are
// arranged beforehand, by time or by the text whose drawing sets them off. Where a game would go
// on, the machine throws TestStop at a chosen text or time and runUntilStopped catches it. Tests
// of single steps lay out their own play area, while whole games start from freshGame and often
// lose their lives through bumpAtEveryStart.
class ClimberGame : public ClimberTest {
  protected:
    // Runs until the machine stops it; false when the game ended first.
    template <typename Step> bool runUntilStopped(Step step) {
        // Only TestStop counts as the arranged end; any other exception goes through and fails the
        // test.
        try {
            step();
        } catch (const TestStop&) {
            return true;
        }
        return false;
    }
    // Whenever the climber stands at its start with lives left, Left and Up
    // are typed: it turns to x 57, where no floor has a hole, and jumps.
    void bumpAtEveryStart() {
        machine.onWait = [this](Kit&, std::int64_t) {
            const ClimberState& c = climber();
            // The position and bob tests silence the hook once the climber has moved off, and the
            // empty buffer keeps it from typing a second pair before the first is read. With no
            // lives left it types nothing, so the match score and the screens after it get just
            // the keys the test sends.
            if (c.climberLives > 0 && c.climberX == climbing::startX &&
                c.climberY == climbing::bottomFloorY && c.bob == 0 &&
                kit.state().keyBuffer.empty()) {
                kit.pushKey(keys::left);
                kit.pushKey(keys::up);
            }
        };
    }
    // playClimberGame carries on from these counters instead of resetting them, so a test may
    // change some of them after this call and before the game.
    void freshGame() {
        climber().climberLevel = 1;
        climber().climberLives = 3;
        climber().solvedCount = 0;
        program.game.gameScore = 0;
    }
};

TEST_F(ClimberGame, TheProblemSetUpCutsHolesHangsNumbersAndPlacesEverything) {
    ASSERT_EQ(setUpClimberProblem(program), Outcome::Going);
    const ClimberState& c = climber();
    for (int k = 1; k <= 3; ++k) {
        const int hole = c.holeLeft(k);
        ASSERT_GE(hole, 60);
        ASSERT_LE(hole, 244);
        // The floors begin at rows 68, 100 and 132 and are three pixels thick; the loop looks at
        // the first and last row of each. A hole is 16 pixels wide, so hole and hole + 15 are open
        // and the pixels beside them are solid.
        const int floor = 32 * k + 36;
        for (int y = floor; y <= floor + 2; y += 2) {
            EXPECT_EQ(pixel(hole, y), 0);
            EXPECT_EQ(pixel(hole + 15, y), 0);
            EXPECT_NE(pixel(hole - 1, y), 0);
            EXPECT_NE(pixel(hole + 16, y), 0);
        }
    }
    // Two holes of 16 pixels that start at least 15 apart share one column at most, so there is no
    // straight way up through neighbouring floors. Holes 1 and 3 are not compared and may line up.
    EXPECT_GE(std::abs(c.holeLeft(1) - c.holeLeft(2)), 15);
    EXPECT_GE(std::abs(c.holeLeft(2) - c.holeLeft(3)), 15);
    EXPECT_EQ(c.slotNumber(c.answerSlot), program.problem.correctAnswer);
    for (int k = 1; k <= 8; ++k) {
        const int value = c.slotNumber(k);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 144);
        // The right answer may hang in one slot only.
        if (k != c.answerSlot) {
            EXPECT_NE(value, program.problem.correctAnswer);
        }
    }
    EXPECT_EQ(program.game.messageLine, resultFormText(program));
    EXPECT_TRUE(machine.drew(resultFormText(program)));
    EXPECT_TRUE(machine.drew("SCORE=0 LEVEL=1 LIVES=3"));
    EXPECT_EQ(c.climberX, climbing::startX);
    EXPECT_EQ(c.climberY, climbing::bottomFloorY);
    EXPECT_EQ(pixel(60, 154), 3);
    for (int k = 1; k <= 4; ++k) {
        // The balls start at x 60, 120, 180 and 240, the odd ones rolling right and the even ones
        // left, by one pixel a step at level 1.
        EXPECT_EQ(c.ballLeft(k), 60 * k);
        EXPECT_EQ(c.ballStep(k), k % 2 == 1 ? 1 : -1);
        EXPECT_EQ(pixel(60 * k + 1, 32 * k + 32), 3);
    }
}

TEST_F(ClimberGame, TheNumbersHangInTheirCellsTopLeftFirst) {
    ASSERT_EQ(setUpClimberProblem(program), Outcome::Going);
    const int rows[] = {6, 10, 14, 18};
    std::vector<const DrawnText*> numbers;
    for (const DrawnText& t : machine.texts) {
        // Picks the numbers out of all drawn texts by their place. The filter is wider than the
        // cells themselves; the count of eight and the exact positions below make it strict.
        if (t.y % 8 == 0 && (t.x == 32 || t.x >= 264) && t.y >= 40 && t.y <= 136) {
            numbers.push_back(&t);
        }
    }
    ASSERT_EQ(numbers.size(), 8u);
    for (int k = 1; k <= 8; ++k) {
        const DrawnText& t = *numbers[static_cast<size_t>(k - 1)];
        // Text rows count from one and are 8 pixels high: slots 1 and 2 use row 6, so y 40, and
        // slots 7 and 8 use row 18, so y 136. Odd slots hang on the left, even ones on the right.
        EXPECT_EQ(t.y, 8 * (rows[(k - 1) / 2] - 1));
        EXPECT_EQ(t.x, k % 2 == 1 ? 32 : 264);
        std::string expected = std::to_string(climber().slotNumber(k));
        // Right-aligned in three places, so 7 is drawn as two blanks and a 7. A number of more
        // than three digits would make the count wrap around, but the slots stop at 144.
        expected.insert(0, 3 - expected.size(), ' ');
        EXPECT_EQ(t.text, expected);
    }
}

TEST_F(ClimberGame, LevelAdvancesAtTwentyFortySixtyAndEighty) {
    struct Case {
        int solved, level;
        const char* message; // nullptr: no advance
    };
    // An advance needs both the count and the level that goes with it: 40 solved at level 1
    // changes nothing. 19 and 21 show that the count must match exactly, and 100 at level 5 that
    // no sixth level follows there.
    const Case cases[] = {
        {20, 1, "ADVANCE TO LEVEL TWO"},
        {40, 2, "ADVANCE TO LEVEL THREE"},
        {60, 3, "ADVANCE TO  LEVEL FOUR"},
        {80, 4, "ADVANCE TO  LEVEL FIVE"},
        {19, 1, nullptr},
        {21, 1, nullptr},
        {40, 1, nullptr},
        {100, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solved);
        // A message left over from the case before would otherwise count for this one.
        machine.texts.clear();
        climber().solvedCount = c.solved;
        climber().climberLevel = c.level;
        climber().climberLives = 2;
        ASSERT_EQ(setUpClimberProblem(program), Outcome::Going);
        const int level = c.message ? c.level + 1 : c.level;
        EXPECT_EQ(climber().climberLevel, level);
        EXPECT_EQ(climber().climberLives, c.message ? 3 : 2);
        // The balls take the new level as their speed, so the advance must happen before they are
        // set rolling.
        EXPECT_EQ(climber().ballStep(1), level);
        EXPECT_EQ(climber().ballStep(2), -level);
        if (c.message) {
            EXPECT_TRUE(machine.drew(c.message));
        }
        EXPECT_FALSE(machine.drew("ADVANCE TO") && !c.message);
        const std::string line = "SCORE=0 LEVEL=" + std::to_string(level) +
                                 " LIVES=" + std::to_string(climber().climberLives);
        EXPECT_TRUE(machine.drew(line)) << line;
    }
}

TEST_F(ClimberGame, TheLevelAdvanceLeavesThePlayAreaAsItFoundIt) {
    showPicture(program, PictureCode::climberPlayArea);
    // A copy of the whole screen, so a single pixel left behind by the message fails the test.
    const auto before = kit.state().screen;
    advanceClimberLevel(program);
    EXPECT_EQ(kit.state().screen, before);
    EXPECT_EQ(climber().climberLevel, 2);
    EXPECT_EQ(climber().climberLives, 4);
}

TEST_F(ClimberGame, AKnockedAnswerScoresByStoreyTypeAndLevel) {
    struct Case {
        int floorY, type, level;
        long points;
    };
    // The points are 10 times storey, type and level, with the storey counted from the bottom:
    // floorY 154 is 1 and 58 is 4. So 122 with type 3 at level 2 gives 10 * 2 * 3 * 2 = 120, and
    // 58 with type 7 at level 5 gives 1400.
    const Case cases[] = {
        {154, 1, 1, 10},
        {122, 1, 1, 20},
        {90, 1, 1, 30},
        {58, 1, 1, 40},
        {122, 3, 2, 120},
        {154, 7, 5, 350},
        {58, 7, 5, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.floorY) + " type " + std::to_string(c.type));
        layOutPlayArea(200, 140, 200);
        program.problem.problemType = c.type;
        climber().climberLevel = c.level;
        climber().solvedCount = 4;
        // Gives the left-hand slot of the storey: 154 gives 128 / 16 - 1 = 7, and 58 gives 32 / 16
        // - 1 = 1. It has to follow layOutPlayArea, which sets the slot to 7.
        climber().answerSlot = (c.floorY - 26) / 16 - 1;
        program.game.gameScore = 1000;
        placeClimber(36, c.floorY);
        ASSERT_EQ(climberJump(program), Outcome::Solved);
        celebrateAnswer(program);
        const Picture& saved = *kit.state().buffers[13];
        EXPECT_EQ(program.game.gameScore, 1000 + c.points);
        EXPECT_EQ(climber().solvedCount, 5);
        EXPECT_TRUE(machine.drew("   2 + 3 = 5  "));
        const std::string line = "SCORE=" + std::to_string(1000 + c.points) +
                                 " LEVEL=" + std::to_string(c.level) + " LIVES=3";
        EXPECT_TRUE(machine.drew(line)) << line;
        // The dance is drawn on a saved screen and vanishes with it.
        int differing = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                // The saved screen lies in the buffer from row 200 down, hence y + 200.
                differing += pixel(x, y) != saved.at(x, y + 200) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ClimberGame, ALostLifeWalksBackThroughTheHolesAndRollsTheBallsHome) {
    layOutPlayArea(100, 200, 120);
    climber().climberLevel = 3;
    parkBall(1, 150, 3);
    parkBall(2, 40, -3);
    parkBall(3, 250, 3);
    parkBall(4, 100, -3);
    placeClimber(230, 58);
    struct Seen {
        int x, y;
    };
    std::vector<Seen> path;
    // Notes where the climber is at each wait; this is the only view of the walk, since
    // loseClimberLife returns when it is over.
    machine.onWait = [&](Kit&, std::int64_t) {
        path.push_back({climber().climberX, climber().climberY});
    };
    ASSERT_EQ(loseClimberLife(program), Outcome::Going);
    machine.onWait = nullptr;

    EXPECT_EQ(climber().climberLives, 2);
    EXPECT_TRUE(machine.drew("SCORE=0 LEVEL=3 LIVES=2"));
    EXPECT_EQ(climber().climberX, climbing::startX);
    EXPECT_EQ(climber().climberY, climbing::bottomFloorY);
    EXPECT_EQ(climber().floorY, climbing::bottomFloorY);
    EXPECT_EQ(climber().climberDX, climbing::stride);
    EXPECT_EQ(climber().bob, 0);
    EXPECT_EQ(pixel(60, 154), 3);
    for (int k = 1; k <= 4; ++k) {
        // At three pixels a step a ball can pass its home at 60 * k without landing on it, so a
        // miss of up to one step is accepted.
        EXPECT_LE(std::abs(climber().ballLeft(k) - 60 * k), 3) << k;
        EXPECT_EQ(pixel(climber().ballLeft(k) + 1, 32 * k + 32), 3) << k;
    }
    EXPECT_EQ(climber().ballStep(1), 3);
    EXPECT_EQ(climber().ballStep(4), -3);

    // Every floor is passed where its hole is, and the walk goes down only.
    const int holes[] = {100, 200, 120};
    int lowest = 0;
    for (const Seen& s : path) {
        if (s.y < 58 || s.x < 29) {
            continue; // the bursts, before the walk
        }
        EXPECT_GE(s.y, lowest);
        lowest = s.y;
        for (int k = 0; k < 3; ++k) {
            const int floor = 32 * k + 68;
            // The climber covers rows y to y + 9 and a floor three rows, so this is true while the
            // two overlap. Standing on the top floor at y 58 it reaches row 67, just above the
            // floor at 68, and does not count as passing through.
            if (s.y <= floor + 2 && s.y + 9 >= floor) {
                EXPECT_GE(s.x, holes[k]) << s.y;
                EXPECT_LE(s.x + 6, holes[k] + 15) << s.y;
            }
        }
    }
    // Shows that the walk was seen to its end; with an empty path the checks in the loop would
    // pass without testing anything.
    EXPECT_EQ(lowest, 154);
}

TEST_F(ClimberGame, AfterALostLifeTheSameProblemAndNumbersStay) {
    ASSERT_EQ(setUpClimberProblem(program), Outcome::Going);
    const ProblemState problem = program.problem;
    const auto slots = climber().slotValue;
    std::vector<std::uint8_t> numberCells;
    // This area holds the four rows of numbers, the last from y 136, and also the floors with
    // their holes and the upper balls. Anything the burst or the walk back leaves there shows as a
    // difference.
    for (int y = 40; y < 144; ++y) {
        for (int x = 32; x < 288; ++x) {
            numberCells.push_back(static_cast<std::uint8_t>(pixel(x, y)));
        }
    }
    climber().bob = 0;
    ASSERT_EQ(loseClimberLife(program), Outcome::Going);
    EXPECT_EQ(program.problem.correctAnswer, problem.correctAnswer);
    EXPECT_EQ(program.problem.firstOperand, problem.firstOperand);
    EXPECT_EQ(climber().slotValue, slots);
    std::vector<std::uint8_t> after;
    for (int y = 40; y < 144; ++y) {
        for (int x = 32; x < 288; ++x) {
            after.push_back(static_cast<std::uint8_t>(pixel(x, y)));
        }
    }
    EXPECT_EQ(after, numberCells);
}

TEST_F(ClimberGame, SelfPlaySolvesEveryProblemFromSlotSeven) {
    freshGame();
    program.game.autoPlay = true;
    program.problem.menuSpeed = 1;
    // The problem's line is drawn three times for each problem, so the 24th drawing belongs to the
    // eighth, when seven are solved.
    machine.stopOnText(" = ?", 3 * 8); // the eighth problem
    ASSERT_TRUE(runUntilStopped([&] { playClimberGame(program); }));
    EXPECT_EQ(climber().solvedCount, 7);
    EXPECT_EQ(climber().climberLives, 3);
    EXPECT_EQ(climber().answerSlot, 7);
    EXPECT_EQ(program.problem.menuSpeed, 3);
    // Slot 7 is on the bottom storey, so at type 1 and level 1 each of the seven answers earns 10.
    EXPECT_EQ(program.game.gameScore, 70);
    EXPECT_FALSE(machine.drew("YOU "));
}

TEST_F(ClimberGame, SelfPlayReachesLevelTwoWithABonusLife) {
    freshGame();
    program.game.autoPlay = true;
    // Twenty answers at 10 points make 200, and the advance adds a life to the three. The stop
    // comes before anything is solved at level 2.
    machine.stopOnText("SCORE=200 LEVEL=2 LIVES=4");
    ASSERT_TRUE(runUntilStopped([&] { playClimberGame(program); }));
    EXPECT_TRUE(machine.drew("ADVANCE TO LEVEL TWO"));
    EXPECT_EQ(climber().solvedCount, 20);
}

TEST_F(ClimberGame, EscWhileTheNumbersAppearEndsSelfPlay) {
    program.game.autoPlay = true;
    // During self-play Esc only hands control back to the player. No quit is recorded, so the
    // set-up still ends with Going.
    machine.keyOnText(" = ?", keys::esc, 400);
    ASSERT_EQ(setUpClimberProblem(program), Outcome::Going);
    EXPECT_FALSE(program.game.autoPlay);
    EXPECT_FALSE(program.keys.quitAnswer);
    EXPECT_EQ(climber().answerSlot, 7); // drawn before the Esc came
}

TEST_F(ClimberGame, ThreeLivesLostLeadToTheMatchScoreAndAWinGoesOn) {
    freshGame();
    // These differ from a new game's values, so the checks below can tell a game that goes on from
    // one that was started again.
    climber().climberLevel = 2;
    climber().solvedCount = 7;
    program.game.gameScore = 250;
    bumpAtEveryStart();
    // The entries in the cycle are written with a letter O, not a zero. 5O wins here because 5 is
    // the tens digit of 250.
    machine.keyOnText("5O <<", " ");
    // The first problem draws its line three times and keeps it through the lost lives, so the
    // fourth drawing comes after the match is won.
    machine.stopOnText(" = ?", 4); // the next problem's line
    ASSERT_TRUE(runUntilStopped([&] { playClimberGame(program); }));
    EXPECT_EQ(machine.countTexts("YOU BUMPED YOUR HEAD!"), 3);
    EXPECT_TRUE(machine.drew("M A T C H    S C O R E"));
    EXPECT_TRUE(machine.drew(">> 50"));
    EXPECT_TRUE(machine.drew("HOORAY, ANN!"));
    EXPECT_TRUE(machine.drew("ONE EXTRA LIFE FREE !!"));
    EXPECT_FALSE(machine.drew("SCORE = 250")); // no game over
    EXPECT_EQ(climber().climberLives, 1);
    EXPECT_EQ(climber().climberLevel, 2);
    EXPECT_EQ(climber().solvedCount, 7);
    EXPECT_EQ(program.game.gameScore, 250);
    EXPECT_TRUE(machine.drew("SCORE=250 LEVEL=2 LIVES=1"));
}

TEST_F(ClimberGame, ALostMatchRecordsTheGameOnceAndShowsTheGameOverScreen) {
    freshGame();
    program.game.gameScore = 250;
    bumpAtEveryStart();
    // The tens digit of 250 is 5, so stopping at 1O loses the match.
    machine.keyOnText("1O <<", " ");
    machine.keyOnText(" HIGH SCORES", " ", 800);
    machine.keyOnText("PRINT CERTIFICATE!", "Z", 100);
    machine.keyOnText("PRINT CERTIFICATE!", " ", 300);
    EXPECT_EQ(playClimberGame(program), Outcome::Going);
    EXPECT_TRUE(machine.drew("SORRY, ANN!"));
    EXPECT_TRUE(machine.drew("  NO MATCH THIS TIME  "));
    EXPECT_EQ(machine.countTexts(" HIGH SCORES"), 1);
    EXPECT_EQ(program.records.scoreTables[0][0].name, "ANN");
    // The drawing times give the order: the high scores come first, then the game over screen with
    // its score.
    EXPECT_GT(machine.lastText("SCORE = 250")->micros, machine.lastText(" HIGH SCORES")->micros);
    EXPECT_TRUE(machine.drew("PRESS SPACEBAR TO CONTINUE"));
    EXPECT_TRUE(machine.drew("PRESS P TO"));
    EXPECT_FALSE(machine.drew("HOORAY"));
    EXPECT_FALSE(machine.drew("PLAYER!"));
    EXPECT_EQ(climber().climberLives, 0);
}

TEST_F(ClimberGame, POnTheGameOverScreenPrintsTheCertificateAndTheShowGoesOn) {
    freshGame();
    bumpAtEveryStart();
    machine.keyOnText("1O <<", " ");
    machine.keyOnText(" HIGH SCORES", " ", 100);
    machine.keyOnText("PRINT CERTIFICATE!", "p", 100);
    machine.keyOnText("PRINT CERTIFICATE!", " ", 400);
    // The last argument picks the second drawing of the text. The first belongs to the game over
    // screen and the second to the certificate, so these keys wait for the certificate.
    machine.keyOnText("SCORE = 0", "Z", 300, 2);
    machine.keyOnText("SCORE = 0", " ", 800, 2);
    EXPECT_EQ(playClimberGame(program), Outcome::Going);
    EXPECT_EQ(machine.countTexts("SCORE = 0"), 2); // the game over's and the certificate's
    EXPECT_GT(machine.lastText("ANN")->micros, machine.lastText("PRINT CERTIFICATE!")->micros);
    EXPECT_EQ(machine.countTexts("PRINT CERTIFICATE!"), 1);
    EXPECT_FALSE(machine.drew("PLAYER!"));
}

TEST_F(ClimberGame, TakingTurnsAsksForThePlayerAfterTheGameOver) {
    freshGame();
    program.config.takeTurns = true;
    bumpAtEveryStart();
    machine.keyOnText("1O <<", " ");
    machine.keyOnText(" HIGH SCORES", " ", 100);
    machine.keyOnText("PRINT CERTIFICATE!", " ", 100);
    // The Esc leaves the list of players, which comes up because takeTurns is set.
    machine.keyOnText("PLAYER!", keys::esc, 100);
    EXPECT_EQ(playClimberGame(program), Outcome::Going);
    const DrawnText* roster = machine.lastText("PLAYER!");
    ASSERT_NE(roster, nullptr);
    EXPECT_GT(roster->micros, machine.lastText("PRINT CERTIFICATE!")->micros);
}

TEST_F(ClimberGame, AConfirmedQuitEndsTheGameFromMenuNumbersAndPlay) {
    showPicture(program, PictureCode::climberMenu);
    kit.pushKey(keys::esc);
    machine.keyAt(machine.hundredths() + 100, "y");
    EXPECT_FALSE(runClimberMenu(program));
    EXPECT_TRUE(program.keys.quitAnswer);

    // quitAnswer keeps its last value, so it is cleared before each part; otherwise the next check
    // could pass on the answer given earlier.
    program.keys.quitAnswer = false;
    machine.keyOnText(" = ?", keys::esc, 300);
    machine.keyOnText(" = ?", "Y", 400);
    EXPECT_EQ(setUpClimberProblem(program), Outcome::Quit);

    program.keys.quitAnswer = false;
    layOutPlayArea(100, 160, 100);
    kit.pushKey("q");
    // Refused first, then confirmed on the same play area: a no must leave both the result and
    // quitAnswer as if no key had come.
    machine.keyAt(machine.hundredths() + 100, "n");
    EXPECT_EQ(climberWalkingTick(program), Outcome::Going);
    EXPECT_FALSE(program.keys.quitAnswer);
    kit.pushKey("q");
    machine.keyAt(machine.hundredths() + 100, "y");
    EXPECT_EQ(climberWalkingTick(program), Outcome::Quit);
}

TEST_F(ClimberGame, TheSoundKeyWorksWhileTheNumbersAppear) {
    machine.keyOnText(" = ?", "s", 400);
    ASSERT_EQ(setUpClimberProblem(program), Outcome::Going);
    EXPECT_FALSE(program.config.soundOn);
}

// SetUp runs after the fixture's constructor, so the pictures are in memory when it draws the play
// area that the match score comes up over.
class MatchScore : public ClimberTest {
  protected:
    void SetUp() override { showPicture(program, PictureCode::climberPlayArea); }
};

TEST_F(MatchScore, StoppedOnTheTensDigitOfTheScoreGivesALife) {
    struct Case {
        long score;
        const char* shown;
        const char* stopAt;
        bool answer;
    };
    // The tens digit decides: 1370 needs 7O, and 300 needs OO because its tens digit is 0. A score
    // of zero is shown as two letters O, while 300 shows the digits 00.
    const Case cases[] = {
        {0, ">> OO", "OO <<", true},
        {0, ">> OO", "1O <<", false},
        {250, ">> 50", "5O <<", true},
        {250, ">> 50", "OO <<", false},
        {300, ">> 00", "OO <<", true},
        {300, ">> 00", "3O <<", false},
        {1370, ">> 70", "7O <<", true},
        {90, ">> 90", "9O <<", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " stopped at " + c.stopAt);
        machine.texts.clear();
        machine.keyOnText(c.stopAt, " ");
        EXPECT_EQ(playMatchScore(program, c.score), c.answer);
        EXPECT_TRUE(machine.drew(c.shown));
        // The last entry drawn must be the one the key was tied to, so the cycle stops there
        // without showing another.
        EXPECT_EQ(machine.lastText(" <<")->text, c.stopAt);
    }
}

TEST_F(MatchScore, TheCycleShowsEveryEntryInTurnThreeHundredthsApart) {
    // The space comes with the second OO and no delay, so exactly two rounds of ten entries are
    // recorded.
    machine.keyOnText("OO <<", " ", 0, 2);
    playMatchScore(program, 0);
    std::vector<std::string> shown;
    std::vector<std::int64_t> times;
    for (const DrawnText& t : machine.texts) {
        if (t.text.size() == 5 && t.text.substr(2) == " <<") {
            shown.push_back(t.text.substr(0, 2));
            times.push_back(t.micros);
        }
    }
    const std::vector<std::string> expected{"1O", "2O", "3O", "4O", "5O", "6O", "7O",
                                            "8O", "9O", "OO", "1O", "2O", "3O", "4O",
                                            "5O", "6O", "7O", "8O", "9O", "OO"};
    EXPECT_EQ(shown, expected);
    for (size_t i = 1; i < times.size(); ++i) {
        // The times are in millionths of a second, so 30000 is three hundredths.
        EXPECT_EQ(times[i] - times[i - 1], 30000);
    }
}

TEST_F(MatchScore, OtherKeysNeitherStopTheCycleNorReachTheHotKeys) {
    // As hot keys, S would turn the sound off and H would open the help. The win at 6O, for the 6
    // in 260, also shows that the cycle ran on past all three keys.
    machine.keyOnText("3O <<", "S");
    machine.keyOnText("4O <<", "P");
    machine.keyOnText("5O <<", "H");
    machine.keyOnText("6O <<", " ");
    EXPECT_TRUE(playMatchScore(program, 260));
    EXPECT_TRUE(program.config.soundOn);
    EXPECT_FALSE(machine.drew("HELP DEPARTMENT"));
}

TEST_F(ClimberGame, TheMenuShowsTheSpeedLabelBesideTheChosenRow) {
    showPicture(program, PictureCode::climberMenu);
    program.problem.problemType = 1;
    program.problem.menuSpeed = 1;
    // Down moves from type 1 to type 2, and two presses of Right raise the speed from 1 to 3.
    // Return is timed for later, so it is read after them.
    kit.pushKey(keys::down);
    kit.pushKey(keys::right);
    kit.pushKey(keys::right);
    machine.keyAt(machine.hundredths() + 50, keys::enter);
    ASSERT_TRUE(runClimberMenu(program));
    EXPECT_EQ(program.problem.problemType, 2);
    EXPECT_EQ(program.problem.menuSpeed, 3);
    EXPECT_EQ(program.problem.operatorSet, "----");
    bool fastLabelAtRowTwo = false;
    for (const auto& put : machine.pictures) {
        // Gathered over all recorded pictures, so this says the label was put there at some
        // moment, not that it was the last one drawn.
        fastLabelAtRowTwo |= put.buffer == 17 && put.x == 245 && put.y == 57;
    }
    EXPECT_TRUE(fastLabelAtRowTwo);
}

TEST_F(ClimberGame, TheMenuTwinklesTheSideFiguresOnly) {
    showPicture(program, PictureCode::climberMenu);
    // No key is sent, so the menu would wait on; the machine ends it after three seconds of its
    // own time.
    machine.stopAfter(machine.hundredths() + 300);
    ASSERT_TRUE(runUntilStopped([&] { runClimberMenu(program); }));
    const Picture& menu = *kit.state().buffers[18];
    int changedInColumns = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (pixel(x, y) == menu.at(x, y)) {
                continue;
            }
            const bool sideColumn = (x >= 9 && x <= 15) || (x >= 302 && x <= 308);
            // The figures repeat every 13 rows from row 8 and are ten rows high: row 17 gives 9
            // and is inside, row 18 gives 10 and falls in the gap.
            const bool figureRow = y >= 8 && y <= 186 && (y - 8) % 13 <= 9;
            const bool label = x >= 245 && x <= 275 && y >= 41 && y <= 149;
            EXPECT_TRUE((sideColumn && figureRow) || label) << x << "," << y;
            changedInColumns += sideColumn ? 1 : 0;
        }
    }
    // Without this, a menu that never twinkled would pass as well.
    EXPECT_GT(changedInColumns, 0);
}

} // namespace
} // namespace zarnix::testing
