// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "extras/colours.h"
#include "pede_fixture.h"

namespace zarnix::testing {
namespace {

using Outcome = PedeOutcome;

// Text rows count from 1 and are eight pixels high: row 23 starts at 176 and row 24 at 184.
int rowTop(int row) {
    return 8 * row - 8;
}

// The body is stored tail first: front() is the tail at (2, 20) and back() is the head at (6, 20).
// The other tests rely on this order when they read the tail before a tick or the head after it.
TEST_F(PedeTest, TheGameStartsWithFiveCellsHeadingRight) {
    const PedeState& s = pede();
    ASSERT_EQ(bodyLength(), 5);
    for (int i = 0; i < 5; ++i) {
        const PedeCell cell = s.body[static_cast<size_t>(i)];
        EXPECT_EQ(cell, (PedeCell{2 + i, 20}));
        EXPECT_EQ(pixel(pixelOf(cell)), 3);
    }
    EXPECT_EQ(s.direction, PedeDirection::right);
    EXPECT_EQ(s.targetLength, 10);
    EXPECT_FALSE(s.anyCorrect);
    EXPECT_EQ(program.game.gameScore, 0);
}

TEST_F(PedeTest, BlocksAreOnlyPlacedOnColourZeroPixels) {
    // Every cell but a scattered few is taken, some by colour 2 and some by
    // colour 3; a few taken cells keep a colour-0 corner pixel off their
    // top-left, which must not make them free.
    std::set<std::pair<int, int>> free;
    for (int i = 0; i < pedeField::columns; ++i) {
        for (int j = 0; j < pedeField::rows; ++j) {
            const PixelPoint at{pedeField::left + pedeField::cellSize * i,
                                pedeField::top + pedeField::cellSize * j};
            // This picks a thin, scattered set of cells: (0, 0) gives 0, and (12, 1) gives 84 + 13
            // = 97, so both are free.
            if ((i * 7 + j * 13) % 97 == 0) {
                free.insert({at.x, at.y});
                // A free cell is inked everywhere in its five by five box except the top row and
                // left column. It must still count as free, because the pixel at its top left is
                // what decides.
                kit.fillBox(at.x + 1, at.y + 1, at.x + 4, at.y + 4, 3);
                continue;
            }
            kit.fillBox(at.x, at.y, at.x + 4, at.y + 4, (i + j) % 2 == 0 ? 3 : 2);
            // The opposite trap: a taken cell gets a colour 0 pixel at its lower right, which must
            // not make it look free.
            kit.plot(at.x + 4, at.y + 4, 0);
        }
    }
    // Guards the loop below against passing on a field with next to no choice.
    ASSERT_GT(free.size(), 10u);
    for (PedeImage image : {pedeTrueImage, pedeFalseImage, pedeBonusImage}) {
        for (int i = 0; i < 300; ++i) {
            const PixelPoint at =
                placeBlock(program, program.sprites.pede[static_cast<size_t>(image)]);
            ASSERT_TRUE(free.contains({at.x, at.y})) << at.x << "," << at.y;
            // The block must have inked its own top left pixel, or the game could later place a
            // second block on top of it.
            EXPECT_NE(pixel(at), 0);
            // Clearing the one deciding pixel frees the cell again. Without this the 900
            // placements would run out of free cells.
            kit.plot(at.x, at.y, 0);
        }
    }
}

TEST_F(PedeTest, TheEquationLineAndItsBlocks) {
    int bonusBlocks = 0;
    for (int i = 0; i < 200; ++i) {
        // Only this round's texts may count: a bonus line from an earlier round would otherwise
        // satisfy or break the checks below.
        machine.texts.clear();
        placeBlocks(parkedTrue, parkedFalse);
        showPedeEquation(program);
        const PedeState& s = pede();
        const ProblemState& q = program.problem;
        // The truth flag has to follow from the two numbers, since a hit is judged by the flag
        // while the player sees the shown result.
        EXPECT_EQ(s.truth == Truth::isTrue, q.shownResult == q.correctAnswer);
        const DrawnText* line = machine.lastText(" =");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, trueFalseText(program));
        EXPECT_EQ(line->y, rowTop(23));
        EXPECT_NE(s.trueCell, s.falseCell);
        EXPECT_EQ(pixel(s.trueCell), 3);
        EXPECT_EQ(pixel({s.trueCell.x + 2, s.trueCell.y + 4}), 3); // the T's stem
        EXPECT_EQ(pixel({s.falseCell.x + 4, s.falseCell.y}), 0);   // the F's open corner
        if (s.bonusCell) {
            ++bonusBlocks;
            EXPECT_EQ(pixel(*s.bonusCell), 2);
            EXPECT_TRUE(machine.drew("HIT BONUS BLOCK FOR EXTRA POINTS"));
            // The bonus block is wiped from the screen and from the state, so the next round's
            // count sees only a bonus placed in that round.
            eraseCell(program.kit, *s.bonusCell);
            pede().bonusCell.reset();
        } else {
            EXPECT_FALSE(machine.drew("HIT BONUS BLOCK"));
        }
    }
    // The bonus is a matter of chance, so the bounds are wide: 21 to 64 blocks in 200 rounds,
    // about one round in ten up to one in three.
    EXPECT_GT(bonusBlocks, 20);
    EXPECT_LT(bonusBlocks, 65);
}

// An expected pair of menu speed and wait. The table below falls by two hundredths a step, 19 - 2
// * speed: speed 1 waits 17 and speed 9 waits 1.
struct TickCase {
    int speed;
    int hundredths;
};

// The wait of a tick at each speed of the menu.
const TickCase tickCases[] = {
    {1, 17},
    {2, 15},
    {3, 13},
    {4, 11},
    {5, 9},
    {6, 7},
    {7, 5},
    {8, 3},
    {9, 1},
};

TEST_F(PedeTest, ATickTakesTheWaitOfItsSpeedPlusOneHundredth) {
    for (const TickCase& c : tickCases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(pedeTickHundredths(c.speed), c.hundredths);
        // The speed is written straight into the running game, so one snake goes through all nine
        // cases, moving one cell in each.
        pede().speed = c.speed;
        const double before = machine.hundredths();
        ASSERT_EQ(tickWith(), Outcome::going);
        // The whole tick costs one hundredth more than the wait: 18 at speed 1, and 2 at speed 9,
        // where the extra one is half of the tick.
        EXPECT_DOUBLE_EQ(machine.hundredths() - before, c.hundredths + 1);
    }
}

TEST_F(PedeTest, AnArrowTurnsTheSnakeButNeverBackwards) {
    struct Case {
        PedeDirection from;
        std::string key;
        PedeDirection to;
    };
    using enum PedeDirection;
    // A key against the direction of travel leaves the direction as it was, and so does a key that
    // is no arrow. In both cases the tick still moves the snake one cell on.
    const Case cases[] = {
        {right, keys::up, up},
        {right, keys::down, down},
        {right, keys::left, right},
        {up, keys::left, left},
        {up, keys::down, up},
        {down, keys::up, down},
        {left, keys::right, left},
        {left, keys::up, up},
        {right, "A", right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // With just the head left in mid field, no turn can end in the body or the wall, so a case
        // depends on its key and starting direction alone.
        keepOnlyHeadAt({30, 20});
        pede().direction = c.from;
        ASSERT_EQ(tickWith(c.key), Outcome::going);
        EXPECT_EQ(pede().direction, c.to);
        const PedeCell after = pede().body.back();
        // Cells are compared, not pixels, and y grows downwards: a turn up from (30, 20) must end
        // on (30, 19).
        EXPECT_EQ(after.x - 30, c.to == right ? 1 : c.to == left ? -1 : 0);
        EXPECT_EQ(after.y - 20, c.to == down ? 1 : c.to == up ? -1 : 0);
    }
}

TEST_F(PedeTest, OneKeyIsTakenEachTick) {
    // Both keys wait before the first tick. Taking both at once would show left already after that
    // tick; dropping the spare one would leave the second tick still going up.
    kit.pushKey(keys::up);
    kit.pushKey(keys::left);
    ASSERT_EQ(tickWith(), Outcome::going);
    EXPECT_EQ(pede().direction, PedeDirection::up);
    ASSERT_EQ(tickWith(), Outcome::going);
    EXPECT_EQ(pede().direction, PedeDirection::left);
}

TEST_F(PedeTest, TheSnakeGrowsToNineCellsAndKeepsThem) {
    for (int n = 1; n <= 12; ++n) {
        // The tail is read before the tick, because a tick that drops it also removes it from the
        // body.
        const PedeCell tail = pede().body.front();
        ASSERT_EQ(tickWith(), Outcome::going);
        // The snake settles one cell short of its target length: with the target at 10 it grows
        // from 5 to 9 in four ticks and then stays there.
        EXPECT_EQ(bodyLength(), std::min(5 + n, 9));
        // During the first four ticks the snake grows and the tail cell stays inked. From the
        // fifth on, each new head costs the old tail, whose cell must go back to colour 0.
        if (n >= 5) {
            EXPECT_EQ(pixel(pixelOf(tail)), 0) << "tail left behind at tick " << n;
        }
    }
    for (const PedeCell& cell : pede().body) {
        EXPECT_EQ(pixel(pixelOf(cell)), 3);
    }
}

TEST_F(PedeTest, TheRightBlockGrowsTheSnakeAndBringsTheNextEquation) {
    // Four ticks bring the snake from 5 to its settled 9 cells, so the tenth cell below can come
    // only from the hit.
    ticks(4);
    ASSERT_EQ(bodyLength(), 9);
    setEquation(3, "+", 4, 7, 7);
    placeBlocks(aheadOfHead(1), parkedFalse);
    // The place is kept before the tick, since aheadOfHead counts from the current head and would
    // name another cell afterwards.
    const PixelPoint block = aheadOfHead(1);
    const int equations = machine.countTexts(" =");

    ASSERT_EQ(tickWith(), Outcome::going);
    // The raised target already applies in the tick of the hit: the tail stays, and 9 cells become
    // 10 at once.
    EXPECT_EQ(bodyLength(), 10);
    EXPECT_EQ(head(), block);
    EXPECT_EQ(pixel({block.x + 1, block.y + 1}), 3); // a segment, not the T
    EXPECT_EQ(pede().targetLength, 15);
    EXPECT_TRUE(pede().anyCorrect);
    EXPECT_EQ(machine.countTexts(" ="), equations + 1);
    EXPECT_FALSE(program.game.messageLine.empty());
    EXPECT_TRUE(machine.drew(program.game.messageLine));

    // The new equation's blocks stand at random places, so they are moved out of the way before
    // the snake runs on.
    placeBlocks(parkedTrue, parkedFalse);
    // Four ticks are enough to go from 10 to 14 cells, one short of the new target 15. The other
    // four show that it stops there.
    ASSERT_EQ(ticks(8), Outcome::going);
    EXPECT_EQ(bodyLength(), 14);
}

TEST_F(PedeTest, TheRingsWidenAroundTheHeadAndLeaveNoTrace) {
    program.config.soundOn = false;
    placeBlocks(aheadOfHead(1), parkedFalse);
    const PixelPoint block = aheadOfHead(1);
    // Once the praise is up, each wait follows one more ring: the colour at
    // its rightmost point.
    std::vector<int> ringColours;
    machine.onWait = [&](Kit&, std::int64_t) {
        const std::string& praise = program.game.messageLine;
        // Waits before the praise is drawn belong to the ordinary tick and must not be taken for
        // rings. The limit of 37 is the number of radii from 4 to 40; later waits are ignored.
        if (!praise.empty() && machine.drew(praise) && ringColours.size() < 37) {
            const int radius = 4 + static_cast<int>(ringColours.size());
            // The centre is two pixels in from the block's corner, the middle of its five by five
            // box. The sample's index gives the radius: the first is 4, the last 40.
            ringColours.push_back(pixel({block.x + 2 + radius, block.y + 2}));
        }
    };
    ASSERT_EQ(tickWith(), Outcome::going);
    ASSERT_EQ(ringColours.size(), 37u);
    for (int r = 4; r <= 40; ++r) {
        // The colours run 1, 2, 3 and start again: radius 4 gives 1, radius 6 gives 3, radius 7
        // gives 1 again.
        EXPECT_EQ(ringColours[static_cast<size_t>(r - 4)], (r - 4) % 3 + 1) << "radius " << r;
    }
    // The point that the ring of radius 20 crossed is background again once the tick is over.
    EXPECT_EQ(pixel({block.x + 2 + 20, block.y + 2}), 0);
}

TEST_F(PedeTest, AWrongChoiceNamesTheTruth) {
    struct Case {
        int shown;
        bool hitTrue;
        const char* message;
    };
    // The shown result decides which block is wrong. With 9 shown for 3 + 4 the equation is false
    // and the T is the mistake, so the message gives the real 7. With 7 shown it is true and the F
    // is the mistake.
    const Case cases[] = {
        {9, true, "SORRY, 3 + 4 IS REALLY 7 !!!"},
        {7, false, "SORRY, THE EQUATION IS TRUE!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The case before ended in a crash, so each one needs a fresh game; this also puts
        // anyCorrect back to false.
        startPedeGame(program);
        setEquation(3, "+", 4, 7, c.shown);
        placeBlocks(c.hitTrue ? aheadOfHead(1) : parkedTrue,
                    c.hitTrue ? parkedFalse : aheadOfHead(1));
        ASSERT_EQ(tickWith(), Outcome::crashed);
        const DrawnText* message = machine.lastText("SORRY");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(message->y, rowTop(24));
        EXPECT_FALSE(pede().anyCorrect);
    }
}

TEST_F(PedeTest, TheWallAndTheBodyEndTheGame) {
    pede().direction = PedeDirection::up;
    ASSERT_EQ(ticks(100), Outcome::crashed);
    // This head is in pixels and lies outside the field: the crashing step still adds its cell to
    // the body. The score test counts that cell too.
    EXPECT_EQ(head().y, 25);
    EXPECT_TRUE(machine.drew("YOUR ZARNIXPEDE RAN INTO THE WALL!"));

    startPedeGame(program);
    placeBlocks(parkedTrue, parkedFalse);
    // The snake has to be long enough to meet itself. After four ticks its nine cells end at (10,
    // 20); up, left and down lead over (10, 19) and (9, 19) to (9, 20), which the body still
    // holds.
    ticks(4);
    ASSERT_EQ(tickWith(keys::up), Outcome::going);
    ASSERT_EQ(tickWith(keys::left), Outcome::going);
    ASSERT_EQ(tickWith(keys::down), Outcome::crashed);
    EXPECT_TRUE(machine.drew("YOUR ZARNIXPEDE RAN INTO ITSELF!"));
}

TEST_F(PedeTest, TheBonusSpiralRaisesTheTargetByTen) {
    // Two cells ahead, so that one plain tick comes first and the next one hits the bonus.
    const PixelPoint bonus = aheadOfHead(2);
    placeBonus(bonus);
    ASSERT_EQ(tickWith(), Outcome::going);
    std::vector<std::uint8_t> spiral;
    machine.onWait = [&](Kit&, std::int64_t) {
        // The screen is copied once, at the first wait after thirty effects have sounded. By then
        // the whole spiral stands and the closing effect has not yet played; a later copy could
        // miss it, since it is wiped within the same tick.
        if (machine.effects.size() >= 30 && spiral.empty()) {
            spiral.assign(kit.state().screen.begin(), kit.state().screen.end());
        }
    };
    // The first tick may have sounded effects of its own. The count of 30 in the hook and the 31
    // below both start from the hit.
    machine.effects.clear();
    ASSERT_EQ(tickWith(), Outcome::going);

    EXPECT_TRUE(machine.drew("  YOU HIT THE BONUS BLOCK !!!!  "));
    ASSERT_EQ(machine.effects.size(), 31u);
    EXPECT_EQ(machine.effects.front(), effectNumber(Effect::busyScaleLow));
    EXPECT_EQ(machine.effects[1], effectNumber(Effect::busyScaleHigh));
    // Entries 2 to 29 make 28 equal chords; with the two scales before them and the arpeggio after
    // them the total is 31.
    for (size_t i = 2; i < 30; ++i) {
        EXPECT_EQ(machine.effects[i], effectNumber(Effect::chordUp));
    }
    EXPECT_EQ(machine.effects.back(), effectNumber(Effect::longArpeggio));
    // The spiral's first stroke runs right from two pixels above the block,
    // its last one ends 14 pixels above and left of it.
    ASSERT_FALSE(spiral.empty());
    // The copied screen is one flat run of rows, 320 pixels each, so (x, y) lies at y * 320 + x.
    auto spiralAt = [&](int x, int y) { return spiral[static_cast<size_t>(y * 320 + x)]; };
    for (int x = bonus.x; x <= bonus.x + 6; ++x) {
        EXPECT_NE(spiralAt(x, bonus.y - 2), 0) << x;
    }
    EXPECT_NE(spiralAt(bonus.x - 14, bonus.y - 14), 0);
    EXPECT_EQ(pixel({bonus.x - 14, bonus.y - 14}), 0); // gone again
    // A bonus adds ten to the target, where a right block adds five: 10 becomes 20.
    EXPECT_EQ(pede().targetLength, 20);
    EXPECT_FALSE(pede().bonusCell);
    EXPECT_EQ(head(), bonus);
    EXPECT_EQ(pixel(bonus), 3);
}

// Every cell of the field, row by row, each row the other way round.
std::vector<PedeCell> serpentineThroughTheField() {
    std::vector<PedeCell> path;
    for (int row = 0; row < pedeField::rows; ++row) {
        for (int i = 0; i < pedeField::columns; ++i) {
            // Turning every odd row round makes the end of one row a neighbour of the start of the
            // next. A snake laid along the path is then unbroken, and its next cell is one
            // ordinary step away.
            const int column = row % 2 == 0 ? i : pedeField::columns - 1 - i;
            // The field's edge is divided by the cell size because body cells are numbered from
            // the screen's corner, not from the field's.
            path.push_back({pedeField::left / pedeField::cellSize + column,
                            pedeField::top / pedeField::cellSize + row});
        }
    }
    return path;
}

// Meant for two neighbouring cells. The column is compared first, so a pair that differs in both
// gives a sideways direction, and two equal cells give up.
PedeDirection directionFrom(PedeCell from, PedeCell to) {
    if (to.x != from.x) {
        return to.x > from.x ? PedeDirection::right : PedeDirection::left;
    }
    return to.y > from.y ? PedeDirection::down : PedeDirection::up;
}

// A snake along the whole field but for the T just ahead of its head, the
// F behind that, and `spare` cells more: the right block leaves the F's
// cell and the spare ones free.
TEST_F(PedeTest, AFullFieldEndsTheGameAsAWin) {
    struct Case {
        int spare;
        Outcome afterTheBlock;
    };
    for (const Case c : {Case{1, Outcome::going}, Case{0, Outcome::filled}}) {
        program.config.soundOn = -1;
        const std::vector<PedeCell> path = serpentineThroughTheField();
        // The two cells taken off are the T's and the F's. With no spare cell, eating the T leaves
        // one free cell, too few for a new T and F, and the field counts as filled.
        const std::size_t length = path.size() - 2 - static_cast<std::size_t>(c.spare);
        clearField(program.kit);
        pede().body.assign(path.begin(), path.begin() + static_cast<long>(length));
        // The segments have to be drawn as well as stored, because placeBlock looks for free cells
        // by their pixels.
        for (const PedeCell cell : pede().body) {
            putSegment(program, cell);
        }
        pede().direction = directionFrom(path[length - 1], path[length]);
        // A target far above the snake's length keeps the tail from being dropped, which would
        // free a cell and spoil the count.
        pede().targetLength = 5000;
        pede().anyCorrect = false;
        pede().trueCell = {-1, -1}; // nothing of the earlier blocks to erase
        placeBlocks(pixelOf(path[length]), pixelOf(path[length + 1]));
        setEquation(3, "+", 4, 7, 7);

        ASSERT_EQ(tickWith(), c.afterTheBlock) << c.spare;
        if (c.afterTheBlock == Outcome::going) {
            // Chance decides which of the two blocks gets which cell, so the pairs are compared as
            // sets.
            const std::set<std::pair<int, int>> blocks = {{pede().trueCell.x, pede().trueCell.y},
                                                          {pede().falseCell.x, pede().falseCell.y}};
            const std::set<std::pair<int, int>> free = {
                {pixelOf(path[length + 1]).x, pixelOf(path[length + 1]).y},
                {pixelOf(path[length + 2]).x, pixelOf(path[length + 2]).y}};
            EXPECT_EQ(blocks, free);
            continue;
        }
        machine.keyOnText(" HIGH SCORES", " ", 800);
        ASSERT_EQ(pedeFilledField(program), Outcome::going);
        EXPECT_TRUE(machine.drew("YOUR ZARNIXPEDE FILLS THE FIELD!"));
        EXPECT_FALSE(machine.drew("RAN INTO"));
        // The head has moved onto the T's cell, so the snake is one longer than it was laid out.
        const int cells = static_cast<int>(length) + 1;
        EXPECT_EQ(program.game.gameScore, cells * pede().speed * pede().skill);
        // The text has no blank after the equals sign because numberText brings its own: a score
        // of 225 reads SCORE = 225.
        EXPECT_EQ(machine.lastText("SCORE =")->text,
                  "SCORE =" + numberText(cells * pede().speed * pede().skill));
        EXPECT_EQ(pedeTable()[0].name, "ANN");
    }
}

TEST_F(PedeTest, ACrashOnTheFirstEquationScoresNothing) {
    program.config.soundOn = false;
    placeBlocks(aheadOfHead(1), parkedFalse);
    // The shown 8 is false, so hitting the T is a mistake on the very first equation and
    // anyCorrect stays false; that is what keeps the count and the table away.
    setEquation(3, "+", 4, 7, 8);
    ASSERT_EQ(tickWith(), Outcome::crashed);
    const ScoreTable tableBefore = pedeTable();
    ASSERT_EQ(pedeCrash(program), Outcome::going);
    EXPECT_EQ(program.game.gameScore, 0);
    EXPECT_EQ(pedeTable(), tableBefore);
    EXPECT_FALSE(machine.drew("LENGTH"));
    EXPECT_FALSE(machine.drew("HIGH SCORES"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ZARNIX.SCO"));
    // Even without a count the snake is taken off the screen, down to its tail.
    EXPECT_EQ(pixel(pixelOf(pede().body.front())), 0);
}

TEST_F(PedeTest, TheCountEndsOnTheFinalScoreAndTheTableGetsIt) {
    // The menu choices are set before the game starts, and the score line below shows them as
    // SPEED 3 and SKILL 5.
    program.problem.menuSpeed = 3;
    program.problem.problemType = 5;
    startPedeGame(program);
    placeBlocks(aheadOfHead(1), parkedFalse);
    setEquation(3, "+", 4, 7, 7);
    ASSERT_EQ(tickWith(), Outcome::going);
    placeBlocks(parkedTrue, parkedFalse);
    // The direction is written into the state, with no key involved, so the snake runs straight up
    // until it meets the wall.
    pede().direction = PedeDirection::up;
    ASSERT_EQ(ticks(100), Outcome::crashed);
    const int length = bodyLength();
    ASSERT_EQ(length, 15); // 14 cells on screen and the one in the wall
    machine.keyOnText(" HIGH SCORES", " ", 800);

    ASSERT_EQ(pedeCrash(program), Outcome::going);
    // The cell in the wall counts as well: 15 * 3 * 5 = 225.
    EXPECT_EQ(program.game.gameScore, length * 3 * 5);
    const DrawnText* lengthLine = machine.lastText("LENGTH");
    const DrawnText* scoreLine = machine.lastText("SCORE =");
    ASSERT_NE(lengthLine, nullptr);
    ASSERT_NE(scoreLine, nullptr);
    EXPECT_EQ(lengthLine->text, "LENGTH 15 x SPEED 3 x SKILL 5");
    EXPECT_EQ(scoreLine->text, "SCORE = 225");
    // The line is drawn once for each cell on the screen, 14 times, yet it ends on 15 because the
    // cell in the wall is part of the length.
    EXPECT_EQ(machine.countTexts("LENGTH"), length - 1);
    EXPECT_EQ(pedeTable()[0], (ScoreEntry{"ANN", 225}));
    EXPECT_TRUE(std::filesystem::exists(folder / "ZARNIX.SCO"));
}

TEST_F(PedeTest, TheCrashFlashesThirtyTwoColoursUnlessSwitchedOff) {
    // The colours are applied before the palette is copied, so the copy is the palette that the
    // crash has to put back.
    applyColours(program);
    const auto shownPalette = kit.state().palette;
    for (bool noFlash : {false, true}) {
        SCOPED_TRACE(noFlash);
        program.config.noCrashFlash = noFlash;
        std::set<int> backgrounds;
        std::vector<double> waits;
        machine.onWait = [&](Kit&, std::int64_t) {
            backgrounds.insert(kit.state().palette[0]);
            waits.push_back(machine.hundredths());
        };
        machine.tones.clear();
        const double start = machine.hundredths();
        ASSERT_EQ(pedeCrash(program), Outcome::going);
        machine.onWait = nullptr;

        // Thirty-two flashes go through all sixteen background colours. With the flash switched
        // off the background stays the same at each wait.
        EXPECT_EQ(backgrounds.size(), noFlash ? 1u : 16u);
        EXPECT_EQ(kit.state().palette, shownPalette);
        ASSERT_GT(waits.size(), 32u);
        // The hook notes the time at which a wait begins, so entry 32, the thirty-third wait,
        // starts after 32 waits of one hundredth. This holds in both passes: switching the flash
        // off must not shorten the crash.
        EXPECT_DOUBLE_EQ(waits[32] - start, 32.0); // then the wait of 50
        int flashTones = 0;
        for (const Tone& t : machine.tones) {
            // A tone's start is in microseconds, 10000 to the hundredth. Tones that start after
            // the flashes belong to the rest of the crash and are left out.
            flashTones += static_cast<double>(t.start) / 10000 < start + 32 ? 1 : 0;
        }
        EXPECT_EQ(flashTones, noFlash ? 0 : 32);
    }
}

} // namespace
} // namespace zarnix::testing
