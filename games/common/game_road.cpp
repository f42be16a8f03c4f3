// The start and the end of every game's road: the welcome on entry, and
// the player list after a game when players take turns.
#include "core/program.h"
#include "games/common/screens.h"
#include "records/records.h"

namespace zarnix {

void enterGame(Program& p, int game, std::string_view name) {
    p.game.currentGame = game;
    p.keys.welcomeContext = WelcomeContext::gameEntry;
    p.game.gameName = std::string(name);
    showWelcome(p);
    p.keys.welcomeContext = WelcomeContext::none;
}

void passTurnIfTakingTurns(Program& p) {
    if (p.config.takeTurns) {
        p.kit.fillBox(1, 1, 318, 198, 2);
        choosePlayer(p);
    }
}

} // namespace zarnix
