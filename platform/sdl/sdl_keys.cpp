// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_keys.h"
#include "platform/dos_input.h"

#include <cctype>

namespace zarnix {

namespace {

// Alt+1..Alt+9 are 120..128 and Alt+0 129: the keys of the digit row,
// wherever the layout puts its digits (shifted on a French keyboard).
std::optional<std::string> altKey(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return extendedKey(letterScanCodes[key.sym - SDLK_a]);
    }
    // SDL numbers the digit row 1 to 9 and then 0 without a gap, so one range test covers it and
    // the 0 key has offset 9.
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) {
        return extendedKey(120 + (key.scancode - SDL_SCANCODE_1));
    }
    return std::nullopt;
}

std::optional<std::string> plainKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return std::string("\r");
    case SDLK_ESCAPE:
        return std::string("\x1b");
    case SDLK_BACKSPACE:
        return std::string("\b");
    case SDLK_TAB:
        return std::string("\t");
    case SDLK_UP:
        return extendedKey(72);
    case SDLK_DOWN:
        return extendedKey(80);
    case SDLK_LEFT:
        return extendedKey(75);
    case SDLK_RIGHT:
        return extendedKey(77);
    case SDLK_HOME:
        return extendedKey(71);
    case SDLK_END:
        return extendedKey(79);
    case SDLK_PAGEUP:
        return extendedKey(73);
    case SDLK_PAGEDOWN:
        return extendedKey(81);
    case SDLK_INSERT:
        return extendedKey(82);
    case SDLK_DELETE:
        return extendedKey(83);
    default:
        break;
    }
    // F1 to F10 are consecutive in SDL, giving 59 to 68; F11 and F12 yield no key.
    if (code >= SDLK_F1 && code <= SDLK_F10) {
        return extendedKey(59 + (code - SDLK_F1));
    }
    return std::nullopt;
}

} // namespace

// Ctrl rules the chord out too, because some systems report AltGr as Ctrl with the right Alt.
bool isAltChord(Uint16 modifiers) {
    return (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_MODE)) == 0;
}

bool isRightAltOnly(Uint16 modifiers) {
    return isAltChord(modifiers) && (modifiers & KMOD_LALT) == 0;
}

// The test for an empty string comes before utf8[1] is read, so nothing past the terminator is
// touched. For the key q, "Q" matches and "@" does not.
bool isOwnCharacter(SDL_Keycode code, const char* utf8) {
    const auto c = static_cast<unsigned char>(utf8[0]);
    return c != 0 && c < 128 && utf8[1] == '\0' && code >= 32 && code < 128 &&
           std::tolower(c) == std::tolower(static_cast<int>(code));
}

// An Alt chord that altKey has no code for falls through to plainKey, so Alt+Esc still gives Esc.
std::optional<std::string> pcKeyFromKeyDown(const SDL_Keysym& key) {
    if (isAltChord(key.mod)) {
        if (auto alt = altKey(key)) {
            return alt;
        }
    }
    return plainKey(key.sym);
}

std::vector<std::string> pcKeysFromText(const char* utf8) {
    std::vector<std::string> keys;
    // Bytes of a multi-byte UTF-8 character are all 128 or above, so an accented letter is dropped
    // whole instead of leaving stray bytes.
    for (const char* p = utf8; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c < 127) {
            keys.emplace_back(1, static_cast<char>(c));
        }
    }
    return keys;
}

std::vector<std::string> PcKeyReader::eventsTaken() {
    std::vector<std::string> keys;
    if (held_) {
        keys.push_back(std::move(*held_));
        held_.reset();
    }
    return keys;
}

std::vector<std::string> PcKeyReader::keyTakenByWindow() {
    auto keys = eventsTaken();
    swallowText_ = true;
    return keys;
}

// Any chord still held is returned ahead of the new key, which keeps the keys in the order they
// were pressed.
std::vector<std::string> PcKeyReader::keyDown(const SDL_Keysym& key) {
    auto keys = eventsTaken();
    swallowText_ = false;
    if (auto pcKey = pcKeyFromKeyDown(key)) {
        // Held back instead of returned, with swallowText_ left false so that textInput can judge
        // the text. On a German layout right Alt+Q followed by "@" gives just "@"; followed by
        // "q", or by no text, it gives the Alt key.
        if (isRightAltOnly(key.mod)) {
            held_ = std::move(*pcKey);
            heldCode_ = key.sym;
        } else {
            keys.push_back(std::move(*pcKey));
            swallowText_ = isAltChord(key.mod);
        }
    }
    return keys;
}

std::vector<std::string> PcKeyReader::textInput(const char* utf8, Uint16 modifiersNow) {
    if (held_ && isOwnCharacter(heldCode_, utf8)) {
        return eventsTaken();
    }
    held_.reset(); // AltGr typed a character of its own
    // The modifier test also drops the text of an Alt chord whose key press gave no PC key, since
    // keyDown left the flag false then. Right Alt is let through because AltGr characters arrive
    // with it down. The flag serves for one text event.
    if (swallowText_ || (isAltChord(modifiersNow) && !isRightAltOnly(modifiersNow))) {
        swallowText_ = false;
        return {};
    }
    return pcKeysFromText(utf8);
}

} // namespace zarnix
