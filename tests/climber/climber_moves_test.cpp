// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>

#include "climber_fixture.h"

namespace zarnix::testing {
namespace {

using Outcome = ClimberOutcome;

// Runs the walking tick, the jump and the ball update on a laid-out play area and checks the
// climber's state, the pixels on the screen and the messages drawn. SetUp puts holes at 100, 160
// and 100 in floors 68, 100 and 132, so each test starts from the same picture. A test then places
// the climber or parks a ball, pushes keys if it needs them, and calls tick or climberJump. Loops
// whose cases can lose a life or fall through a hole lay the area out again, so that one case does
// not leak into the next.
class ClimberMoves : public ClimberTest {
  protected:
    void SetUp() override { layOutPlayArea(100, 160, 100); }
    Outcome tick() { return climberWalkingTick(program); }
};

TEST_F(ClimberMoves, PlayAreaHasTheFloorsShelvesAndWallsTheRulesReadBack) {
    for (int floor : {36, 68, 100, 132, 164}) {
        EXPECT_EQ(pixel(40, floor), 2) << floor;
        EXPECT_EQ(pixel(280, floor + 2), 2) << floor;
    }
    // Each shelf pair is probed on both sides of its inner ends: the left shelf fills x up to 54
    // and the right one starts at 264. Shelves have colour 1 and floors and walls colour 2, which
    // keeps a knocked number apart from a bumped head.
    for (int shelf : {48, 80, 112, 144}) {
        EXPECT_EQ(pixel(28, shelf), 1) << shelf;
        EXPECT_EQ(pixel(54, shelf), 1) << shelf;
        EXPECT_EQ(pixel(55, shelf), 0) << shelf;
        EXPECT_EQ(pixel(263, shelf), 0) << shelf;
        EXPECT_EQ(pixel(264, shelf), 1) << shelf;
        EXPECT_EQ(pixel(289, shelf), 1) << shelf;
    }
    EXPECT_EQ(pixel(27, 120), 2);
    EXPECT_EQ(pixel(290, 120), 2);
    EXPECT_EQ(pixel(150, 120), 0);
}

TEST_F(ClimberMoves, WalkingOffEitherEdgeComesInAtTheOtherKeepingDirection) {
    using namespace climbing;
    // One pixel short of the limit, so a stride of 3 would pass it. The climber is then set
    // exactly on the opposite limit; the overshoot is not carried over.
    placeClimber(rightmostX - 1, bottomFloorY);
    EXPECT_EQ(tick(), Outcome::Going);
    EXPECT_EQ(climber().climberX, leftmostX);
    EXPECT_EQ(climber().climberDX, stride);
    EXPECT_EQ(climber().floorY, bottomFloorY);
    // climberX and climberY are the top left corner of the 7 by 10 picture, so on the bottom floor
    // it fills rows 154 to 163, right above floor 164.
    EXPECT_EQ(pixel(leftmostX, climber().climberY), 3);
    EXPECT_EQ(pixel(282, 152), 0); // the old picture is gone

    climber().climberDX = -stride;
    placeClimber(leftmostX + 1, bottomFloorY);
    EXPECT_EQ(tick(), Outcome::Going);
    EXPECT_EQ(climber().climberX, rightmostX);
    EXPECT_EQ(climber().climberDX, -stride);
    EXPECT_EQ(tick(), Outcome::Going);
    EXPECT_EQ(climber().climberX, rightmostX - stride);
}

TEST_F(ClimberMoves, ArrowKeysTurnTheClimber) {
    kit.pushKey(keys::left);
    using climbing::startX, climbing::stride;
    // The turn takes effect in the tick that reads the key, and the next tick, without a key,
    // keeps the new direction.
    tick();
    EXPECT_EQ(climber().climberX, startX - stride);
    tick();
    EXPECT_EQ(climber().climberX, startX - 2 * stride);
    kit.pushKey(keys::right);
    tick();
    EXPECT_EQ(climber().climberX, startX - stride);
}

TEST_F(ClimberMoves, TheWalkHopsInAnEightTickCycle) {
    // The bob changes by 2 a tick between 0 and 8. The last two entries go past the eighth tick to
    // show that the cycle starts over.
    const int expected[] = {2, 4, 6, 8, 6, 4, 2, 0, 2, 4};
    for (int bob : expected) {
        tick();
        EXPECT_EQ(climber().bob, bob);
        EXPECT_EQ(climber().climberY, climbing::bottomFloorY - bob);
    }
}

TEST_F(ClimberMoves, AJumpUnderAHoleLandsOnTheStoreyAbove) {
    struct Case {
        int floorY, x;
    };
    // Holes at 100 (floor 68), 160 (floor 100) and 100 (floor 132).
    for (Case c : {Case{154, 104}, Case{154, 109}, Case{122, 160}, Case{90, 100}}) {
        SCOPED_TRACE(std::to_string(c.floorY) + " at " + std::to_string(c.x));
        // The previous jump left the bob at 8, so it is cleared before the climber is placed for
        // the next case.
        climber().bob = 0;
        placeClimber(c.x, c.floorY);
        EXPECT_EQ(climberJump(program), Outcome::Going);
        // A jump ends one storey up at the top of a hop, with the bob on its way down. From 154
        // that gives floorY 122, bob 8 and climberY 114.
        EXPECT_EQ(climber().floorY, c.floorY - climbing::storey);
        EXPECT_EQ(climber().bob, climbing::hop);
        EXPECT_EQ(climber().bobStep, -climbing::bobStep);
        EXPECT_EQ(climber().climberY, c.floorY - climbing::storey - climbing::hop);
        EXPECT_EQ(pixel(c.x, c.floorY - climbing::storey - climbing::hop), 3);
        EXPECT_EQ(climber().moveMode, MoveMode::jump);
    }
}

TEST_F(ClimberMoves, AJumpHalfUnderAHoleBumpsTheHead) {
    // The hole spans x 100..115 and the climber is 7 wide, so it fits only from 100 to 109. At 99
    // it covers 99..105 and at 110 it covers 110..116, one column too far on either side; 180 is
    // under solid floor.
    for (int x : {94, 99, 110, 115, 180}) {
        SCOPED_TRACE(x);
        climber().bob = 0;
        placeClimber(x, 154);
        machine.texts.clear();
        EXPECT_EQ(climberJump(program), Outcome::LifeLost);
        EXPECT_TRUE(machine.drew("YOU BUMPED YOUR HEAD!"));
        EXPECT_EQ(climber().floorY, 154);
        EXPECT_EQ(climber().climberY, 135); // the head met the floor at 132..134
        layOutPlayArea(100, 160, 100);
    }
}

TEST_F(ClimberMoves, FromTheTopStoreyAJumpMeetsTheRoof) {
    // Standing at 58 the climber is on floor 68, the highest one with a hole. The line at 36 above
    // it is solid, so no x could let this jump through.
    placeClimber(150, 58);
    EXPECT_EQ(climberJump(program), Outcome::LifeLost);
    EXPECT_TRUE(machine.drew("YOU BUMPED YOUR HEAD!"));
}

TEST_F(ClimberMoves, AFallNeedsBothFeetOverTheHoleAtTheBottomOfTheHop) {
    struct Case {
        int x, bob, bobStep;
        bool falls;
    };
    // The hole in floor 132 spans x 100..115; each tick moves 3 to the right.
    const Case cases[] = {
        {97, 2, -2, true},   // lands at 100: feet 100 and 106
        {106, 2, -2, true},  // lands at 109: feet 109 and 115
        {93, 2, -2, false},  // lands at 96: left foot on the floor
        {107, 2, -2, false}, // lands at 110: right foot on the floor
        {98, 4, 2, false},   // crosses the hole in mid-hop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        layOutPlayArea(100, 160, 100);
        climber().bob = c.bob;
        climber().bobStep = c.bobStep;
        placeClimber(c.x, 122);
        // Six ticks bring the last case back to the bottom of its hop: the bob runs 6, 8, 6, 4, 2,
        // 0 while x goes from 101 to 116, just past the hole.
        for (int i = 0; i < 6; ++i) {
            ASSERT_EQ(tick(), Outcome::Going);
        }
        EXPECT_EQ(climber().floorY, c.falls ? 154 : 122);
        if (c.falls) {
            EXPECT_EQ(climber().moveMode, MoveMode::regular);
        }
    }
}

TEST_F(ClimberMoves, AFallLandsOnTheFloorBelowAndCostsNothing) {
    climber().bob = 2;
    climber().bobStep = -2;
    placeClimber(97, 122);
    // One tick does the whole fall: the step from 97 to 100, the end of the hop, and the drop of a
    // storey to a standing position with bob 0.
    EXPECT_EQ(tick(), Outcome::Going);
    EXPECT_EQ(climber().floorY, 154);
    EXPECT_EQ(climber().climberY, 154);
    EXPECT_EQ(climber().bob, 0);
    EXPECT_EQ(climber().climberX, 100);
    EXPECT_EQ(pixel(100, 154), 3);
    EXPECT_EQ(program.climber.climberLives, 3);
}

TEST_F(ClimberMoves, ABallOnTheWalkingFloorCostsALife) {
    parkBall(4, 100, -2);
    Outcome outcome = Outcome::Going;
    // The limit of 200 ticks makes a ball that never meets the climber fail the test instead of
    // hanging it.
    for (int i = 0; i < 200 && outcome == Outcome::Going; ++i) {
        outcome = tick();
    }
    ASSERT_EQ(outcome, Outcome::LifeLost);
    EXPECT_TRUE(machine.drew("YOU RAN INTO A BALL!"));
    const int ballX = climber().ballLeft(4);
    // Touching counts as meeting: the ball is 4 wide and the climber 7, and one column of slack is
    // allowed on each side. A ball at 96 ends at 99 and still meets a climber at 100.
    EXPECT_TRUE(ballX + 4 >= climber().climberX && ballX - 1 <= climber().climberX + 6) << ballX;
    // The ball fills the 4 rows above the floor, so a climber with a bob of 4 or more is clear
    // over it.
    EXPECT_LE(climber().bob, 2);
}

TEST_F(ClimberMoves, ABallOnAnotherStoreyPassesBy) {
    parkBall(3, 100, -3);
    parkBall(2, 80, -4);
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(tick(), Outcome::Going);
    }
}

TEST_F(ClimberMoves, BallsWrapAtTheWalls) {
    parkBall(1, climbing::ballRightmostX - 1, 2);
    parkBall(2, climbing::ballLeftmostX + 1, -2);
    updateBalls(program);
    EXPECT_EQ(climber().ballLeft(1), climbing::ballLeftmostX);
    EXPECT_EQ(climber().ballLeft(2), climbing::ballRightmostX);
    // A ball's corners are blank, so these probes lie inside its top row, four rows above floors
    // 68 and 100.
    EXPECT_EQ(pixel(29, 64), 3);
    EXPECT_EQ(pixel(287, 96), 3);
}

TEST_F(ClimberMoves, KnockingANumberTellsRightFromWrongBySlot) {
    struct Case {
        int floorY, x, slot;
    };
    // Slots count from the top storey down, odd on the left and even on the right, so the bottom
    // pair is 7 and 8. The last two cases have only part of the head under a shelf: at 52 it
    // covers 52..58 and the shelf ends at 54.
    const Case cases[] = {
        {154, 36, 7},
        {154, 270, 8},
        {122, 36, 5},
        {122, 270, 6},
        {90, 36, 3},
        {90, 270, 4},
        {58, 36, 1},
        {58, 270, 2},
        {154, 52, 7},  // half under the left shelf
        {154, 259, 8}, // half under the right shelf
    };
    for (const Case& c : cases) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::to_string(c.slot) + (right ? " right" : " wrong"));
            layOutPlayArea(200, 140, 200);
            // A wrong case puts the answer in the next slot, with 8 going round to 1, so it never
            // equals the slot being knocked.
            climber().answerSlot = right ? c.slot : (c.slot % 8) + 1;
            placeClimber(c.x, c.floorY);
            machine.texts.clear();
            EXPECT_EQ(climberJump(program), right ? Outcome::Solved : Outcome::LifeLost);
            EXPECT_EQ(machine.drew("YOU HIT THE WRONG ANSWER!"), !right);
            EXPECT_EQ(climber().climberY, c.floorY - 9); // the head met the shelf
        }
    }
}

