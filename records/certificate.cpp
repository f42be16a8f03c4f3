// SPDX-License-Identifier: GPL-3.0-or-later
// The certificate: a page on printing it, then the player's name, score,
// kind of problems and today's date between four little robot faces.
#include <array>
#include <string>

#include "core/catalogue.h"
#include "core/helpers.h"
#include "core/hotkeys.h"
#include "core/program.h"
#include "records/certificate.h"
#include "records/records.h"
#include "records/records_sites.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

// Shows a page on printing and then the certificate itself, both inside a frame over the game's
// screen. showCertificate saves that screen, waits for space on the first page, clears the inside,
// draws the certificate and restores everything after a last key. Name, score and game are passed
// in, but the kind of problems is read from p.problem.operatorSet, which must still hold the set
// that was played.
std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void drawInstructions(Program& p) {
    p.kit.box(40, 45, 279, 65, 2);
    drawCenteredText(
        p, 7, "THE -" + std::string(1, '\x10') + "NEXT" + std::string(1, '\x11') + "- SCREEN IS",
        1);
    drawCenteredText(p, 8, "THE CERTIFICATE SCREEN", 1);
    p.kit.box(40, 68, 279, 74, 1);
    // Text and boxes are placed separately but belong together: at eight pixels a row, rows 11 to
    // 15 cover y 80 to 119 inside this box. Moving one means moving the other.
    p.kit.box(40, 77, 279, 121, 2);
    drawCenteredText(p, 11, "IF YOU HAVE ALREADY LOADED", 2);
    drawCenteredText(p, 12, "THE DOS PROGRAM " + quoted("GRAPHICS"), 2);
    drawCenteredText(p, 13, "YOU CAN PRINT", 2);
    drawCenteredText(p, 14, "THE CERTIFICATE SCREEN", 2);
    drawCenteredText(p, 15, "BY PRESSING " + quoted("SHIFT") + quoted("PRTSC"), 2);
    p.kit.box(40, 124, 279, 130, 1);
    p.kit.box(40, 133, 279, 177, 2);
    drawCenteredText(p, 18, continuePrompt, 1);
    drawCenteredText(p, 20, "THEN PRESS ANY OTHER KEY", 1);
    drawCenteredText(p, 21, "TO EXIT FROM", 1);
    drawCenteredText(p, 22, "THE CERTIFICATE SCREEN", 1);
}

void waitForSpaceWithFlashingFrame(Program& p) {
    flushKeys(p);
    int colour = 1;
    // readKey does not wait, so the loop also turns when no key is there, which keeps the frame
    // flashing. Keys other than space are read and dropped.
    while (p.kit.readKey() != " ") {
        p.kit.box(37, 42, 282, 180, colour);
        // Cycles 1, 2, 3 and back to 1, leaving out colour 0.
        colour = colour % 3 + 1;
        pause(p, 10, site::certificateFrame);
    }
}

void drawStretchedRow(Program& p, int row, const std::string& text) {
    drawCenteredText(p, row, text, 3);
    // Works on the row as already drawn, so the text has to come first.
    stretchTextRow(p, row);
}

void drawFace(Program& p, int row, int column, bool winkLeft, bool winkRight) {
    // Tells showPicture where the face goes, so both are set before the call. The eyes follow it
    // because they are written over the picture.
    p.game.robotRow = row;
    p.game.robotColumn = column;
    showPicture(p, PictureCode::robotFace);
    drawTextAt(p, row, column, winkLeft ? "-" : "O", 3);
    drawTextAt(p, row, column + 2, winkRight ? "-" : "O", 3);
}

} // namespace

std::string operatorBanner(std::string_view operatorSet) {
    // The codes must equal the strings of operatorSetFor exactly; a set that matches none gives an
    // empty banner.
    static const std::array<std::pair<const char*, const char*>, 7> banners{{
        {"++++", "+ + ADDITION + +"},
        {"----", "- - SUBTRACTION - -"},
        {"xxxx", "x x MULTIPLICATION x x"},
        {"////", "/ / DIVISION / /"},
        {"+-+-", "ADDITION & SUBTRACTION"},
        {"x/x/", "MULTIPLICATION & DIVISION"},
        {"+-x/", "ADD-SUBTRACT-MULTIPLY-DIVIDE"},
    }};
    for (const auto& [code, banner] : banners) {
        if (operatorSet == code) {
            return banner;
        }
    }
    return "";
}

std::string certificateDate(CalendarDate date) {
    static const std::array<const char*, 12> months{
        "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // Months count from 1, so month 3, day 5 of 2026 gives "MARCH 5, 2026"; month 0 or 13 throws.
    return std::string(months.at(static_cast<std::size_t>(date.month - 1))) + " " +
           std::to_string(date.day) + ", " + std::to_string(date.year);
}

void showCertificate(Program& p, long score, std::string_view name, Game game) {
    saveScreen(p);
    const CertificateFrame frame = gameInfo(game).certificateFrame;
    fadeBox(p, frame.x1, frame.y1, frame.x2, frame.y2);
    // The inner outline lies one pixel inside the faded box, and the outer one, for games that ask
    // for it, one pixel outside.
    p.kit.box(frame.x1 + 1, frame.y1 + 1, frame.x2 - 1, frame.y2 - 1, 3);
    if (frame.outerBox) {
        p.kit.box(frame.x1 - 1, frame.y1 - 1, frame.x2 + 1, frame.y2 + 1, 3);
    }
    drawInstructions(p);
    waitForSpaceWithFlashingFrame(p);

    playEffect(p, Effect::confirm);
    // The same rectangle as the flashing frame, so its last colour goes along with the
    // instructions.
    p.kit.fillBox(37, 42, 282, 180, 0);
    drawStretchedRow(p, 9, std::string(name));
    // numberText brings the blank after the sign: 120 gives "SCORE = 120".
    drawStretchedRow(p, 12, "SCORE =" + numberText(score));
    drawStretchedRow(p, 15, operatorBanner(p.problem.operatorSet));
    drawStretchedRow(p, 18, certificateDate(p.kit.date()));
    drawFace(p, 8, 7, false, false);
    drawFace(p, 8, 32, true, false);
    drawFace(p, 19, 7, false, true);
    drawFace(p, 19, 32, false, false);
    p.kit.box(34, 41, 282, 181, 3);
    flushKeys(p);

    std::string key;
    // Space is ignored as well as an empty poll, so holding down the key that turned the page does
    // not close the certificate.
    while (key.empty() || key == " ") {
        key = p.kit.readKey();
    }
    if (key == "!") {
        // Has to come before restoreScreen, while the certificate is still on the screen.
        captureScreen(p);
    }
    playEffect(p, Effect::confirm);
    restoreScreen(p);
    flushKeys(p);
}

} // namespace zarnix
