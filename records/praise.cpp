// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences of praise drawn after a right answer.
#include <string>

#include "core/program.h"
#include "records/records.h"

namespace zarnix {

namespace {

// Leaves a randomly picked sentence with the player's name in messageLine. praiseLine gets the
// size of the wanted list from sentenceCount and passes a random number to praiseSentence. Both
// lists share one numbering, the short list being the start of the long one, so the order of the
// cases matters.
std::string code(int n) {
    return std::string(1, static_cast<char>(n));
}

std::string praiseSentence(int number, const std::string& name) {
    switch (number) {
    case 1:
        return "SPEEDY, " + name + "!";
    case 2:
        return "PERFECT, " + name + "!";
    case 3:
        return "COOL, " + name + "!";
    case 4:
        return code(15) + " WOW, " + name + "! " + code(15);
    case 5:
        return "SUPERB, " + name + "!";
    case 6:
        return name + " IS GREAT!";
    case 7:
        return "FINE WORK, " + name;
    case 8:
        return "GREAT, " + name + "!";
    case 9:
        return "AWESOME, " + name + "!";
    case 10:
        return code(17) + code(15) + code(16) + " " + name + " " + code(17) + code(15) + code(16);
    case 11:
        return "THAT'S RIGHT, " + name + " !!!";
    case 12:
        return name + " SCORES AGAIN !!!";
    case 13:
        return name + " IS THE CHAMP !!!";
    case 14:
        return "RIGHT AGAIN, " + name + " !!!";
    case 15:
        return "** NICE ONE, " + name + "! **";
    case 16:
        return "> " + name + " SCORES AGAIN! <";
    case 17:
        return "# GOOD WORK, " + name + "! #";
    case 18:
        return code(1) + " GREAT JOB, " + name + "! " + code(1);
    case 19:
        return code(15) + " NO PROBLEM, " + name + " " + code(15);
    case 20:
        return code(16) + " " + name + " DOES IT AGAIN " + code(17);
    case 21:
        return code(17) + code(16) + " " + name + " KNOWS ALL! " + code(17) + code(16);
    // Serves as sentence 22 of the long list; a further case also needs a higher count in
    // sentenceCount.
    default:
        return "WOCKA WOCKA, " + name + "!";
    }
}

int sentenceCount(PraiseLength length) {
    switch (length) {
    case PraiseLength::longLine:
        return 22;
    case PraiseLength::shortLine:
        // Sentences 1 to 10 make up the short list, so a long sentence must not be given one of
        // these numbers.
        return 10;
    }
    // Reached only with a value outside the enum; the 0 makes praiseLine leave messageLine as it
    // was.
    return 0;
}

} // namespace

void praiseLine(Program& p, PraiseLength length) {
    const int count = sentenceCount(length);
    if (count == 0) {
        return;
    }
    p.game.messageLine = praiseSentence(p.random.below(count, 1), p.records.playerName);
}

} // namespace zarnix