TEST_F(ClimberMoves, AHeadComingUpUnderABallRunsIntoIt) {
    // A ball rolling on the storey above meets the head coming up the hole.
    parkBall(3, 104, 0);
    placeClimber(104, 154);
    EXPECT_EQ(climberJump(program), Outcome::LifeLost);
    EXPECT_TRUE(machine.drew("YOU RAN INTO A BALL!"));
}

// The centre of a ball has the shelves' colour 1. A ball rolling into the
// column of a rising head can bring its centre over it before its outline:
// that is still running into the ball, not a knocked number, whichever
// number hangs on that storey.
TEST_F(ClimberMoves, ABallCentreMeetingTheHeadIsABallNotANumber) {
    for (int answerSlot : {7, 8}) {
        SCOPED_TRACE(answerSlot);
        layOutPlayArea(200, 140, 100);
        climber().answerSlot = answerSlot;
        // Ball 3 rolls right one pixel a step; the head test reaches its
        // middle rows (y 130) after 22 steps, when the ball stands at 102
        // and its centre covers x 103..104.
        parkBall(3, 80, 1);
        placeClimber(104, 154);
        machine.texts.clear();
        EXPECT_EQ(climberJump(program), Outcome::LifeLost);
        // At 102 the right column of the ball's centre, 104, is the climber's left column, and the
        // head at 131 is one row below the centre row 130.
        EXPECT_EQ(climber().ballLeft(3), 102);
        EXPECT_EQ(climber().climberY, 131);
        EXPECT_TRUE(machine.drew("YOU RAN INTO A BALL!"));
        EXPECT_FALSE(machine.drew("YOU HIT THE WRONG ANSWER!"));
    }
}

