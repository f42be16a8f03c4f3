// The three games, and what each one's name, menu picture and high-score
// table are.
#pragma once

#include <string_view>

#include "core/catalogue.h"

namespace zarnix {

enum class Game { climber = 1, pede = 2, vaders = 3 };

// The name on the welcome page, the high-score title and in the log.
constexpr std::string_view gameName(Game game) {
    switch (game) {
    case Game::pede:
        return "ZARNIXPEDE";
    case Game::vaders:
        return "ZARNIXVADERS";
    default:
        return "ZARNIX CLIMBER";
    }
}

constexpr PictureCode menuPictureOf(Game game) {
    switch (game) {
    case Game::pede:
        return PictureCode::pedeMenu;
    case Game::vaders:
        return PictureCode::vadersMenu;
    default:
        return PictureCode::climberMenu;
    }
}

// The game's top-ten table in the score file, 1..3.
constexpr int scoreTableOf(Game game) {
    return static_cast<int>(game);
}

} // namespace zarnix
