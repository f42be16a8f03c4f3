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

// The key a key press gives by itself; none for keys that arrive as text
// input (letters, digits, punctuation, the space bar) or have no PC key.
std::optional<std::string> pcKeyFromKeyDown(const SDL_Keysym& key);

// The keys of a text input event: its printable ASCII characters.
std::vector<std::string> pcKeysFromText(const char* utf8);

} // namespace zarnix