TEST_F(ClimberMoves, AnUpHeldDownJumpsOnce) {
    placeClimber(104, 154);
    // Each tick takes one key from the queue, so the first Up jumps and the other three stand for
    // a key held down.
    for (int i = 0; i < 4; ++i) {
        kit.pushKey(keys::up);
    }
    EXPECT_EQ(tick(), Outcome::Going); // the jump
    ASSERT_EQ(climber().floorY, 122);
    const int x = climber().climberX;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tick(), Outcome::Going); // repeated Ups: nothing happens
        EXPECT_EQ(climber().climberX, x);
        EXPECT_EQ(climber().bob, 8);
    }
    // With no key waiting the climber walks again. At 107 it is far from the hole at 160 in floor
    // 100, so the next Up must end in a bump.
    tick(); // an empty poll walks on and re-arms the jump
    EXPECT_EQ(climber().climberX, x + 3);
    kit.pushKey(keys::up);
    EXPECT_EQ(tick(), Outcome::LifeLost); // hole 2 is not above: the head bumps
}

TEST_F(ClimberMoves, PaceOfTheWalkingTickBySpeed) {
    program.config.soundOn = false;
    for (int speed : {1, 2, 3}) {
        program.problem.menuSpeed = speed;
        const double before = machine.hundredths();
        tick();
        // A higher menuSpeed means a shorter tick: 10, 5 and 1 hundredths of a second for speeds
        // 1, 2 and 3.
        EXPECT_NEAR(machine.hundredths() - before, speed == 1 ? 10 : speed == 2 ? 5 : 1, 0.01);
    }
}

TEST_F(ClimberMoves, EscEndsSelfPlayWithoutTheQuitQuestion) {
    program.game.autoPlay = true;
    kit.pushKey(keys::esc);
    // Esc only hands control back: the tick still reports Going and quitAnswer stays false.
    EXPECT_EQ(tick(), Outcome::Going);
    EXPECT_FALSE(program.game.autoPlay);
    EXPECT_FALSE(program.keys.quitAnswer);
    EXPECT_EQ(program.problem.menuSpeed, 3);
}

TEST_F(ClimberMoves, SelfPlayWalksLeftAndJumpsUnderTheBottomLeftShelf) {
    program.game.autoPlay = true;
    Outcome outcome = Outcome::Going;
    for (int i = 0; i < 20 && outcome == Outcome::Going; ++i) {
        outcome = tick();
    }
    EXPECT_EQ(outcome, Outcome::Solved);
    // Left of 39 the whole climber is under the left shelf: at 38 it covers 38..44, and the shelf
    // reaches 54.
    EXPECT_LT(climber().climberX, 39);
    EXPECT_EQ(program.problem.menuSpeed, 3);
}

} // namespace
} // namespace zarnix::testing
