// SPDX-License-Identifier: GPL-3.0-or-later
// The match-score bonus: one chance at an extra life when the last one went.
#include <string>

#include "core/helpers.h"
#include "core/program.h"
#include "games/climber/climber.h"
#include "games/climber/climber_sites.h"
#include "problems/problems.h"

namespace zarnix {

namespace {

// Text row r grows to double height over the panel's width, in eight steps.
void stretchPanelRow(Program& p, int row) {
    if (p.config.soundOn) {
        playEffect(p, Effect::highScaleDown);
    }
    ImageStore& store = p.scratch.image;
    for (int y = 8 * row - 8; y <= 8 * row + 6; y += 2) {
        p.kit.getImage(54, y, 264, y + 8, store);
        p.kit.putImage(54, y + 1, store, PutMode::Pset);
    }
    pause(p, 50, site::matchScore);
}

void showStretched(Program& p, int row, const std::string& text, int colour) {
    drawCenteredText(p, row, text, colour);
    stretchPanelRow(p, row);
}

void drawPanel(Program& p) {
    p.kit.fillBox(26, 35, 291, 192, 3);
    p.kit.fillBox(27, 36, 290, 191, 0);
    p.kit.box(28, 37, 289, 190, 3);
    p.kit.box(50, 60, 268, 162, 3);
    p.kit.box(52, 62, 266, 160, 3);
    p.kit.tileFill(31, 39, makeRandomText(p, 4), 3);
    showStretched(p, 10, "M A T C H    S C O R E", 2);
    showStretched(p, 13, "YOURS            MATCH", 1);
    showStretched(p, 18, "PRESS SPACEBAR TO STOP", 2);
    for (int y : {68, 87, 132, 151}) {
        p.kit.box(54, y, 264, y + 2, 1);
    }
}

// The last two digits of the score, the letter O standing in for a zero score.
std::string lastTwoDigits(long score) {
    if (score == 0) {
        return "OO";
    }
    const std::string text = numberText(score);
    return text.substr(text.size() - 2);
}

bool sameDigit(char a, char b) {
    const auto asDigit = [](char c) { return c == 'O' ? '0' : c; };
    return asDigit(a) == asDigit(b);
}

// Rotates the cycle until the space bar, read straight from the keyboard.
std::string runMatchCycle(Program& p, const std::string& yourDigits) {
    std::string matchCycle = "OO1O2O3O4O5O6O7O8O9O";
    flushKeys(p);
    while (p.kit.readKey() != " ") {
        drawTextAt(p, 16, 10, ">> " + yourDigits, 1);
        matchCycle = matchCycle.substr(2) + matchCycle.substr(0, 2);
        drawTextAt(p, 16, 27, matchCycle.substr(0, 2) + " <<", 1);
        pause(p, 3, site::matchScore);
    }
    return matchCycle.substr(0, 2);
}

} // namespace

bool playMatchScore(Program& p, long score) {
    playEffect(p, Effect::popUp);
    drawPanel(p);
    const std::string yourDigits = lastTwoDigits(score);
    const std::string shown = runMatchCycle(p, yourDigits);
    playEffect(p, Effect::scaleDownAndUp);
    pause(p, 100, site::matchScore);
    fadeBox(p, 52, 62, 266, 160);

    const std::string& name = p.records.playerName;
    if (!sameDigit(yourDigits[0], shown[0])) {
        showStretched(p, 12, "SORRY, " + name + "!", 0);
        showStretched(p, 15, "  NO MATCH THIS TIME  ", 0);
        playEffect(p, Effect::bonusTrill);
        playEffect(p, Effect::bonusTrill);
        pause(p, 200, site::matchScore);
        return false;
    }
    showStretched(p, 12, "HOORAY, " + name + "!", 0);
    showStretched(p, 15, "ONE EXTRA LIFE FREE !!", 0);
    playEffect(p, Effect::fanfare);
    pause(p, 200, site::matchScore);
    return true;
}

} // namespace zarnix
