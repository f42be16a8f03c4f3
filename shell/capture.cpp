// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "core/call_sites.h"
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/keys.h"
#include "core/program.h"

namespace zarnix {

namespace {

void drawQuestion(Program& p) {
    Kit& kit = p.kit;
    popBox(p, 30, 37, 289, 149);
    drawCenteredText(p, 6, "SCREEN  SAVING  DEPARTMENT", 1);
    stretchTextRow(p, 6);
    kit.box(31, 38, 284, 55, 2);
    kit.box(31, 62, 284, 72, 2);
    flashText(p, 9, 0, "YOU PRESSED \"!\"");
    kit.box(31, 78, 284, 96, 2);
    drawCenteredText(p, 11, "WOULD YOU LIKE TO", 1);
    drawCenteredText(p, 12, "SAVE THIS SCREEN?", 1);
    kit.box(31, 102, 284, 112, 2);
    drawCenteredText(p, 14, "Y - N", 1);
    kit.box(31, 118, 284, 128, 2);
    drawCenteredText(p, 16, "PRESS Y TO SAVE - N TO SKIP IT", 1);
    kit.box(31, 134, 284, 144, 2);
    drawCenteredText(p, 18, "SCREEN WILL BE \"TEMP.PCX\"", 1);
}

// The child learns at once that the picture is not on the disk; the kit
// has told why on standard error, in the problem log and the window's
// title. A key takes the notice away and the screen is as it was.
void tellCaptureNotSaved(Program& p) {
    ImageStore& store = p.scratch.capture;
    playEffect(p, Effect::thud);
    p.kit.getImage(28, 35, 289, 149, store);
    popBox(p, 54, 66, 265, 118);
    drawCenteredText(p, 10, "SORRY!", 1);
    drawCenteredText(p, 12, "THE SCREEN WAS NOT SAVED", 1);
    drawCenteredText(p, 14, "PRESS A KEY", 1);
    flushKeys(p);
    do {
        toggleSound(p);
    } while (p.keys.currentKey.empty() || p.keys.currentKey == "S");
    p.kit.putImage(28, 35, store, PutMode::Pset);
}

// A file that cannot be written does not end the game: play goes on.
void saveCapture(Program& p) {
    const int status = p.kit.savePcxFile(p.config.captureFilePath, 0, 0, 319, 199);
    if (status == kitErrorWrite) {
        tellCaptureNotSaved(p);
        return;
    }
    checkKit(p, status, site::savePcxFile);
}

} // namespace

void captureScreen(Program& p) {
    ImageStore& store = p.scratch.capture;
    std::string& key = p.keys.currentKey;
    playEffect(p, Effect::popUp);
    p.kit.getImage(28, 35, 289, 149, store);
    drawQuestion(p);
    flushKeys(p);
    do {
        toggleSound(p);
    } while (key != "Y" && key != "N" && key != keys::esc);
    p.kit.putImage(28, 35, store, PutMode::Pset);
    if (key == "Y") {
        saveCapture(p);
        key.clear();
    }
}

} // namespace zarnix
