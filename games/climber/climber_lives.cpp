// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnix Climber: a lost life with its bursts, the walk back to the start,
// the balls rolling home, and the game over with its waiting show.
#include <array>
#include <cstdlib>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/program.h"
#include "games/climber/climber.h"
#include "games/climber/climber_play.h"
#include "games/climber/climber_sites.h"
#include "games/common/screens.h"
#include "problems/problems.h"

namespace zarnix {

namespace {

// Plays out the loss of a life: bursts flash over the climber, the count of lives drops, and
// either the caller hears that none is left or the climber is walked down to the start and the
// balls are rolled home. Further entry points offer a match-score game and run the game over
// screen until a key ends it. All work on the shared climber state in Program. Moving images are
// drawn by XOR, so each put must be paired with a second one at the same position before that
// position changes.
void putXor(Kit& kit, const ImageStore& image, int x, int y) {
    kit.putImage(x, y, image, PutMode::Xor);
}

// The second put restores whatever lay under the burst, the climber included, so the picture is
// unchanged afterwards.
void flashBurst(Program& p, const ImageStore& burst, int dx, int dy) {
    const int x = p.climber.climberX - dx;
    const int y = p.climber.climberY - dy;
    putXor(p.kit, burst, x, y);
    randomTone(p, 100, 37, 0.1);
    pause(p, 1, site::climberBursts);
    putXor(p.kit, burst, x, y);
}

void explode(Program& p) {
    for (int i = 0; i < 10; ++i) {
        flashBurst(p, p.sprites.burstSmall, 5, 3);
        flashBurst(p, p.sprites.burstMedium, 9, 5);
        flashBurst(p, p.sprites.burstLarge, 11, 7);
    }
}

// The walk back: each step shows the climber briefly at its new place.
class WalkBack {
  public:
    explicit WalkBack(Program& p) : p_(p) {}

    // Does nothing when the climber is already at or below lastRow, so a drop can be requested
    // from any height.
    void dropTo(int lastRow) {
        while (p_.climber.climberY <= lastRow - 1) {
            ++p_.climber.climberY;
            step();
        }
    }

    // Moves 2 pixels a step until it has passed the target.
    void walkTowards(int target) {
        // A reference, so the direction must be fixed before the loop changes x. From 100 towards
        // 94 the climber stops at 92, and even when it starts on the target it takes one step.
        int& x = p_.climber.climberX;
        const int dx = target < x ? -2 : 2;
        while (dx < 0 ? x >= target : x <= target) {
            x += dx;
            step();
        }
    }

  private:
    // Draws, waits and erases again, so the climber must be off the screen before the first step
    // and is off it after the last.
    void step() {
        putClimber(p_);
        pause(p_, 2, site::climberReturn);
        toggleSound(p_);
        // The count runs on through all drops and walks of one WalkBack, so the tones keep an even
        // rhythm.
        if (++steps_ % 3 == 0) {
            randomTone(p_, 400, 800, 0.03);
        }
        putClimber(p_);
    }

