// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace zarnix {
namespace {

// Feeds browser key events through the translation and checks two results: what kind of key it is,
// and the string the game gets for it. Characters pass as themselves, while arrows, function keys
// and Alt chords become a zero byte followed by a scan code. The tables pair the character the
// browser reports with the key's place on the keyboard, since either can decide, and add the
// modifier flags. Auto-repeat has a table of its own.
std::string extended(int scanCode) {
    // The zero byte is built by count, because a "\0" literal would be read as an empty C string.
    // Codes above 127, such as 129 for Alt+0, may turn negative in a char, so compare them as
    // bytes, not as numbers.
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

// One event and its expected result. The four flags stand in the order in which they are handed to
// BrowserKey, and pcKey is empty unless the kind is game.
struct Case {
    const char* key;
    const char* code;
    bool alt, ctrl, meta, altGraph;
    KeyTaken::Kind kind;
    std::string pcKey;
};

TEST(BrowserKeys, AsTheWindowGivesThem) {
    using K = KeyTaken::Kind;
    // No modifier is down in these rows. The digit pad's 7 and Enter match the main keys, F1 to
    // F10 run from 59 to 68 while F11 and F12 are ignored, and so are a lone Shift, a dead key and
    // the accented letter.
    const Case cases[] = {
        {"a", "KeyA", false, false, false, false, K::game, "a"},
        {"A", "KeyA", false, false, false, false, K::game, "A"},
        {" ", "Space", false, false, false, false, K::game, " "},
        {"!", "Digit1", false, false, false, false, K::game, "!"},
        {"-", "Minus", false, false, false, false, K::game, "-"},
        {"=", "Equal", false, false, false, false, K::game, "="},
        {"7", "Numpad7", false, false, false, false, K::game, "7"},
        {"Enter", "Enter", false, false, false, false, K::game, "\r"},
        {"Enter", "NumpadEnter", false, false, false, false, K::game, "\r"},
        {"Escape", "Escape", false, false, false, false, K::game, "\x1b"},
        {"Backspace", "Backspace", false, false, false, false, K::game, "\b"},
        {"Tab", "Tab", false, false, false, false, K::ignored, ""},
        {"ArrowUp", "ArrowUp", false, false, false, false, K::game, extended(72)},
        {"ArrowDown", "ArrowDown", false, false, false, false, K::game, extended(80)},
        {"ArrowLeft", "ArrowLeft", false, false, false, false, K::game, extended(75)},
        {"ArrowRight", "ArrowRight", false, false, false, false, K::game, extended(77)},
        {"Home", "Home", false, false, false, false, K::game, extended(71)},
        {"End", "End", false, false, false, false, K::game, extended(79)},
        {"PageUp", "PageUp", false, false, false, false, K::game, extended(73)},
        {"PageDown", "PageDown", false, false, false, false, K::game, extended(81)},
        {"Insert", "Insert", false, false, false, false, K::game, extended(82)},
        {"Delete", "Delete", false, false, false, false, K::game, extended(83)},
        {"F1", "F1", false, false, false, false, K::game, extended(59)},
        {"F10", "F10", false, false, false, false, K::game, extended(68)},
        {"F11", "F11", false, false, false, false, K::ignored, ""},
        {"F12", "F12", false, false, false, false, K::ignored, ""},
        {"Shift", "ShiftLeft", false, false, false, false, K::ignored, ""},
        {"é", "Quote", false, false, false, false, K::ignored, ""},
        {"Dead", "BracketLeft", false, false, false, false, K::ignored, ""},
    };
    for (const Case& c : cases) {
        // The six values fill the fields in order and leave repeat at its default.
        const KeyTaken taken = takeBrowserKey({c.key, c.code, c.alt, c.ctrl, c.meta, c.altGraph});
        EXPECT_EQ(taken.kind, c.kind) << c.key;
        EXPECT_EQ(taken.pcKey, c.pcKey) << c.key;
    }
}

TEST(BrowserKeys, AltChordsAndTheBrowsersOwnKeys) {
    using K = KeyTaken::Kind;
    // The modifiers are weighed in order: AltGr wins even with Ctrl and Alt down, then Ctrl or the
    // system key makes the event ignored, and Alt alone picks a scan code. Alt+digit is 119 plus
    // the digit, with 0 counted as 10: 5 gives 124 and 0 gives 129.
    const Case cases[] = {
        // Alt+letter: the letter's scan code, by the letter the layout
        // gives, else by the key's place.
        {"q", "KeyQ", true, false, false, false, K::game, extended(16)},
        {"Q", "KeyQ", true, false, false, false, K::game, extended(16)},
        {"a", "KeyQ", true, false, false, false, K::game, extended(30)}, // AZERTY
        {"\xc5\x93", "KeyQ", true, false, false, false, K::game, extended(16)},
        // Alt+1..Alt+0 by the digit row's place.
        {"5", "Digit5", true, false, false, false, K::game, extended(124)},
        {"(", "Digit5", true, false, false, false, K::game, extended(124)},
        {"1", "Digit1", true, false, false, false, K::game, extended(120)},
        {"0", "Digit0", true, false, false, false, K::game, extended(129)},
        // Alt with a key that is neither: its own key, no text.
        {"F1", "F1", true, false, false, false, K::game, extended(59)},
        {"-", "Minus", true, false, false, false, K::ignored, ""},
        {"Enter", "Enter", true, false, false, false, K::fullScreen, ""},
        // AltGr (Ctrl+Alt on some systems) types the layout's character.
        {"@", "KeyQ", true, true, false, true, K::game, "@"},
        {"\\", "Minus", false, false, false, true, K::game, "\\"},
        // Ctrl and the system key belong to the browser.
        {"r", "KeyR", false, true, false, false, K::ignored, ""},
        {"w", "KeyW", false, false, true, false, K::ignored, ""},
        {"Enter", "Enter", false, true, false, false, K::ignored, ""},
    };
    for (const Case& c : cases) {
        const KeyTaken taken = takeBrowserKey({c.key, c.code, c.alt, c.ctrl, c.meta, c.altGraph});
        // The place is printed too, as several rows share a character or a key.
        EXPECT_EQ(taken.kind, c.kind) << c.key << " " << c.code;
        EXPECT_EQ(taken.pcKey, c.pcKey) << c.key << " " << c.code;
    }
}

// Holding Alt+Enter switches the full screen once; its repeats are taken
// from the browser and do nothing, while other keys repeat as they come.
TEST(BrowserKeys, AutoRepeatOfAltEnterDoesNothing) {
    using K = KeyTaken::Kind;
    struct RepeatCase {
        const char* key;
        bool alt, repeat;
        KeyTaken::Kind kind;
    };
    // Alt and repeat must come together to give held: a first Alt+Enter still switches the screen,
    // and a repeated plain Enter still reaches the game.
    const RepeatCase cases[] = {
        {"Enter", true, false, K::fullScreen},
        {"Enter", true, true, K::held},
        {"Enter", false, true, K::game},
        {"a", false, true, K::game},
    };
    for (const RepeatCase& c : cases) {
        // The place is left empty, so Enter and the letter must be known by the reported key
        // alone.
        BrowserKey key{c.key, "", c.alt, false, false, false};
        key.repeat = c.repeat;
        EXPECT_EQ(takeBrowserKey(key).kind, c.kind) << c.key << " " << c.alt << " " << c.repeat;
    }
}

} // namespace
} // namespace zarnix
