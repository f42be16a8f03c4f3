// SPDX-License-Identifier: GPL-3.0-or-later
// PC keys from the window's key presses and text input: Alt chords taken
// once, Alt with the digit row by the keys' places, and right-Alt chords
// that are AltGr characters on layouts that have them.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace zarnix {
namespace {

using Keys = std::vector<std::string>;

std::string ext(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

SDL_Keysym press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

// A key press and the text input SDL sends with it (none for ""), as one
// batch of events.
Keys typed(PcKeyReader& reader, const SDL_Keysym& key, const char* text) {
    Keys keys = reader.keyDown(key);
    if (*text != '\0') {
        for (auto& k : reader.textInput(text, key.mod)) {
            keys.push_back(std::move(k));
        }
    }
    for (auto& k : reader.eventsTaken()) {
        keys.push_back(std::move(k));
    }
    return keys;
}

TEST(PcKeys, PressesAndTheirText) {
    struct Case {
        const char* what;
        SDL_Keysym key;
        const char* text;
        Keys keys;
    };
    const Case cases[] = {
        {"a letter", press(SDLK_q, SDL_SCANCODE_Q), "q", {"q"}},
        {"shifted", press(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), "A", {"A"}},
        {"beyond ASCII", press(0xE9, SDL_SCANCODE_2), "\xC3\xA9", {}},
        {"Enter", press(SDLK_RETURN, SDL_SCANCODE_RETURN), "", {"\r"}},
        {"F1", press(SDLK_F1, SDL_SCANCODE_F1), "", {ext(59)}},
        {"Up", press(SDLK_UP, SDL_SCANCODE_UP), "", {ext(72)}},
        {"left Alt+D with its text", press(SDLK_d, SDL_SCANCODE_D, KMOD_LALT), "d", {ext(32)}},
        {"left Alt+V without text", press(SDLK_v, SDL_SCANCODE_V, KMOD_LALT), "", {ext(47)}},
        {"Alt+5", press(SDLK_5, SDL_SCANCODE_5, KMOD_LALT), "5", {ext(124)}},
        {"Alt+0", press(SDLK_0, SDL_SCANCODE_0, KMOD_LALT), "", {ext(129)}},
        // The digit row of a French keyboard types ( where the 5 is.
        {"Alt+5 on AZERTY", press(SDLK_LEFTPAREN, SDL_SCANCODE_5, KMOD_LALT), "(", {ext(124)}},
        {"Alt+6 on AZERTY", press(SDLK_MINUS, SDL_SCANCODE_6, KMOD_LALT), "-", {ext(125)}},
        {"right Alt+D typing d", press(SDLK_d, SDL_SCANCODE_D, KMOD_RALT), "d", {ext(32)}},
        {"right Alt+D without text", press(SDLK_d, SDL_SCANCODE_D, KMOD_RALT), "", {ext(32)}},
        {"right Alt+Up", press(SDLK_UP, SDL_SCANCODE_UP, KMOD_RALT), "", {ext(72)}},
        // A German keyboard: AltGr+Q is @, AltGr+ß is a backslash.
        {"AltGr+Q", press(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT), "@", {"@"}},
        {"AltGr+sharp s", press(0xDF, SDL_SCANCODE_MINUS, KMOD_RALT), "\\", {"\\"}},
        {"AltGr+E typing the euro", press(SDLK_e, SDL_SCANCODE_E, KMOD_RALT), "\xE2\x82\xAC", {}},
        // Ctrl+Alt is AltGr elsewhere: never an Alt key, its text comes through.
        {"Ctrl+Alt+Q", press(SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LALT), "@", {"@"}},
        {"left Alt+space", press(SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LALT), " ", {}},
    };
    for (const Case& c : cases) {
        PcKeyReader reader;
        EXPECT_EQ(typed(reader, c.key, c.text), c.keys) << c.what;
    }
}

TEST(PcKeys, AHeldRightAltChordKeepsItsPlaceBeforeTheNextKey) {
    PcKeyReader reader;
    EXPECT_TRUE(reader.keyDown(press(SDLK_d, SDL_SCANCODE_D, KMOD_RALT)).empty());
    EXPECT_EQ(reader.keyDown(press(SDLK_UP, SDL_SCANCODE_UP)), (Keys{ext(32), ext(72)}));
    EXPECT_TRUE(reader.eventsTaken().empty());
}

TEST(PcKeys, TheTextOfAltEnterIsDropped) {
    PcKeyReader reader;
    EXPECT_TRUE(reader.keyTakenByWindow().empty());
    EXPECT_TRUE(reader.textInput("\r", KMOD_LALT).empty());
    EXPECT_EQ(reader.textInput("x", KMOD_NONE), Keys{"x"}); // only the one text
}

} // namespace
} // namespace zarnix
