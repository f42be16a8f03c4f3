// SPDX-License-Identifier: GPL-3.0-or-later
// PC keys from SDL key events, as the BIOS keyboard buffer held them:
// printable characters as typed (from text input, so shift and the layout
// apply), Enter 13, Esc 27, Backspace 8, Tab 9, extended keys as character 0
// and the scan code, Alt+letter the letter's scan code, Alt+1..Alt+0 120..129.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace zarnix {

// Whether the modifiers make an Alt key (Alt without Ctrl or AltGr).
bool isAltChord(Uint16 modifiers);

// Whether the Alt held is the right one alone, which many layouts use as
// AltGr for characters of their own (@ and \ on a German keyboard): only
// the text that follows tells an Alt key from such a character.
bool isRightAltOnly(Uint16 modifiers);

// Whether `utf8` is the character the key types by itself (either case),
// so that a right-Alt chord that typed it is an Alt key after all.
bool isOwnCharacter(SDL_Keycode code, const char* utf8);

// The key a key press gives by itself; none for keys that arrive as text
// input (letters, digits, punctuation, the space bar) or have no PC key.
// Alt with a letter goes by the letter the layout puts on the key, Alt with
// a key of the digit row by the key's place, as the PC's did.
std::optional<std::string> pcKeyFromKeyDown(const SDL_Keysym& key);

// The keys of a text input event: its printable ASCII characters.
std::vector<std::string> pcKeysFromText(const char* utf8);

// Turns a window's key presses and text input, in the order they come, into
// PC keys. SDL may follow an Alt chord's key press with the text of the
// key, which must not arrive as a second key; and a right-Alt chord waits
// for the text that may follow it, since on AltGr layouts it types a
// character of its own instead of being an Alt key.
class PcKeyReader {
  public:
    std::vector<std::string> keyDown(const SDL_Keysym& key);
    std::vector<std::string> textInput(const char* utf8, Uint16 modifiersNow);
    // A key press taken by the window itself (Alt+Enter): its text is dropped.
    std::vector<std::string> keyTakenByWindow();
    // The events waiting have all been read: a right-Alt chord that no
    // character followed is the Alt key.
    std::vector<std::string> eventsTaken();

  private:
    bool swallowText_ = false; // the text input of an Alt chord just taken
    std::optional<std::string> held_;
    SDL_Keycode heldCode_ = 0;
};

} // namespace zarnix
