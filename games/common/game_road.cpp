// SPDX-License-Identifier: GPL-3.0-or-later
// The start and the end of every game's road: the welcome on entry, the key
// poll of the final screen, and the player list after a game when players
// take turns.
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/program.h"
#include "games/common/screens.h"
#include "records/records.h"

namespace zarnix {

void enterGame(Program& p, Game game) {
    p.game.currentGame = game;
    p.keys.welcomeContext = WelcomeContext::gameEntry;
    showWelcome(p);
    p.keys.welcomeContext = WelcomeContext::none;
}

FinalKey pollFinalScreenKey(Program& p) {
    p.keys.currentKey = readKeyUpper(p.kit);
    handleHotKey(p);
    if (p.keys.quitAnswer) {
        return FinalKey::quit;
    }
    if (p.keys.currentKey == "P") {
        showCertificate(p, p.game.gameScore, p.records.playerName, p.game.currentGame);
    }
    return p.keys.currentKey == " " ? FinalKey::space : FinalKey::wait;
}

void passTurnIfTakingTurns(Program& p) {
    if (p.config.takeTurns) {
        p.kit.fillBox(1, 1, 318, 198, 2);
        choosePlayer(p);
    }
}

} // namespace zarnix
