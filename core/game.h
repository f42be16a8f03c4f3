// SPDX-License-Identifier: GPL-3.0-or-later
// The three games, one row each: what every area needs to know of a game
// that is not the game itself. A fourth game is a value of Game and a case
// in gameInfo; the compiler then names every other switch it must join.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/catalogue.h"

namespace zarnix {

enum class Game { climber = 1, pede = 2, vaders = 3 };

inline constexpr std::array<Game, 3> allGames{Game::climber, Game::pede, Game::vaders};

// A game's text on its welcome page, on text row `row`.
struct WelcomeLine {
    int row;
    std::string_view text;
};

struct CertificateFrame {
    int x1, y1, x2, y2;
    bool outerBox; // a second outline just outside the frame
};

// The call-site numbers the game hands to checkKit (its *_sites.h).
struct SiteRange {
    int first;
    int last;
};

struct GameInfo {
    std::string_view name;       // the welcome page, the high-score title, ZARNIX.DAT
    std::string_view recordName; // the answer record's game column
    int menuItem;                // its item on the main menu, 1..
    PictureCode menuPicture;
    int menuSpeeds;         // the speeds its game menu offers, 1..
    std::size_t scoreTable; // its top-ten table in the score file, 0..2
    CertificateFrame certificateFrame;
    std::span<const WelcomeLine> welcomeLines;
    SiteRange sites;
};

namespace welcome {

inline constexpr std::array<WelcomeLine, 8> climber{{
    {5, "USE THE LEFT AND RIGHT ARROW"},
    {6, "KEYS TO MOVE, AND THE UP ARROW"},
    {7, "KEY TO JUMP TO A HIGHER FLOOR!"},
    {9, "FIND THE CORRECT ANSWER TO THE"},
    {10, "PROBLEM, AND JUMP TO HIT IT!"},
    {12, "DON'T HIT THE WRONG ANSWER"},
    {14, "DON'T HIT ANY OF THE ROLLING BALLS"},
    {16, "DON'T BUMP YOUR HEAD"},
}};

inline constexpr std::array<WelcomeLine, 7> pede{{
    {5, "USE THE FOUR ARROW KEYS TO STEER"},
    {7, "HIT  T  IF THE EQUATION IS  TRUE"},
    {8, "HIT  F  IF THE EQUATION IS FALSE"},
    {10, "HIT BONUS BLOCK FOR EXTRA POINTS"},
    {12, "DON'T HIT THE WRONG ANSWER"},
    {14, "DON'T HIT THE WALL"},
    {16, "DON'T HIT YOURSELF"},
}};

inline constexpr std::array<WelcomeLine, 10> vaders{{
    {5, "USE THE LEFT AND RIGHT ARROW KEYS"},
    {6, "TO MOVE, THEN SHOOT THE CORRECT"},
    {7, "NUMBER AT THE INCOMPLETE EQUATION"},
    {9, "USE THE KEYS AT THE TOP "},
    {10, "OF THE KEYBOARD TO FIRE "},
    {12, "PRESS 1 TO 9  TO SHOOT 1 TO 9"},
    {14, "PRESS  0  TO SHOOT A   10"},
    {15, "PRESS  -  TO SHOOT AN  11"},
    {16, "PRESS  =  TO SHOOT A   12"},
}};

} // namespace welcome

constexpr GameInfo gameInfo(Game game) {
    switch (game) {
    case Game::climber:
        return {
            .name = "ZARNIX CLIMBER",
            .recordName = "Climber",
            .menuItem = 1,
            .menuPicture = PictureCode::climberMenu,
            .menuSpeeds = 3,
            .scoreTable = 0,
            .certificateFrame = {27, 36, 290, 191, false},
            .welcomeLines = welcome::climber,
            .sites = {401, 499},
        };
    case Game::pede:
        return {
            .name = "ZARNIXPEDE",
            .recordName = "Pede",
            .menuItem = 2,
            .menuPicture = PictureCode::pedeMenu,
            .menuSpeeds = 9,
            .scoreTable = 1,
            .certificateFrame = {10, 30, 309, 191, true},
            .welcomeLines = welcome::pede,
            .sites = {501, 549},
        };
    case Game::vaders:
        return {
            .name = "ZARNIXVADERS",
            .recordName = "Vaders",
            .menuItem = 3,
            .menuPicture = PictureCode::vadersMenu,
            .menuSpeeds = 3,
            .scoreTable = 2,
            .certificateFrame = {12, 30, 298, 192, false},
            .welcomeLines = welcome::vaders,
            .sites = {551, 599},
        };
    }
    __builtin_unreachable();
}

// Every game in allGames once, its menu item its place there, the score
// tables and call-site ranges its own.
constexpr bool gameRowsAgree() {
    for (std::size_t i = 0; i < allGames.size(); ++i) {
        const GameInfo row = gameInfo(allGames[i]);
        if (row.menuItem != static_cast<int>(i) + 1 || row.scoreTable >= allGames.size() ||
            row.sites.first > row.sites.last) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            const GameInfo other = gameInfo(allGames[j]);
            if (allGames[j] == allGames[i] || other.scoreTable == row.scoreTable ||
                (other.sites.first <= row.sites.last && row.sites.first <= other.sites.last)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(gameRowsAgree());

constexpr std::string_view gameName(Game game) {
    return gameInfo(game).name;
}

} // namespace zarnix
