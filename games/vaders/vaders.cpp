// SPDX-License-Identifier: GPL-3.0-or-later
// Zarnixvaders: the entry, the menu, the field, the level starts, the waves
// of problems and the main loop with the hidden self-play.
#include "games/vaders/vaders.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "games/common/screens.h"
#include "games/vaders/vaders_play.h"
#include "games/vaders/vaders_sites.h"
#include "problems/problems.h"
#include "records/answer_record.h"

namespace zarnix {

namespace {

// Runs the game from the menu to its end, with a main loop whose every pass reads a key, steers or
// fires, and then starts a level or a wave if one is due. Each of the four columns keeps its open
// problems as a depth in columnDepth and as records strung together in columnQueue, the lowest
// problem first. dropProblem adds to both and to the screen, while aiming, self-play and the
// explanation read the front of the queue. Right answers raise the level, the clock brings the
// waves, and a column at full depth ends the game.
constexpr int messageRow = 14;
constexpr int fieldColumn = 3;
constexpr int secondsPerDay = 86400;
constexpr double secondsBetweenWaves = 5.0;
// The fire keys of 1..12: "1".."9", then "0", "-" and "=" for 10, 11 and 12.
constexpr std::string_view fireKeys = "1234567890-=";

// Columns and levels count from 1, the arrays from 0. A 0 would turn into a huge index.
std::size_t slot(int column) {
    return static_cast<std::size_t>(column - 1);
}

// A column's depth starts from emptyDepth, so the difference is the number of problems in it.
int problemsIn(const VadersState& v, int column) {
    return v.columnDepth[slot(column)] - invading::emptyDepth;
}

// ---- Entry and menu ----

void enterVaders(Program& p) {
    enterGame(p, Game::vaders);
    // The columns are 72 pixels apart, and each position lies 4 pixels inside the strip that
    // scrollColumn moves: 19 against 15 in the first.
    p.vaders.columnX = {19, 91, 163, 235};
}

void resetVadersGame(Program& p) {
    VadersState& v = p.vaders;
    v.rightCount = 0;
    v.wrongCount = 0;
    v.shooterColumn = 1;
    // Takes the position from columnX, so enterVaders must have run before.
    p.vaders.shooterX = v.columnX[0];
    p.game.gameScore = 0;
    v.columnDepth.fill(invading::emptyDepth);
    for (std::string& queue : v.columnQueue) {
        queue.clear();
    }
    forgetColumnProblems(p);
    v.frame = 1;
}

// The menu grid's selected cell sits at (24 level + 201, 16 type + 37).
constexpr int vadersMenuCellLeft = 201;
// Level 1 with type 1 thus puts the selected cell at (225, 53).
constexpr int vadersMenuCellTop = 37;

// ---- Level start ----

std::string_view levelMessage(int level) {
    static constexpr std::array<std::string_view, 5> messages{
        "  PREPARE FOR LEVEL ONE INVASION!  ", " - ADVANCE TO LEVEL TWO INVASION - ",
        " ON GUARD FOR LEVEL THREE INVASION ", " MAKE WAY FOR LEVEL FOUR INVASION! ",
        " - LEVEL FIVE - MAXIMUM INVASION - "};
    // at() throws for a level outside 1..5.
    return messages.at(slot(level));
}

int randomFieldX(Random& random) {
    // Gives 12..298, and randomFieldY gives 30..192: exactly the box that setUpVadersField fades
    // in, edges included.
    return random.below(287, 12);
}

int randomFieldY(Random& random) {
    return random.below(163, 30);
}

// A hundred random lines rush over the field, each with a rising tone.
void scribble(Program& p) {
    int x = randomFieldX(p.random);
    int y = randomFieldY(p.random);
    p.kit.plot(x, y, 3);
    for (int i = 1; i <= 100; ++i) {
        const int nextX = randomFieldX(p.random);
        const int nextY = randomFieldY(p.random);
        p.kit.line(x, y, nextX, nextY, p.random.below(3, 1));
        // Each line starts where the last one ended, so the scribble is one unbroken path.
        x = nextX;
        y = nextY;
        toggleSound(p);
        playTone(p, i + 150, 0.2);
        pause(p, 2, site::vadersLevel);
    }
}

void showLevelMessage(Program& p) {
    const std::string blanks(35, ' ');
    // Blanks the row above and the row below too, which sets the message off from the scribbled
    // lines.
    for (int row = messageRow - 1; row <= messageRow + 1; ++row) {
        p.kit.printText(row, fieldColumn, blanks);
    }
    flashText(p, messageRow, fieldColumn, levelMessage(p.vaders.vadersLevel));
}

// ---- Waves ----

// The column's strip moves down one text row, making room at row 5.
void scrollColumn(Program& p, int column) {
    // Column 1 covers 15..79 and column 4 covers 231..295, so neighbouring strips don't touch.
    const int x1 = 72 * column - 57;
    const int x2 = x1 + 64;
    ImageStore& store = p.scratch.image;
    // The strip overlaps its new place eight pixels lower, so it is copied through the scratch
    // image as a whole.
    p.kit.getImage(x1, 30, x2, 151, store);
    p.kit.putImage(x1, 38, store, PutMode::Pset);
}

void showNewProblem(Program& p, int column, const std::string& record) {
    const int textColumn = problemTextColumn(column);
    // Scrolling copies the old problem but leaves its top part standing in row 5, so the row is
    // blanked before the new text.
    p.kit.printText(5, textColumn, std::string(8, ' '));
    drawTextAt(p, 5, textColumn, missingNumberText(record), 0);
    playTone(p, 200, 1);
    playTone(p, 100, 1);
}

// ---- Main loop ----

void steerShooter(Program& p) {
    VadersState& v = p.vaders;
    const std::string& key = p.keys.currentKey;
    if (key != keys::left && key != keys::right) {
        return;
    }
    v.shooterColumn += key == keys::right ? 1 : -1;
    // Wraps round at both ends: left of column 1 is column 4, and right of 4 is 1.
    if (v.shooterColumn < 1) {
        v.shooterColumn = 4;
    } else if (v.shooterColumn > 4) {
        v.shooterColumn = 1;
    }
    p.vaders.shooterX = v.columnX[slot(v.shooterColumn)];
    // Clears the whole track, not just the old place. drawIdleShooter puts the shooter back in the
    // same pass.
    p.kit.fillBox(19, invading::shooterY, 292, invading::shooterY + 8, 0);
    playMusic(p, "MB ML T255 L64 O2F O4F");
}

void drawIdleShooter(Program& p) {
    VadersState& v = p.vaders;
    showPicture(p, shooterCode(v.frame));
    // Runs 1, 2, 3 and back to 1.
    v.frame = v.frame % 3 + 1;
}

bool anotherColumnFuller(const VadersState& v) {
    for (int column = 1; column <= 4; ++column) {
        // Only a strictly fuller column counts. With equal columns the self-play stays and fires
        // instead of wandering.
        if (problemsIn(v, column) > problemsIn(v, v.shooterColumn)) {
            return true;
        }
    }
    return false;
}

// ---- Waves, levels and self-play ----

// Seconds since the last wave, counted on across midnight.
bool waveDue(Program& p) {
    double elapsed = p.kit.timeOfDay() - p.vaders.waveTime;
    // The clock starts again at midnight: a wave at 86398 and a clock at 1 give -86397, which
    // becomes 4 - 1 = 3 seconds, so no wave is due yet.
    if (elapsed < 0) {
        elapsed += secondsPerDay;
    }
    return elapsed >= secondsBetweenWaves;
}

bool levelRiseDue(const VadersState& v) {
    // The count runs over the whole game: level 2 rises at 40, and a game begun at level 3 rises
    // first at 60. The test is for equality, but the level goes up at once, so the same count
    // can't raise it twice.
    return v.vadersLevel <= 4 && v.rightCount == 20 * v.vadersLevel;
}

// The shooter fires at its own column's bottom problem, unless another
// column is fuller: then it steps one column left, wrapping round.
void applyVadersSelfPlay(Program& p) {
    VadersState& v = p.vaders;
    std::string& key = p.keys.currentKey;
    if (key == keys::esc) {
        // Self-play ends with the next pass; this one is still played to its end.
        p.game.autoPlay = false;
        key.clear();
    }
    const int target = missingNumberOf(v, v.shooterColumn);
    if (target > 0) {
        key = fireKeyFor(target);
    }
    if (anotherColumnFuller(v)) {
        // Set after the fire key and replaces it, so moving to a fuller column comes before
        // firing.
        key = keys::left;
    }
    // Repeated in every self-play pass. Level 5 also keeps levelRiseDue false, and the highest
    // number 12 matches the twelve fire keys.
    v.vadersLevel = 5;
    p.problem.highestNumber = 12;
    p.problem.operatorSet = "+-x/";
}

} // namespace

// ---- Entry, menu and field ----

void playVaders(Program& p) {
    enterVaders(p);
    while (runVadersMenu(p)) {
        if (playVadersGame(p) == VadersOutcome::Quit) {
            return;
        }
    }
}

bool runVadersMenu(Program& p) {
    showPicture(p, gameInfo(Game::vaders).menuPicture);
    // Empties the columns and counts before each game, as a game that ended leaves its problems in
    // them.
    resetVadersGame(p);
    flushKeys(p);
    return chooseOnBlinkingGrid(p, vadersMenuCellLeft, vadersMenuCellTop, site::vadersMenu);
}

VadersOutcome playVadersGame(Program& p) {
    setUpVadersField(p);
    // The first wave falls in here, so the loop starts with problems on the field.
    VadersOutcome outcome = startVadersLevel(p);
    {
        const AwayKey pauses(p, keys::pause);
        while (outcome == VadersOutcome::Going) {
            outcome = vadersPass(p);
        }
    }
    if (outcome == VadersOutcome::Quit) {
        return outcome;
    }
    return showVadersGameOver(p);
}

void setUpVadersField(Program& p) {
    Kit& kit = p.kit;
    kit.box(10, 28, 11, 31, 3);
    kit.box(299, 28, 300, 31, 3);
    kit.box(301, 30, 302, 33, 1);
    fadeBox(p, 12, 30, 298, 192);
    kit.line(11, 173, 299, 173, 3);
    // One below the chosen level, because startVadersLevel adds one before it shows the message: a
    // choice of 3 gives 2 and then 3.
    p.vaders.vadersLevel = p.problem.menuSpeed - 1;
}

// ---- Levels, waves and the main loop ----

VadersOutcome startVadersLevel(Program& p) {
    VadersState& v = p.vaders;
    // Scribble and message draw over the field; the restore below brings the problems back.
    saveScreen(p);
    scribble(p);
    if (v.vadersLevel < 5) {
        ++v.vadersLevel;
    }
    showLevelMessage(p);
    pause(p, 100, site::vadersLevel);
    restoreScreen(p);
    // Drawn after the restore, which would otherwise bring back the status of the old level.
    drawVadersStatus(p);
    flushKeys(p);
    return dropWave(p);
}

VadersOutcome dropWave(Program& p) {
    for (int k = 1; k <= p.vaders.vadersLevel; ++k) {
        if (dropProblem(p) == VadersOutcome::GameOver) {
            return VadersOutcome::GameOver;
        }
    }
    // Taken when the wave is down, so the time spent on dropping doesn't shorten the wait for the
    // next one.
    p.vaders.waveTime = p.kit.timeOfDay();
    return VadersOutcome::Going;
}

VadersOutcome dropProblem(Program& p) {
    VadersState& v = p.vaders;
    generateProblem(p);
    const int column = p.random.below(4, 1);
    const std::string record = missingNumberRecord(p);
    // Depth and queue must change together, or the count and the lowest problem no longer fit the
    // screen. The new record goes to the end of the queue, as the new problem stands on top.
    ++depthOf(v, column);
    queueOf(v, column) += record;
    noteColumnProblemShown(p, column, missingNumberText(record));
    scrollColumn(p, column);
    showNewProblem(p, column, record);
    // Tested after the drawing, so the player sees the problem that ends the game.
    return depthOf(v, column) >= invading::fullDepth ? VadersOutcome::GameOver
                                                     : VadersOutcome::Going;
}

namespace {

// The explanation (X) explains the bottom problem of the shooter's column.
void handOverAimedProblem(Program& p) {
    const std::string& queue = queueOf(p.vaders, p.vaders.shooterColumn);
    // An empty column hands over an empty record.
    p.problem.aimedRecord = queue.substr(0, std::min<size_t>(queue.size(), invading::recordSize));
}

} // namespace

VadersOutcome vadersPass(Program& p) {
    p.keys.currentKey = readKeyUpper(p.kit);
    if (p.game.autoPlay) {
        applyVadersSelfPlay(p);
    }
    if (!p.keys.currentKey.empty()) {
        // Has to come before handleHotKey, which may open the explanation for this record.
        handOverAimedProblem(p);
        p.keys.inGameMarker = true;
        handleHotKey(p);
        p.keys.inGameMarker = false;
        if (p.keys.quitAnswer) {
            return VadersOutcome::Quit;
        }
        steerShooter(p);
    }
    drawIdleShooter(p);
    const int shot = firedNumber(p.keys.currentKey);
    if (shot > 0) {
        fireNumber(p, shot);
    }
    // A new level drops its own wave and restarts the clock, so it is tested first and a pass
    // brings one wave at most.
    if (levelRiseDue(p.vaders)) {
        return startVadersLevel(p);
    }
    if (waveDue(p)) {
        return dropWave(p);
    }
    return VadersOutcome::Going;
}

// ---- Columns ----

int problemTextColumn(int column) {
    // Gives 3, 12, 21 and 30, which leaves one free text column between problems eight characters
    // wide.
    return 9 * column - 6;
}

int shotTextColumn(int column) {
    return 9 * column - 3;
}

// Returns a reference, so that dropProblem can count up in place; queueOf does the same for the
// records.
int& depthOf(VadersState& v, int column) {
    return v.columnDepth[slot(column)];
}

std::string& queueOf(VadersState& v, int column) {
    return v.columnQueue[slot(column)];
}

int missingNumberOf(const VadersState& v, int column) {
    const std::string& queue = v.columnQueue[slot(column)];
    // The missing number is the value of the record's first byte, not a digit, and the lowest
    // problem comes first. The cast keeps it from turning negative, and 0 stands for an empty
    // column.
    return queue.empty() ? 0 : static_cast<unsigned char>(queue[0]);
}

int firedNumber(std::string_view key) {
    if (key.size() != 1) {
        return 0;
    }
    const std::size_t at = fireKeys.find(key[0]);
    // The place in the string is the number less one: "0" is found at 9 and gives 10, "=" gives
    // 12. Empty, longer and other keys give 0, which fires nothing.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string fireKeyFor(int number) {
    // The reverse of firedNumber. at() throws outside 1..12, so the self-play asks for a key only
    // when its target is above 0.
    return std::string(1, fireKeys.at(static_cast<std::size_t>(number - 1)));
}

} // namespace zarnix
