// SPDX-License-Identifier: GPL-3.0-or-later
// The escape sequences of keys that the terminal's description does not
// name: where one ends, and which of them move the reader.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "docreader/viewer.h"

namespace {

using docreader::Move;
using docreader::Sequence;

// The state after each byte of `afterEscape`, one letter a byte: o open,
// c complete, b broken.
std::string statesAlong(std::string_view afterEscape) {
    std::string states;
    for (std::size_t length = 1; length <= afterEscape.size(); ++length) {
        switch (docreader::sequenceState(afterEscape.substr(0, length))) {
        case Sequence::open:
            states += 'o';
            break;
        case Sequence::complete:
            states += 'c';
            break;
        case Sequence::broken:
            states += 'b';
            break;
        }
    }
    return states;
}

struct StateCase {
    std::string_view afterEscape;
    std::string_view states;
};

TEST(KeySequences, EndWhereTheirGrammarSays) {
    const StateCase cases[] = {
        {"x", "c"},         // Alt+x
        {"Q", "c"},         // Alt+Shift+q
        {"\t", "c"},        // Alt+Tab
        {"\xc3", "c"},      // Alt and a byte outside ASCII
        {"[A", "oc"},       // an arrow
        {"[1~", "ooc"},     // Home
        {"[15~", "oooc"},   // F5
        {"[1;5H", "ooooc"}, // Ctrl+Home
        {"[200~", "ooooc"}, // the start of a paste
        {"[[", "oc"},       // ESC[[A, F1 on the Linux console: its A is a key of its own
        {"[ q", "ooc"},     // an intermediate byte, then the final one
        {"OH", "oc"},       // Home in application mode
        {"O\x1b", "ob"},    // a new ESC breaks in
        {"[1\x1b", "oob"},  // ... anywhere
        {"\x1b", "b"},      // Esc twice: the first one alone
        {"[1\x01", "oob"},  // a control character cannot stand inside
        {"[1\x7f", "oob"},  // nor can Delete
    };
    for (const StateCase& c : cases) {
        EXPECT_EQ(statesAlong(c.afterEscape), c.states) << "ESC" << c.afterEscape;
    }
    EXPECT_EQ(docreader::sequenceState(""), Sequence::open);
}

struct MoveCase {
    std::string_view afterEscape;
    Move move;
};

TEST(KeySequences, CommonFormsOfTheReadersKeysMove) {
    const MoveCase cases[] = {
        {"[A", Move::lineUp},
        {"OA", Move::lineUp},
        {"[B", Move::lineDown},
        {"OB", Move::lineDown},
        {"[5~", Move::pageUp},
        {"[6~", Move::pageDown},
        {"[1~", Move::home},
        {"[7~", Move::home},
        {"[H", Move::home},
        {"OH", Move::home},
        {"[4~", Move::end},
        {"[8~", Move::end},
        {"[F", Move::end},
        {"OF", Move::end},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(docreader::moveForSequence(c.afterEscape), c.move) << "ESC" << c.afterEscape;
    }
}

TEST(KeySequences, EveryOtherSequenceDoesNothing) {
    const std::string_view others[] = {
        "x",    "H",    "[",     "O",     "[1",    "[C",     "OD",    "[2~",   "[3~",
        "[15~", "[Z",   "OP",    "[1;5H", "[1;2F", "[1;5A",  "[4;2~", "[5;5~", "[?1~",
        "[1 ~", "[01~", "[200~", "[[",    "[M",    "[1\x1b", "O\x1b", "\x1b",
    };
    for (const std::string_view sequence : others) {
        EXPECT_EQ(docreader::moveForSequence(sequence), Move::none) << "ESC" << sequence;
    }
}

} // namespace