    Program& p_;
    int steps_ = 0;
};

// The balls move 3 pixels at a time and may miss the exact column: 7 pixels off becomes 4, 1, -2,
// 1 and so on. The tolerance of 3 lets the rolling end.
bool ballsHome(const ClimberState& c) {
    for (int k = 1; k <= 4; ++k) {
        if (std::abs(c.ballLeft(k) - climbing::ballSpacing * k) > 3) {
            return false;
        }
    }
    return true;
}

void rollBallsHome(Program& p) {
    ClimberState& c = p.climber;
    c.toneHz = 200;
    do {
        toggleSound(p);
        c.toneHz += 5;
        playTone(p, c.toneHz, 0.2);
        for (int k = 1; k <= 4; ++k) {
            auto& x = c.ballLeft(k);
            // Erases the ball at its old column; this has to come before x changes.
            putBall(p, k);
            if (x > climbing::ballSpacing * k) {
                x -= 3;
            } else if (x < climbing::ballSpacing * k) {
                x += 3;
            }
            putBall(p, k);
        }
        pause(p, 5, site::climberReturn);
    } while (!ballsHome(c));
}

// The play area fills with colour 1 from the bottom up, then clears.
void wipePlayArea(Program& p) {
    // Ends with colour 0, which leaves the area blank for the texts.
    for (int colour : {1, 0}) {
        for (int v = 191; v >= 36; --v) {
            p.kit.line(27, v, 290, v, colour);
            toggleSound(p);
            pause(p, 1, site::climberGameOver);
            if (v % 3 == 0) {
                playEffect(p, Effect::thud);
            }
        }
    }
}

void drawGameOverTexts(Program& p) {
    drawCenteredText(p, 12, "SCORE =" + numberText(p.game.gameScore), 2);
    drawCenteredText(p, 14, continuePrompt, 3);
    drawCenteredText(p, 16, "PRESS P TO", 1);
    drawCenteredText(p, 17, "PRINT CERTIFICATE!", 1);
}

// The lines run the full width and height, not just from corner to corner. With v from 0 to 22
// they stay outside columns 51 to 266 of rows 60 to 167, so the middle is left alone.
void drawClosingFrame(Kit& kit, int v, int colour) {
    kit.line(v + 28, 37, v + 28, 190, colour);
    kit.line(289 - v, 37, 289 - v, 190, colour);
    kit.line(28, v + 37, 289, v + 37, colour);
    kit.line(28, 190 - v, 289, 190 - v, colour);
}

// Pauses only when there is nothing to act on, so a closing key takes effect at once.
FinalKey pollGameOverKey(Program& p) {
    const FinalKey key = pollFinalScreenKey(p);
    if (key == FinalKey::wait) {
        pause(p, 5, site::climberGameOver);
    }
    return key;
}

// A figure landing on one already there erases it, which makes the blinking. A draw of 3, for
// example, gives column 126.
void blinkFigures(Program& p) {
    putXor(p.kit, p.sprites.climberSprite, p.random.below(10) * 20 + 66, 75);
    putXor(p.kit, p.sprites.climberSprite, p.random.below(10) * 20 + 66, 141);
}

// Frames close in towards the middle, in colours 1, 2 and 3 with clearing
// frames between them, while little climbers blink on and off.
FinalKey runWaitingShow(Program& p) {
    while (true) {
        for (int half = 2; half <= 7; ++half) {
            // Halves 2 to 7 give the colours 1, 0, 2, 0, 3, 0.
            const int colour = half % 2 == 0 ? half / 2 : 0;
            for (int v = 0; v <= 22; v += 2) {
                drawClosingFrame(p.kit, v, colour);
                const FinalKey key = pollGameOverKey(p);
                if (key != FinalKey::wait) {
                    return key;
                }
            }
            blinkFigures(p);
            if (colour != 0) {
                playEffect(p, effectAfter(Effect::thud, colour));
            }
        }
    }
}

} // namespace

ClimberOutcome loseClimberLife(Program& p) {
    explode(p);
    --p.climber.climberLives;
    drawScoreLine(p);
    playEffect(p, Effect::dirge);
    // With no life left the climber stays where it was, and the walk back is skipped.
    if (p.climber.climberLives == 0) {
        return ClimberOutcome::LivesGone;
    }
    returnToStart(p);
    return ClimberOutcome::Going;
}

void returnToStart(Program& p) {
    ClimberState& c = p.climber;
    // Erases the standing climber, as WalkBack needs an empty place to start from.
    putClimber(p);
    WalkBack walk(p);
    const int storey = c.floorY;
    // The tests are not exclusive: from storey 90 the climber goes through holes 2 and 3, from 154
    // it just walks along the bottom floor.
    if (storey <= 58) {
        walk.dropTo(58);
        walk.walkTowards(c.holeLeft(1) + 5);
    }
    if (storey <= 90) {
        walk.dropTo(90);
        walk.walkTowards(c.holeLeft(2) + 5);
    }
    if (storey <= 122) {
        walk.dropTo(122);
        walk.walkTowards(c.holeLeft(3) + 5);
    }
    walk.dropTo(climbing::bottomFloorY);
    walk.walkTowards(climbing::startX);

    // The walk overshoots startX by a pixel or two, so the position is set exactly before the
    // climber is drawn again.
    placeClimberAtStart(c);
    putClimber(p);
    p.kit.printText(23, 5, std::string(32, ' '));
    rollBallsHome(p);
    flushKeys(p);
}

// Reports the result but leaves climberLives as it is, so adding the life is up to the caller.
bool offerExtraLife(Program& p) {
    flashText(p, 22, 0, solvedFormText(p));
    pause(p, 200, site::climberGameOver);
    return playMatchScore(p, p.game.gameScore);
}

ClimberOutcome showClimberGameOver(Program& p) {
    wipePlayArea(p);
    drawGameOverTexts(p);
    // Quitting returns before the turn is passed on; the space bar goes on to the next player when
    // turns are taken.
    if (runWaitingShow(p) == FinalKey::quit) {
        return ClimberOutcome::Quit;
    }
    passTurnIfTakingTurns(p);
    return ClimberOutcome::Going;
}

} // namespace zarnix
