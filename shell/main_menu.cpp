// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"
#include "extras/robots.h"
#include "games/climber/climber.h"
#include "games/common/screens.h"
#include "games/pede/pede.h"
#include "games/vaders/vaders.h"
#include "platform/pictures.h"
#include "shell/hot_key_table.h"
#include "shell/startup.h"

namespace zarnix {

namespace {

constexpr int menuPicture = picture::mainMenu;
// The games' items come first, in gameInfo's menuItem order.
constexpr int orderingItem = static_cast<int>(allGames.size()) + 1;
constexpr int quitItem = orderingItem + 1;
constexpr int itemCount = quitItem;

// Turning the band of an item over (colour c to 3 - c) twice restores it.
void highlightItem(Program& p, int item) {
    const int top = 20 * item + 34;
    p.kit.getImage(30, top, 289, top + 18, p.scratch.image);
    p.kit.putImage(30, top, p.scratch.image, PutMode::Preset);
}

void moveHighlight(Program& p, int step) {
    highlightItem(p, p.game.menuChoice);
    p.game.menuChoice += step;
    if (p.game.menuChoice < 1) {
        p.game.menuChoice = itemCount;
    } else if (p.game.menuChoice > itemCount) {
        p.game.menuChoice = 1;
    }
    highlightItem(p, p.game.menuChoice);
}

void showMenu(Program& p) {
    p.keys.quitAnswer = false;
    saveScreen(p);
    for (int y = 200; y >= 0; y -= 4) {
        checkKit(p, p.kit.copyBufferToScreen(menuPicture, 0, y, 0, 0, 319, 199), site::menuScroll);
        pause(p, 1, site::menuDelay);
    }
    p.game.menuChoice = p.game.menuChoice % itemCount + 1;
    highlightItem(p, p.game.menuChoice);
    flushKeys(p);
    p.game.idleCount = 0;
}

void waitForKey(Program& p) {
    p.keys.currentKey.clear();
    while (p.keys.currentKey.empty()) {
        waitIdlyForKey(p, site::menuDelay);
        p.keys.currentKey = readKeyUpper(p.kit);
        if (!p.keys.currentKey.empty()) {
            p.game.idleCount = 0;
        }
    }
}

void quitIfConfirmed(Program& p) {
    confirmQuit(p);
    if (p.keys.quitAnswer) {
        showClosingCredits(p);
    }
}

void play(Program& p, Game game) {
    switch (game) {
    case Game::climber:
        playClimber(p);
        return;
    case Game::pede:
        playPede(p);
        return;
    case Game::vaders:
        playVaders(p);
        return;
    }
}

void startGame(Program& p, Game game) {
    p.game.idleCount = 0;
    p.problem.menuSpeed = 1;
    p.problem.problemType = 1;
    play(p, game);
}

// Return starts the highlighted item. True when a game was played, so the
// menu has to be shown again.
bool startItem(Program& p) {
    for (Game game : allGames) {
        if (gameInfo(game).menuItem == p.game.menuChoice) {
            startGame(p, game);
            return true;
        }
    }
    if (p.game.menuChoice == orderingItem) {
        showOrderingInformation(p);
    } else if (p.game.menuChoice == quitItem) {
        quitIfConfirmed(p);
    }
    return false;
}

// The keys of the menu: Return, then the hot keys in the table's order and
// the highlight and robot keys, each tested on currentKey as the previous
// test left it. True when the menu has to be shown again.
bool dispatchMenuKey(Program& p) {
    std::string& key = p.keys.currentKey;
    if (key == keys::enter) {
        return startItem(p);
    }
    testMainMenuHotKeys(p);
    if (p.keys.quitAnswer) {
        showClosingCredits(p);
    }
    if (key == keys::up) {
        playEffect(p, Effect::scaleUp);
        moveHighlight(p, -1);
    }
    if (key == keys::down) {
        playEffect(p, Effect::scaleDown);
        moveHighlight(p, 1);
    }
    if (key == keys::alt5) {
        showTallRobot(p);
        key.clear();
    }
    if (key == keys::alt6) {
        showCarRobot(p);
        key.clear();
    }
    return false;
}

} // namespace

void runMainMenu(Program& p) {
    for (;;) {
        showMenu(p);
        do {
            waitForKey(p);
        } while (!dispatchMenuKey(p));
    }
}

} // namespace zarnix
