// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide configuration, flow, game and table state.
#pragma once

#include <array>
#include <string>

#include "core/game.h"
#include "platform/kit.h"

namespace zarnix {

// How colours reach the screen: the CGA's background and palette, or the
// EGA's sixteen colours through the palette registers.
enum class AdapterKind { cga, ega };

// Set by start-up from the display and the command line.
struct Config {
    AdapterKind adapterKind = AdapterKind::cga;
    bool soundOn = true;
    bool robotsOn = true;
    bool takeTurns = false;  // the player list after every game
    bool databaseOn = false; // a log of games in ZARNIX.DAT, of answers in ZARNIX.CSV
    bool noCrashFlash = false;
    bool practiseOn = false; // /P: problems from the player's facts to practise
    std::string dataDir;     // DOS style, ends with a backslash, or empty
    std::string scoreFilePath = "ZARNIX.SCO";
    std::string databaseFilePath = "ZARNIX.DAT";
    std::string answerFilePath = "ZARNIX.CSV";
    std::string captureFilePath = "TEMP.PCX"; // the current folder, or the desktop's
    DisplayRecord display;
};

// Where the welcome screen is being shown from.
enum class WelcomeContext { none, gameEntry };

// Keys and the flow between loops.
struct KeyState {
    std::string currentKey; // upper case; extended keys "\0" + scan code
    std::string helpKey;
    bool quitAnswer = false;   // a quit has been confirmed
    bool inGameMarker = false; // a game is making its play-time hot-key call
    WelcomeContext welcomeContext = WelcomeContext::none;
};

// The boss screen's cell cursor: row 1..21, column 1..7 (A..G).
struct BossCursor {
    int row = 13;
    int column = 1;
};

// Game and player state shared by the shell, the games and the records.
struct GameState {
    Game currentGame = Game::climber;
    std::int32_t gameScore = 0;
    std::string messageLine;
    bool autoPlay = false;
    int idleCount = 0;
    int menuChoice = 0;
    int robotRow = 1; // text cell of the message robot's face
    int robotColumn = 1;
    BossCursor boss; // kept between visits
};

// Colour choice, shown by applyColours and stored in the score file.
struct ColourState {
    int cgaBackground = 1;
    int cgaPalette = 1;
    std::array<int, 4> egaColours{1, 10, 12, 14};
};

// Images and text the screens keep while they work: the getImage stores of
// the moving parts, the capture's store and makeRandomText's result.
struct Scratch {
    ImageStore image = ImageStore(3001);
    ImageStore secondImage = ImageStore(3001);
    ImageStore capture = ImageStore(3797);
    std::string randomText;
};

} // namespace zarnix
