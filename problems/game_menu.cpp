// SPDX-License-Identifier: GPL-3.0-or-later
// One step of a game's menu grid: problem type by row, speed by column.
#include <array>

#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "problems/problems.h"

namespace zarnix {

namespace {

// Turns one key press into a move on a grid of seven problem types by the current game's number of
// speeds. handleGameMenuKey passes the key to handleHotKey first, then moves the selection and
// wraps both coordinates, which live in p.problem and count from 1. Enter fixes the operator set
// for the chosen type. chooseOnBlinkingGrid repeats that step, blinking the selected cell after
// each one, until Enter or a quit.
struct MenuMove {
    char scanCode;
    int typeStep;
    int speedStep;
};

constexpr std::array<MenuMove, 8> menuMoves{{
    {72, -1, 0},  // Up
    {80, 1, 0},   // Down
    {77, 0, 1},   // Right
    {75, 0, -1},  // Left
    {71, -1, -1}, // Home
    {73, -1, 1},  // PgUp
    {81, 1, 1},   // PgDn
    {79, 1, -1},  // End
}};

void moveSelection(Program& p) {
    const std::string& key = p.keys.currentKey;
    // The length is checked before key[1] is read, and the leading NUL marks an extended key. A
    // plain "H" has code 72, the same as Up, but its length of 1 keeps it from moving the
    // selection.
    if (key.size() != 2 || key[0] != '\0') {
        return;
    }
    for (const MenuMove& move : menuMoves) {
        if (key[1] == move.scanCode) {
            p.problem.problemType += move.typeStep;
            p.problem.menuSpeed += move.speedStep;
            return;
        }
    }
}

// With highest 7, a value of 8 gives 1 and 0 gives 7. This is no modulo, but a move changes each
// coordinate by 1 at most.
int wrapped(int value, int highest) {
    if (value > highest) {
        return 1;
    }
    if (value < 1) {
        return highest;
    }
    return value;
}

int highestSpeed(const Program& p) {
    return gameInfo(p.game.currentGame).menuSpeeds;
}

void playCellNotes(Program& p) {
    static constexpr std::array<const char*, 7> typeNotes{"O2C", "O2D", "O2E", "O2F",
                                                          "O2G", "O2A", "O2B"};
    static constexpr std::array<const char*, 9> speedNotes{"O4C", "O4D", "O4E", "O4F", "O4G",
                                                           "O4A", "O4B", "O5C", "O5D"};
    // Menu values count from 1 and the tables from 0: type 3 at speed 2 plays "O2E" and then
    // "O4D".
    const auto type = static_cast<size_t>(p.problem.problemType - 1);
    const auto speed = static_cast<size_t>(p.problem.menuSpeed - 1);
    std::string music = "MFMLT255L64";
    music += typeNotes.at(type);
    music += speedNotes.at(speed);
    playMusic(p, music);
}

} // namespace

void handleGameMenuKey(Program& p) {
    const int oldType = p.problem.problemType;
    const int oldSpeed = p.problem.menuSpeed;

    p.keys.currentKey = readKeyUpper(p.kit);
    handleHotKey(p);
    if (p.keys.quitAnswer) {
        return;
    }

    moveSelection(p);
    p.problem.problemType = wrapped(p.problem.problemType, 7);
    p.problem.menuSpeed = wrapped(p.problem.menuSpeed, highestSpeed(p));

    if (p.keys.currentKey == keys::enter) {
        playEffect(p, Effect::confirm);
        p.problem.operatorSet = operatorSetFor(p.problem.problemType);
        return;
    }
    // Compared after wrapping, so Left and Right stay silent in a game with a single speed.
    const bool changed = p.problem.problemType != oldType || p.problem.menuSpeed != oldSpeed;
    if (changed && p.config.soundOn) {
        playCellNotes(p);
    }
}

namespace {

void blinkSelectedCell(Program& p, int left, int top, int callSite) {
    const int x = 24 * p.problem.menuSpeed + left;
    const int y = 16 * p.problem.problemType + top;
    // Ends on colour 0, so the cell is left in that colour while the next key is awaited.
    for (int colour = 3; colour >= 0; --colour) {
        p.kit.fillBox(x, y, x + 20, y + 12, colour);
        pause(p, 2, callSite);
    }
}

} // namespace

bool chooseOnBlinkingGrid(Program& p, int left, int top, int callSite) {
    do {
        handleGameMenuKey(p);
        if (p.keys.quitAnswer) {
            return false;
        }
        blinkSelectedCell(p, left, top, callSite);
    } while (p.keys.currentKey != keys::enter);
    return true;
}

} // namespace zarnix
