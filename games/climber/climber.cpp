// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnix Climber: the menu, the problem set-up, the level advance, walking,
// jumping, falling, the rolling balls and the knocked numbers.
#include "games/climber/climber.h"

#include <array>
#include <cstdlib>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "extras/robots.h"
#include "games/climber/climber_play.h"
#include "games/climber/climber_sites.h"
#include "games/common/screens.h"
#include "problems/problems.h"
#include "records/answer_record.h"
#include "records/records.h"

namespace zarnix {

namespace {

// Runs a platform game in which the player jumps at the one right number among eight. playClimber
// repeats menu and game, and playClimberGame alternates setUpClimberProblem with
// playClimberProblem until the player quits or the lives are gone. climberWalkingTick reads a key
// and then walks, jumps or falls, and the movement steps call updateBalls to keep the balls
// rolling. Climber and balls are drawn with XOR, so they must be put again at the old place before
// their coordinates change. Collisions are read from the colours on the screen, which makes the
// order of drawing and testing matter.
struct SlotCell {
    int row;
    int column;
};

// Text cells of the eight hanging numbers, top storey first, left then right.
// The text cell of hanging number k at k - 1.
constexpr std::array<SlotCell, 8> slotCells{{
    {6, 5},
    {6, 34},
    {10, 5},
    {10, 34},
    {14, 5},
    {14, 34},
    {18, 5},
    {18, 34},
}};

bool quitting(const KeyState& keys) {
    return keys.quitAnswer;
}

// Putting the same image twice at one place brings the background back; the moving figures are
// erased this way.
void putXor(Kit& kit, const ImageStore& image, int x, int y) {
    kit.putImage(x, y, image, PutMode::Xor);
}

// Overwrites whatever is there, for figures that change their pose without moving.
void putPset(Kit& kit, const ImageStore& image, int x, int y) {
    kit.putImage(x, y, image, PutMode::Pset);
}

// ---- Menu ----

const ImageStore& menuFigure(const Sprites& s, int pose) {
    switch (pose) {
    case 1:
        return s.climberPoseA;
    case 2:
        return s.climberPoseB;
    case 3:
        return s.climberPoseC;
    case 4:
        return s.climberPoseD;
    default:
        return s.climberSprite;
    }
}

// One little figure of the side columns changes its pose.
void twinkleSideFigure(Program& p) {
    // Either the left column at x 9 or the right one at 302, in one of 14 places 13 pixels apart.
    const int x = p.random.below(2) * 293 + 9;
    const int y = p.random.below(14) * 13 + 8;
    const int pose = p.random.below(5, 1);
    putPset(p.kit, menuFigure(p.sprites, pose), x, y);
}

// ---- Problem set-up ----

bool levelAdvanceDue(const ClimberState& c) {
    // Due at 20, 40, 60 and 80 solved problems. Raising the level moves the target on, so the same
    // count cannot advance twice, and level 5 is the last.
    return c.climberLevel <= 4 && c.solvedCount == 20 * c.climberLevel;
}

void cutHoles(Program& p) {
    ClimberState& c = p.climber;
    // All three are drawn again until holes on neighbouring floors are at least 15 pixels apart.
    // The first and third are not compared and may line up.
    do {
        for (int k = 1; k <= 3; ++k) {
            c.holeLeft(k) = p.random.below(185, 60);
        }
    } while (std::abs(c.holeLeft(1) - c.holeLeft(2)) < 15 ||
             std::abs(c.holeLeft(2) - c.holeLeft(3)) < 15);
    for (int k = 1; k <= 3; ++k) {
        const int x = c.holeLeft(k);
        const int y = 32 * k + 36;
        p.kit.fillBox(x, y, x + 15, y + 2, 0);
    }
}

void setBallSpeeds(ClimberState& c) {
    for (int k = 1; k <= 4; ++k) {
        // Odd balls roll right and even ones left, by as many pixels per update as the level: at
        // level 3 the steps are 3, -3, 3, -3.
        c.ballStep(k) = k % 2 == 1 ? c.climberLevel : -c.climberLevel;
    }
}

void showNewProblem(Program& p) {
    flushKeys(p);
    // Problems with the answer 0 are drawn again. Decoys start at 1, so no hanging number is 0.
    do {
        generateProblem(p);
    } while (p.problem.correctAnswer == 0);
    p.game.messageLine = resultFormText(p);
    noteProblemShown(p, p.game.messageLine);
    flashText(p, 22, 0, p.game.messageLine);
}

// Gives 1 to 144 but not the right answer, so just one slot is correct. Two decoys may be equal.
int drawDecoy(Program& p) {
    int value = 0;
    do {
        value = p.random.below(144, 1);
    } while (value == p.problem.correctAnswer);
    return value;
}

// The eight numbers appear one by one; the hot keys work meanwhile.
ClimberOutcome hangNumbers(Program& p) {
    ClimberState& c = p.climber;
    c.answerSlot = p.random.below(8, 1);
    if (p.game.autoPlay) {
        // Slot 7 is the left number of the lowest storey. applySelfPlay walks left and jumps near
        // that edge, so the two belong together.
        c.answerSlot = 7;
    }
    // Stored before the loop, which fills only the other slots.
    c.slotNumber(c.answerSlot) = p.problem.correctAnswer;
    for (int k = 1; k <= 8; ++k) {
        auto& value = c.slotNumber(k);
        if (k != c.answerSlot) {
            value = drawDecoy(p);
        }
        const SlotCell cell = slotCells[static_cast<size_t>(k - 1)];
        drawNumberAt(p, cell.row, cell.column, "   ", value);
        p.keys.currentKey = readKeyUpper(p.kit);
        // Escape ends self-play and is cleared before handleHotKey can act on it.
        if (p.keys.currentKey == keys::esc && p.game.autoPlay) {
            p.game.autoPlay = false;
            p.keys.currentKey.clear();
        }
        handleHotKey(p);
        if (quitting(p.keys)) {
            return ClimberOutcome::Quit;
        }
        playEffect(p, Effect::octavesUpOnG);
        pause(p, 20, site::climberNumbers);
    }
    return ClimberOutcome::Going;
}

// ---- Level advance ----

std::string advanceMessage(int oldLevel) {
    // Takes the level before it is raised, so level 1 falls to the default text.
    switch (oldLevel) {
    case 2:
        return "ADVANCE TO LEVEL THREE";
    case 3:
        return "ADVANCE TO  LEVEL FOUR";
    case 4:
        return "ADVANCE TO  LEVEL FIVE";
    default:
        return "ADVANCE TO LEVEL TWO";
    }
}

void closeInBoxes(Program& p) {
    int colour = 0;
    // Thirteen boxes, each 2 pixels further in on every side. The colours run 0 to 3 and the last
    // box is 0 again, which leaves a background of colour 0 from 51, 60 to 266, 167 for the
    // message.
    for (int v = 0; v <= 24; v += 2) {
        p.kit.fillBox(27 + v, 36 + v, 290 - v, 191 - v, colour);
        colour = (colour + 1) % 4;
        toggleSound(p);
        playEffect(p, Effect::highScaleDown);
        if (!p.config.soundOn) {
            // With the sound off, this pause paces the boxes.
            pause(p, 5, site::climberLevel);
        }
    }
}

// The message splits: its upper half rises 37 pixels, its lower half sinks 51.
void splitMessage(Program& p) {
    ImageStore& upper = p.scratch.image;
    ImageStore& lower = p.scratch.secondImage;
    // The message must already be on the screen: its rows 100 to 105 and 109 to 114 are taken from
    // there.
    p.kit.getImage(70, 100, 248, 105, upper);
    p.kit.getImage(70, 109, 248, 114, lower);
    for (int w = 1; w <= 51; ++w) {
        // The upper half reaches row 63 at step 37 and is then put there again while the lower
        // half goes on to 160.
        putPset(p.kit, upper, 70, w < 38 ? 100 - w : 63);
        putPset(p.kit, lower, 70, 109 + w);
        toggleSound(p);
        playEffect(p, Effect::tick);
        pause(p, 5, site::climberLevel);
    }
}

// ---- Walking, jumping and falling ----

int walkingPause(int menuSpeed) {
    // Higher speeds wait less per step: 10, 5 and 1 hundredths, with 10 for any value but 2 and 3.
    switch (menuSpeed) {
    case 2:
        return 5;
    case 3:
        return 1;
    default:
        return 10;
    }
}

void applySelfPlay(Program& p) {
    std::string& key = p.keys.currentKey;
    // Self-play forces the shortest walking pause.
    p.problem.menuSpeed = 3;
    // Without a key the climber heads left, towards the slot that hangNumbers chose.
    if (key.empty()) {
        key = keys::left;
    }
    if (key == keys::esc) {
        p.game.autoPlay = false;
        key.clear();
    }
    // Tested last so that it overrides any other key once the climber is near the left edge.
    if (p.climber.climberX < 39) {
        key = keys::up;
    }
}

// Leaving one side lands exactly on the other edge and drops any overshoot: with edges 5 and 300,
// both 301 and 304 become 5.
int wrappedX(int x, int leftmost, int rightmost) {
    if (x > rightmost) {
        return leftmost;
    }
    if (x < leftmost) {
        return rightmost;
    }
    return x;
}

int wrappedClimberX(int x) {
    return wrappedX(x, climbing::leftmostX, climbing::rightmostX);
}

void stepAlongFloor(Program& p) {
    ClimberState& c = p.climber;
    // The old place is kept because the erasing put below comes after the coordinates have moved
    // on.
    const int oldX = c.climberX;
    const int oldY = c.floorY - c.bob;
    c.climberX = wrappedClimberX(c.climberX + c.climberDX);
    // The bob swings between 0 and the hop height and turns at both ends. The turn is an equality
    // test, so the hop must be a multiple of the bob step.
    c.bob += c.bobStep;
    if (c.bob == 0 || c.bob == climbing::hop) {
        c.bobStep = -c.bobStep;
    }
    putXor(p.kit, p.sprites.climberSprite, oldX, oldY);
    c.climberY = c.floorY - c.bob;
    putClimber(p);
}

// Looks at two pixels 6 columns apart in the row 10 below the floor position. Both must be
// background, so a climber with one foot on the edge does not fall.
bool bothFeetOverHole(const Program& p) {
    const ClimberState& c = p.climber;
    return p.kit.pointColour(c.climberX, c.floorY + 10) == 0 &&
           p.kit.pointColour(c.climberX + 6, c.floorY + 10) == 0;
}

int wrappedBallX(int x) {
    return wrappedX(x, climbing::ballLeftmostX, climbing::ballRightmostX);
}

int slotAbove(const ClimberState& c) {
    // Slots are numbered in pairs from the top, odd on the left. A floorY of 154 gives 8, and 7
    // for a climber left of x 160; a floorY of 122 gives 6 and 5.
    const int rightSlot = (c.floorY - 26) / 16;
    return c.climberX < 160 ? rightSlot - 1 : rightSlot;
}

// A ball's centre has the shelves' colour: a head meeting it ran into the ball.
bool insideABall(const ClimberState& c, int x, int y) {
    for (int k = 1; k <= 4; ++k) {
        const int ballX = c.ballLeft(k);
        const int top = ballRow(k);
        // The ball covers 4 by 4 pixels from its left column and top row.
        if (x >= ballX && x <= ballX + 3 && y >= top && y <= top + 3) {
            return true;
        }
    }
    return false;
}

// Shows the reason and hands back the outcome, so that a caller can leave with a single return.
ClimberOutcome lifeLostWith(Program& p, std::string_view reason) {
    drawCenteredText(p, 23, reason, 0);
    return ClimberOutcome::LifeLost;
}

int pointsForAnswer(const Program& p) {
    // The lowest floor counts 1 and each storey above adds 1. During a jump floorY is still the
    // floor jumped from. Problem type 2 at level 3, one storey up, gives 2 * 3 * 10 * 2 = 120
    // points.
    const int storeyFactor = (climbing::bottomFloorY - p.climber.floorY) / climbing::storey + 1;
    return p.problem.problemType * p.climber.climberLevel * 10 * storeyFactor;
}

// The climber dances inside sixteen widening outlines.
void danceInOutlines(Program& p) {
    const ClimberState& c = p.climber;
    const Sprites& s = p.sprites;
    const std::array<const ImageStore*, 8> frames{
        &s.climberPoseA, &s.climberSprite, &s.climberPoseB, &s.climberSprite,
        &s.climberPoseC, &s.climberSprite, &s.climberPoseD, &s.climberSprite};
    // The first outline is already one step wider than these values, since the corners move before
    // each box is drawn. The sixteenth lies 18 pixels left of and above the climber.
    int x1 = c.climberX - 2;
    int y1 = c.climberY - 2;
    int x2 = c.climberX + 8;
    int y2 = c.climberY + 11;
    int colour = 0;
    for (int round = 0; round < 2; ++round) {
        for (const ImageStore* frame : frames) {
            putPset(p.kit, *frame, c.climberX, c.climberY);
            playEffect(p, Effect::triad);
            colour = (colour + 1) % 4;
            --x1;
            --y1;
            ++x2;
            ++y2;
            p.kit.box(x1, y1, x2, y2, colour);
            pause(p, 10, site::climberCelebration);
        }
    }
}

} // namespace

// Changes only the state; setUpClimberProblem draws the climber after the numbers are up.
void placeClimberAtStart(ClimberState& c) {
    c.climberX = climbing::startX;
    c.climberDX = climbing::stride;
    c.floorY = climbing::bottomFloorY;
    c.climberY = climbing::bottomFloorY;
    c.bob = 0;
    c.bobStep = climbing::bobStep;
}

// Draws or erases depending on what is on the screen, so calls must pair up and climberX and
// climberY must not change between drawing and erasing.
void putClimber(Program& p) {
    putXor(p.kit, p.sprites.climberSprite, p.climber.climberX, p.climber.climberY);
}

// The row depends on the ball's number alone, so a ball stays on its storey.
int ballRow(int k) {
    return climbing::storey * k + 32;
}

void putBall(Program& p, int k) {
    putXor(p.kit, p.sprites.ballSprite, p.climber.ballLeft(k), ballRow(k));
}

void playClimber(Program& p) {
    enterGame(p, Game::climber);
    // Forgets an Up from an earlier game, which would make the first jump look like a held key.
    p.climber.previousKey.clear();
    p.climber.moveMode = MoveMode::regular;
    while (true) {
        startClimberGame(p);
        if (!runClimberMenu(p)) {
            return;
        }
        if (playClimberGame(p) == ClimberOutcome::Quit) {
            return;
        }
    }
}

// Problem type and speed are not reset here, so the menu starts from the values they already have.
void startClimberGame(Program& p) {
    showPicture(p, gameInfo(Game::climber).menuPicture);
    p.climber.climberLevel = 1;
    p.climber.climberLives = 3;
    p.climber.solvedCount = 0;
    p.game.gameScore = 0;
    flushKeys(p);
}

bool runClimberMenu(Program& p) {
    bool labelDrawn = false;
    do {
        const int oldType = p.problem.problemType;
        handleGameMenuKey(p);
        if (quitting(p.keys)) {
            return false;
        }
        if (p.problem.problemType != oldType) {
            p.kit.fillBox(245, 41, 275, 149, 0);
        }
        // The speed label is drawn on the first pass and again after each key, not on idle passes.
        if (!p.keys.currentKey.empty() || !labelDrawn) {
            showPicture(p, speedLabelCode(p.problem.menuSpeed));
            labelDrawn = true;
        }
        twinkleSideFigure(p);
    } while (p.keys.currentKey != keys::enter);
    showPicture(p, gameInfo(Game::climber).menuPicture);
    return true;
}

ClimberOutcome playClimberGame(Program& p) {
    while (true) {
        if (setUpClimberProblem(p) == ClimberOutcome::Quit) {
            return ClimberOutcome::Quit;
        }
        const ClimberOutcome outcome = playClimberProblem(p);
        if (outcome == ClimberOutcome::Quit) {
            return outcome;
        }
        if (outcome == ClimberOutcome::Solved) {
            celebrateAnswer(p);
            continue;
        }
        // Only lost lives lead here. An accepted extra life continues with one life and a new
        // problem, keeping score and level; otherwise the result is recorded before the game-over
        // screen.
        if (offerExtraLife(p)) {
            p.climber.climberLives = 1;
            continue;
        }
        recordGameResult(p);
        return showClimberGameOver(p);
    }
}

ClimberOutcome setUpClimberProblem(Program& p) {
    ClimberState& c = p.climber;
    showPicture(p, PictureCode::climberPlayArea);
    // Comes before the score line and the ball speeds so that both use the new level, and after
    // the play area, which the advance saves and restores.
    if (levelAdvanceDue(c)) {
        advanceClimberLevel(p);
    }
    drawScoreLine(p);
    cutHoles(p);
    placeClimberAtStart(c);
    setBallSpeeds(c);
    showNewProblem(p);
    if (hangNumbers(p) == ClimberOutcome::Quit) {
        return ClimberOutcome::Quit;
    }
    putClimber(p);
    // This first put is what updateBalls erases on its first move, so each ball must be placed and
    // drawn before play begins.
    for (int k = 1; k <= 4; ++k) {
        c.ballLeft(k) = climbing::ballSpacing * k;
        putBall(p, k);
    }
    return ClimberOutcome::Going;
}

void advanceClimberLevel(Program& p) {
    ClimberState& c = p.climber;
    saveScreen(p);
    closeInBoxes(p);
    // The message is chosen by the old level, so it has to come before the level is raised.
    flashText(p, 14, 0, advanceMessage(c.climberLevel));
    playEffect(p, Effect::windingUp);
    playEffect(p, Effect::windingDown);
    splitMessage(p);
    if (c.climberLevel < 5) {
        ++c.climberLevel;
    }
    // Each advance also brings a life.
    ++c.climberLives;
    for (int w = 1; w <= 4; ++w) {
        playEffect(p, effectAfter(Effect::thud, w));
        toggleSound(p);
        pause(p, 40, site::climberLevel);
    }
    pause(p, 100, site::climberLevel);
    // Covers the same rectangle as the outermost closing box.
    fadeBox(p, 27, 36, 290, 191);
    restoreScreen(p);
}

void drawScoreLine(Program& p) {
    p.game.messageLine = "SCORE=" + std::to_string(p.game.gameScore) +
                         " LEVEL=" + std::to_string(p.climber.climberLevel) +
                         " LIVES=" + std::to_string(p.climber.climberLives);
    drawCenteredText(p, 24, p.game.messageLine, 0);
}

ClimberOutcome playClimberProblem(Program& p) {
    const AwayKey pauses(p, keys::pause);
    while (true) {
        const ClimberOutcome outcome = climberWalkingTick(p);
        if (outcome == ClimberOutcome::Going) {
            continue;
        }
        if (outcome != ClimberOutcome::LifeLost) {
            return outcome;
        }
        // While lives remain, the loop goes on with the same problem and does not hang new
        // numbers.
        if (loseClimberLife(p) == ClimberOutcome::LivesGone) {
            return ClimberOutcome::LivesGone;
        }
    }
}

ClimberOutcome climberWalkingTick(Program& p) {
    ClimberState& c = p.climber;
    pause(p, walkingPause(p.problem.menuSpeed), site::climberWalk);
    p.keys.currentKey = readKeyUpper(p.kit);
    // A held Up is ignored before anything moves, balls included. The next jump needs a tick with
    // another key or none in between.
    if (c.previousKey == keys::up && p.keys.currentKey == keys::up) {
        return ClimberOutcome::Going;
    }
    if (p.game.autoPlay) {
        applySelfPlay(p);
    }
    // Stored after self-play has had its say, so a jump it chose counts as the last key.
    c.previousKey = p.keys.currentKey;
    // The marker is set only while handleHotKey runs.
    p.keys.inGameMarker = true;
    handleHotKey(p);
    p.keys.inGameMarker = false;
    if (quitting(p.keys)) {
        return ClimberOutcome::Quit;
    }

    const std::string& key = p.keys.currentKey;
    if (key == keys::up) {
        return climberJump(p);
    }
    // Other keys leave the direction alone, so the climber keeps walking without a key.
    if (key == keys::left) {
        c.climberDX = -climbing::stride;
    } else if (key == keys::right) {
        c.climberDX = climbing::stride;
    }

    stepAlongFloor(p);
    // The floor is tested only at the bottom of the bob, when the feet are down; a hole passed in
    // mid-hop does not catch the climber.
    if (c.bob == 0) {
        if (bothFeetOverHole(p)) {
            return climberFall(p);
        }
        playTone(p, 400, 0.1);
    }
    c.moveMode = MoveMode::regular;
    return updateBalls(p);
}

ClimberOutcome climberJump(Program& p) {
    ClimberState& c = p.climber;
    c.toneHz = 600;
    // Erases the walking figure, whose height may include some bob; the loop starts from that same
    // height.
    putClimber(p);
    const int top = c.floorY - climbing::jumpRise;
    for (int j = c.floorY - c.bob; j >= top; --j) {
        c.climberY = j - 1;
        putClimber(p);
        // Row j - 2 is just above the top of the climber drawn at j - 1, so these pixels belong to
        // whatever the head is about to meet.
        const int left = p.kit.pointColour(c.climberX, j - 2);
        const int right = p.kit.pointColour(c.climberX + 6, j - 2);
        if (left != 0 || right != 0) {
            return headContact(p, left, right);
        }
        c.toneHz += 20;
        playTone(p, c.toneHz, 0.1);
        c.moveMode = MoveMode::jump;
        // The balls look for the climber's colour, so this must happen between drawing and erasing
        // him. On a loss he stays on the screen where he was hit.
        if (updateBalls(p) == ClimberOutcome::LifeLost) {
            return ClimberOutcome::LifeLost;
        }
        pause(p, 4, site::climberJump);
        putClimber(p);
    }
    // The whole rise without contact means he came through a hole. He arrives at hop height with
    // the bob pointing down, and walking brings him to the new floor.
    c.floorY -= climbing::storey;
    c.bob = climbing::hop;
    c.bobStep = -climbing::bobStep;
    c.climberY = c.floorY - climbing::hop;
    putClimber(p);
    return ClimberOutcome::Going;
}

ClimberOutcome climberFall(Program& p) {
    ClimberState& c = p.climber;
    c.toneHz = 800;
    putClimber(p);
    const int bottom = c.floorY + climbing::storey;
    // Both ends are included, so the last pass shows him on the floor below. The pitch drops 20
    // hertz per row, from 780.
    for (int y = c.floorY; y <= bottom; ++y) {
        c.climberY = y;
        putClimber(p);
        c.toneHz -= 20;
        playTone(p, c.toneHz, 0.1);
        c.moveMode = MoveMode::fall;
        if (updateBalls(p) == ClimberOutcome::LifeLost) {
            return ClimberOutcome::LifeLost;
        }
        pause(p, 4, site::climberFall);
        putClimber(p);
    }
    // The bob needs no reset, as a fall starts only when it is 0.
    c.floorY += climbing::storey;
    c.climberY = c.floorY;
    putClimber(p);
    return ClimberOutcome::Going;
}

ClimberOutcome updateBalls(Program& p) {
    ClimberState& c = p.climber;
    for (int k = 1; k <= 4; ++k) {
        auto& x = c.ballLeft(k);
        // Erase, move and draw again: the first put removes the ball at its old x.
        putBall(p, k);
        x = wrappedBallX(x + c.ballStep(k));
        putBall(p, k);
        const int y = ballRow(k);
        // Looks at the pixels just left and right of the 4-pixel ball for colour 3. A hit returns
        // at once, and the balls after this one do not move in that update.
        if (p.kit.pointColour(x - 1, y) == 3 || p.kit.pointColour(x + 4, y) == 3) {
            return lifeLostWith(p, "YOU RAN INTO A BALL!");
        }
    }
    return ClimberOutcome::Going;
}

ClimberOutcome headContact(Program& p, int leftColour, int rightColour) {
    const ClimberState& c = p.climber;
    // The same row that climberJump sampled.
    const int headRow = c.climberY - 1;
    // A pixel of colour 1 inside a ball is recoded to 3, so that it is not taken for a hanging
    // number.
    if (leftColour == 1 && insideABall(c, c.climberX, headRow)) {
        leftColour = 3;
    }
    if (rightColour == 1 && insideABall(c, c.climberX + 6, headRow)) {
        rightColour = 3;
    }
    // Tested before the ball, so a head touching a number with one side and a ball with the other
    // is judged by the number. Right and wrong answers are both recorded.
    if (leftColour == 1 || rightColour == 1) {
        const int slot = slotAbove(c);
        recordCurrentAnswer(p, std::to_string(c.slotNumber(slot)), slot == c.answerSlot);
        if (slot == c.answerSlot) {
            return ClimberOutcome::Solved;
        }
        return lifeLostWith(p, "YOU HIT THE WRONG ANSWER!");
    }
    if (leftColour == 3 || rightColour == 3) {
        return lifeLostWith(p, "YOU RAN INTO A BALL!");
    }
    return lifeLostWith(p, "YOU BUMPED YOUR HEAD!");
}

void celebrateAnswer(Program& p) {
    p.game.messageLine = solvedFormText(p);
    // The solved problem must be drawn before praiseLine, which puts its own text into
    // messageLine.
    drawCenteredText(p, 22, p.game.messageLine, 0);
    praiseLine(p, PraiseLength::shortLine);
    drawCenteredText(p, 23, p.game.messageLine, 0);
    // setUpClimberProblem checks this count next, so the twentieth solution at level 1 brings the
    // advance before the next problem.
    ++p.climber.solvedCount;
    p.game.gameScore += pointsForAnswer(p);
    drawScoreLine(p);
    // Saved after the texts and the new score are drawn, so restoring removes the outlines and
    // keeps those lines.
    saveScreen(p);
    danceInOutlines(p);
    restoreScreen(p);
    // One right answer in four also gets the fanfare.
    if (p.random.below(4) == 3) {
        playEffect(p, Effect::fanfare);
    }
    robotReward(p);
}

} // namespace zarnix
