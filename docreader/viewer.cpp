// SPDX-License-Identifier: GPL-3.0-or-later
#include "docreader/viewer.h"

#include <algorithm>

namespace docreader {

namespace {

// Turns key bytes into places in the manual, with no state of its own. The caller gathers the
// bytes after an ESC and learns from sequenceState after each one whether to read on. Once a
// sequence is complete, moveForSequence names its move and movedTop applies that to the top
// record.
constexpr char escape = 27;

bool isParameterOrIntermediate(char c) {
    return c >= 0x20 && c <= 0x3f;
}

bool isFinal(char c) {
    return c >= 0x40 && c <= 0x7e;
}

Move moveForLetter(char letter) {
    switch (letter) {
    case 'A':
        return Move::lineUp;
    case 'B':
        return Move::lineDown;
    case 'H':
        return Move::home;
    case 'F':
        return Move::end;
    default:
        return Move::none;
    }
}

// ESC[n~: the number names the key.
Move moveForNumber(std::string_view number) {
    if (number == "1" || number == "7") {
        return Move::home;
    }
    if (number == "4" || number == "8") {
        return Move::end;
    }
    if (number == "5") {
        return Move::pageUp;
    }
    if (number == "6") {
        return Move::pageDown;
    }
    return Move::none;
}

} // namespace

int movedTop(int top, Move move) {
    switch (move) {
    case Move::lineDown:
        return std::min(top + 1, lastTop);
    case Move::lineUp:
        return std::max(top - 1, firstTop);
    case Move::pageDown:
        // A page that would pass the end stops at the last full screen: from 630, min(653, 636)
        // gives 636.
        return std::min(top + textRows, lastTop);
    case Move::pageUp:
        return std::max(top - textRows, firstTop);
    case Move::home:
        return firstTop;
    case Move::end:
        return lastTop;
    case Move::none:
        break;
    }
    return top;
}

Sequence sequenceState(std::string_view afterEscape) {
    if (afterEscape.empty()) {
        return Sequence::open;
    }
    const char newest = afterEscape.back();
    if (newest == escape) {
        return Sequence::broken;
    }
    // A lone first byte is judged here because '[' is itself in the range of final bytes and would
    // otherwise end the sequence at once.
    if (afterEscape.size() == 1) {
        return newest == '[' || newest == 'O' ? Sequence::open : Sequence::complete;
    }
    if (afterEscape.front() == 'O') {
        return Sequence::complete;
    }
    if (isFinal(newest)) {
        return Sequence::complete;
    }
    return isParameterOrIntermediate(newest) ? Sequence::open : Sequence::broken;
}

Move moveForSequence(std::string_view afterEscape) {
    if (afterEscape.size() < 2 || sequenceState(afterEscape) != Sequence::complete) {
        return Move::none;
    }
    const char introducer = afterEscape.front();
    const char final = afterEscape.back();
    // The size check above keeps size() - 2 from wrapping. In "[5~" this is "5"; in "[1;5A" it is
    // "1;5", and that arrow with a modifier yields none.
    const std::string_view parameters = afterEscape.substr(1, afterEscape.size() - 2);
    if (introducer == 'O' || parameters.empty()) {
        return moveForLetter(final);
    }
    return final == '~' ? moveForNumber(parameters) : Move::none;
}

} // namespace docreader
