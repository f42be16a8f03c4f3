// The steps every game takes on its way in and after its final screen.
#include <string>

#include "games/common/screens.h"
#include "records/records.h"
#include "shell/program.h"

namespace zarnix {

void enterGame(Program& p, int game, std::string_view name) {
    p.game.currentGame = game;
    p.keys.welcomeContext = "MENU";
    p.game.gameName = std::string(name);
    showWelcome(p);
    p.keys.welcomeContext.clear();
}

void nextPlayerWhenTakingTurns(Program& p) {
    if (p.config.takeTurns) {
        p.kit.fillBox(1, 1, 318, 198, 2);
        choosePlayer(p, "G");
    }
}

} // namespace zarnix
