// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <memory>
#include <string>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/program.h"
#include "extras/colours.h"
#include "extras/greetings.h"
#include "extras/robots.h"
#include "games/common/sprites.h"
#include "platform/backend.h"
#include "platform/pictures.h"
#include "records/records.h"
#include "shell/run_zarnix.h"
#include "shell/startup.h"

namespace zarnix {

namespace {

// Brings a new Program up to the main menu and turns its end into an exit status. The settings,
// data folder and score file are settled first, then the display is set up, the title is shown and
// the pictures and fonts are loaded behind a progress line. After that the player is chosen and
// the menu loop takes over for good. The way out is an exception: shutdown frees the kit's fonts
// and buffers and throws ProgramExit, which runZarnix catches.
constexpr int titleBuffer = 28;
constexpr int titleScrollPicture = picture::titleScroll;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The line the loading draws under the title: 24 steps of 11 pixels in
// colour 2, then again in colour 3.
struct ProgressLine {
    int x = 23;
    int colour = 2;

    void step(Program& p) {
        p.kit.line(x, 161, x + 20, 161, colour);
        x += 11;
        // The starts run 23, 34 and so on to 276, which is 24 steps; the next would be 287, so the
        // line begins again at 23. Colour 3 then stays for any further rounds.
        if (x > 280) {
            x = 23;
            colour = 3;
        }
    }
};

// CGA stands unless the kit reports adapter 3 or 5. This runs before applyCommandLine, so it
// cannot overwrite what the command line sets.
void detectDisplay(Program& p) {
    Config& config = p.config;
    config.adapterKind = AdapterKind::cga;
    checkKit(p, p.kit.queryDisplay(config.display), site::queryDisplay);
    if (config.display.adapter == 3 || config.display.adapter == 5) {
        config.adapterKind = AdapterKind::ega;
    }
}

void loadEverything(Program& p, ProgressLine& progress) {
    Kit& kit = p.kit;
    for (int k = 0; k <= picture::last; ++k) {
        // A number without a library picture still moves the progress line, then is passed over.
        // The number after it is loaded untested, so gaps must be single and must not fall on
        // picture::last.
        if (!isLibraryPicture(k)) {
            progress.step(p);
            ++k;
        }
        checkKit(p, kit.loadPicture(pictureFileName(k), k), site::loadPicture);
        progress.step(p);
    }
    for (int font = 1; font <= 3; ++font) {
        checkKit(p, kit.loadFont("FONT" + std::to_string(font) + ".GFT", font), site::loadFont);
        progress.step(p);
    }
    checkKit(p, kit.closeLibrary(), site::closeLibrary);
    progress.step(p);
}

void showTitle(Program& p) {
    revealWithEffect(
        p, {titleBuffer, 0, 0, 0, effectKind::randomKind, 16, 1},
        {site::titleEffectDelay, site::titleEffectKind, site::titleEffectGrain, site::showTitle});
    // The title is on the screen by now, so its buffer is given back before the other pictures are
    // loaded.
    checkKit(p, p.kit.freeBuffer(titleBuffer), site::freeTitlePicture);
}

void scrollTitle(Program& p) {
    for (int r = 0; r <= 61; ++r) {
        pause(p, 5, site::titleDelay);
        // Each step copies a window of 60 rows starting one row lower in the picture, so the text
        // climbs inside a fixed box. The last step shows rows 61 to 120.
        checkKit(p, p.kit.copyBufferToScreen(titleScrollPicture, 0, r, 20, 132, 298, 191),
                 site::titleScroll);
    }
}

// Only the space bar ends the wait; other keys are thrown away and do not
// restart the idle count.
void waitForSpaceBar(Program& p) {
    p.game.idleCount = 0;
    while (p.kit.readKey() != " ") {
        waitIdlyForKey(p, site::titleDelay);
    }
}

[[noreturn]] void startUp(Program& p, const std::string& commandLine) {
    Kit& kit = p.kit;
    p.random.seed(kit.randomSeedFromClock());
    // showMenu moves the choice on before it highlights: 0 % itemCount + 1 is 1, so the first
    // showing lands on the top item.
    p.game.menuChoice = 0;
    p.problem.highestNumber = 12;
    p.game.currentGame = Game::climber;
    checkKit(p, kit.calibrateDelay(), site::calibrateDelay);
    detectDisplay(p);
    applyCommandLine(p.config, commandLine);
    // Must follow applyCommandLine, whose paths it replaces, and come before setDataFolder and
    // loadScoreFile, which need the final ones.
    useDesktopFolder(p, commandLine);
    kit.setDataFolder(p.config.dataDir);
    buildSprites(p);
    loadScoreFile(p);

    checkKit(p, kit.selectDisplayType(0), site::selectDisplayType);
    checkKit(p, kit.setGraphicsMode(1), site::enterGraphicsMode);
    checkKit(p, kit.openLibrary(2, "ZARNIX.EXE"), site::openLibrary);
    checkKit(p, kit.loadPicture("X012.PCX", titleBuffer), site::loadTitlePicture);
    playEffect(p, Effect::busyScaleLow);
    playEffect(p, Effect::busyScaleHigh);
    kit.fillBox(0, 0, 319, 199, 0);
    applyColours(p);
    showTitle(p);

    ProgressLine progress;
    loadEverything(p, progress);
    for (int i = 0; i < 16; ++i) {
        progress.step(p);
        pause(p, 10, site::titleDelay);
    }
    checkKit(p, kit.useFont(1), site::useTitleFont);
    checkKit(p, kit.setTextColours(2, 0), site::titleTextColours);
    pause(p, 200, site::titleDelay);
    scrollTitle(p);

    // A space typed while the title was loading must not end the wait below.
    flushKeys(p);
    waitForSpaceBar(p);
    choosePlayer(p);
    greetSpecialPlayer(p, p.records.playerName, p.config.soundOn);
    greetRobotFriends(p);
    runMainMenu(p);
}

} // namespace

void useDesktopFolder(Program& p, std::string_view commandLine) {
    // The switch counts in upper or lower case and anywhere in the line. Without it, or when the
    // kit has no folder to give, the paths stay as they were.
    if (!contains(upperCase(commandLine), "--DESKTOP")) {
        return;
    }
    const std::string folder = p.kit.desktopDataFolder();
    if (folder.empty()) {
        return;
    }
    Config& config = p.config;
    config.dataDir = folder;
    // The names are joined on directly, so the folder must already end with its separator.
    config.scoreFilePath = folder + "ZARNIX.SCO";
    config.databaseFilePath = folder + "ZARNIX.DAT";
    config.answerFilePath = folder + "ZARNIX.CSV";
    config.captureFilePath = folder + "TEMP.PCX";
}

void shutdown(Program& p) {
    Kit& kit = p.kit;
    checkKit(p, kit.setGraphicsMode(0), site::leaveGraphicsMode);
    for (int font = 1; font <= 3; ++font) {
        checkKit(p, kit.freeFont(font), site::freeFont);
    }
    for (const PictureSize& size : pictureSizes) {
        checkKit(p, kit.freeBuffer(size.number), site::freeBuffer);
    }
    kit.textClear();
    // Thrown rather than returned, so the menu and game loops above unwind without passing a quit
    // back level by level.
    throw ProgramExit{0};
}

int runZarnix(Kit& kit, const std::string& commandLine) {
    auto program = std::make_unique<Program>(kit);
    try {
        // startUp never returns, so a status can come only from the catch; other exceptions pass
        // on to the caller.
        startUp(*program, commandLine);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

} // namespace zarnix
