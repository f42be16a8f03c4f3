// SPDX-License-Identifier: GPL-3.0-or-later
// PC keys from the browser's key events, as the window gives them: printable
// characters as typed (KeyboardEvent.key, so shift and the layout apply),
// Enter 13, Esc 27, Backspace 8, extended keys as character 0 and the scan
// code, Alt+letter the letter's scan code, Alt+1..Alt+0 120..129. Tab, which
// no screen of the game asks for, is the page's: it reaches its controls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarnix {

// A keydown event: its `key` and `code` fields and the modifiers held.
struct BrowserKey {
    std::string_view key;  // "a", "A", "Enter", "ArrowUp", "F1", ...
    std::string_view code; // the key's place: "KeyA", "Digit1", "Enter", ...
    bool alt = false;
    bool ctrl = false;
    bool meta = false;
    bool altGraph = false; // AltGr held: the key types a character of its own
    bool repeat = false;   // the key's auto-repeat while it is held down
};

// What the page does with a key press.
struct KeyTaken {
    // held: a repeat of a key whose press did its work; nobody takes it
    enum class Kind { ignored, game, fullScreen, held };
    Kind kind = Kind::ignored;
    std::string pcKey; // for Kind::game
};

// Alt+Enter switches the full screen (once a press, whatever the key's
// auto-repeat sends); keys held with Ctrl or the system key
// are the browser's own (Ctrl+R, Ctrl+W, ...); every other key the window
// knows goes to the game.
KeyTaken takeBrowserKey(const BrowserKey& key);

} // namespace zarnix
