// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_keys.h"
#include "platform/dos_input.h"

#include <array>
#include <cctype>
#include <utility>

namespace zarnix {

namespace {

// Turns one keydown event into a PC key string or a verdict for the page, keeping no state between
// calls. takeBrowserKey first sets aside the browser's own keys, then tries Alt chords, named keys
// and single characters, and the first match wins. The helpers return nullopt for a key they don't
// know, which passes it on to the next test.
constexpr std::array<std::pair<std::string_view, int>, 10> namedExtendedKeys{{
    {"ArrowUp", 72},
    {"ArrowDown", 80},
    {"ArrowLeft", 75},
    {"ArrowRight", 77},
    {"Home", 71},
    {"End", 79},
    {"PageUp", 73},
    {"PageDown", 81},
    {"Insert", 82},
    {"Delete", 83},
}};

std::optional<std::string> functionKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 10) {
        return std::nullopt;
    }
    // The codes run on from 59: F1 gives 59 and F10 gives 59 + 10 - 1 = 68.
    return extendedKey(59 + number - 1);
}

std::optional<std::string> plainKey(std::string_view name) {
    if (name == "Enter") {
        return std::string("\r");
    }
    if (name == "Escape") {
        return std::string("\x1b");
    }
    if (name == "Backspace") {
        return std::string("\b");
    }
    for (const auto& [named, scanCode] : namedExtendedKeys) {
        if (name == named) {
            return extendedKey(scanCode);
        }
    }
    return functionKey(name);
}

std::optional<char> printable(std::string_view name) {
    if (name.size() != 1) {
        return std::nullopt;
    }
    const auto c = static_cast<unsigned char>(name[0]);
    if (c < 32 || c > 126) {
        return std::nullopt;
    }
    return static_cast<char>(c);
}

// Alt with a letter goes by the letter the layout puts on the key (where the
// browser tells it), else by the key's place; Alt with a key of the digit row
// by its place, as the PC's did.
std::optional<std::string> altKey(const BrowserKey& key) {
    if (key.key.size() == 1 && std::isalpha(static_cast<unsigned char>(key.key[0]))) {
        const int letter = std::tolower(static_cast<unsigned char>(key.key[0])) - 'a';
        return extendedKey(letterScanCodes[letter]);
    }
    // Reached when the key types no ASCII letter, as under a Cyrillic layout; "KeyA" then picks
    // entry 0.
    if (key.code.size() == 4 && key.code.substr(0, 3) == "Key" &&
        std::isupper(static_cast<unsigned char>(key.code[3]))) {
        return extendedKey(letterScanCodes[key.code[3] - 'A']);
    }
    if (key.code.size() == 6 && key.code.substr(0, 5) == "Digit" &&
        std::isdigit(static_cast<unsigned char>(key.code[5]))) {
        const int digit = key.code[5] - '0';
        // Alt+1 gives 119 + 1 = 120 and Alt+9 gives 128; 0 follows 9 on the row, hence 129.
        return extendedKey(digit == 0 ? 129 : 119 + digit);
    }
    return std::nullopt;
}

KeyTaken game(std::string pcKey) {
    return {KeyTaken::Kind::game, std::move(pcKey)};
}

} // namespace

KeyTaken takeBrowserKey(const BrowserKey& key) {
    // A browser may report AltGr as Ctrl with Alt, so altGraph lifts the Ctrl test; without that,
    // characters typed with AltGr would be dropped.
    if (key.meta || (key.ctrl && !key.altGraph) || key.key == "Tab") {
        return {};
    }
    const bool altChord = key.alt && !key.altGraph;
    // Must come before plainKey, which would hand this Enter to the game as "\r".
    if (altChord && key.key == "Enter") {
        return {key.repeat ? KeyTaken::Kind::held : KeyTaken::Kind::fullScreen, {}};
    }
    if (altChord) {
        // A chord altKey doesn't know falls through, so Alt+ArrowUp gives the game the same key as
        // ArrowUp.
        if (auto alt = altKey(key)) {
            return game(std::move(*alt));
        }
    }
    if (auto plain = plainKey(key.key)) {
        return game(std::move(*plain));
    }
    if (altChord) {
        return {}; // the window drops the text of an Alt chord
    }
    if (const auto c = printable(key.key)) {
        return game(std::string(1, *c));
    }
    return {};
}

} // namespace zarnix
