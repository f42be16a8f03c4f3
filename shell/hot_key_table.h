// SPDX-License-Identifier: GPL-3.0-or-later
// The hot keys, one row each: the key, its line on the help page, where it
// works and what it does. handleHotKey, the main menu's tests, the help
// page's lines and the keys the help screen passes on all read this table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarnix {

struct Program;

// Where a hot key works; a row's places are a set of these.
enum class KeyPlace : unsigned {
    mainMenu = 1,
    gameScreens = 2, // a game outside play (its menu grid, its end): no inGameMarker
    play = 4,        // handleHotKey with inGameMarker
    helpScreen = 8,  // pressed inside the help screen, it closes it and is passed on
};

constexpr KeyPlace operator|(KeyPlace a, KeyPlace b) {
    return static_cast<KeyPlace>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool contains(KeyPlace places, KeyPlace place) {
    return (static_cast<unsigned>(places) & static_cast<unsigned>(place)) != 0;
}

// What the dispatcher does after a row's action: stop, or go on testing the
// rows below with currentKey as the action left it (the help screen hands
// back the key pressed inside it).
enum class AfterAction { stop, testOn };

struct HotKey {
    std::string_view key;
    std::string_view otherKey; // a second key for the same row, or empty
    std::string_view helpLine; // its line on the help page, or empty
    int helpRow;               // the text row of that line
    KeyPlace places;
    void (*action)(Program&);
    AfterAction after = AfterAction::stop;

    bool matches(const std::string& pressed) const {
        return !pressed.empty() && (pressed == key || pressed == otherKey);
    }
};

// The rows in the order the main menu tests them.
std::vector<HotKey> hotKeyTable();

// The first and last text rows of the help page's key lines.
struct HelpLineRows {
    int top;
    int bottom;
};
HelpLineRows helpLineRows();

// True when key, pressed inside the help screen, closes it to be carried out.
bool passedOnByHelp(const std::string& key);

// The main menu's hot keys: every row that works there is tested in turn on
// currentKey as the previous one left it.
void testMainMenuHotKeys(Program& p);

} // namespace zarnix
