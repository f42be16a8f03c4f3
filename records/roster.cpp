// SPDX-License-Identifier: GPL-3.0-or-later
// The roster screen: ten player names to choose from, type over and erase.
#include <algorithm>
#include <string>

#include "core/helpers.h"
#include "core/keys.h"
#include "core/machine_images.h"
#include "core/program.h"
#include "records/records.h"
#include "records/records_sites.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

// Lets the player pick or edit one of ten names and stores the choice in playerName. choosePlayer
// draws the panels once, then alternates between waitForKey, which animates the screen until a key
// comes, and actOnKey, which moves, edits or ends the screen. Slots and columns count from 1.
// Edits go straight into the program's roster, while this struct notes the slots touched, so that
// the score file is updated once, on leaving, with those slots alone.
struct RosterScreen {
    int slot = 1;
    int column = 1;
    int frame = 1;
    int tick = 0;
    ScoreChange change; // the slots whose names were edited
};

// A mark is never taken back, even when the name is typed back to what it was.
void markEdited(RosterScreen& screen) {
    screen.change.rosterSlots.at(static_cast<std::size_t>(screen.slot - 1)) = true;
}

std::string ch(int code) {
    return std::string(1, static_cast<char>(code));
}

std::string& slotName(PlayerRecords& records, int slot) {
    return records.rosterNames.at(static_cast<std::size_t>(slot - 1));
}

// Slot 1 is on text row 3 and slot 10 on row 21, each name starting at column 3.
void drawSlot(Program& p, int slot, int colour) {
    drawTextAt(p, 2 * slot + 1, 3, slotName(p.records, slot), colour);
}

void shadowedBox(Kit& kit, int x1, int y1, int x2, int y2) {
    kit.box(x1, y1, x2, y2, 3);
    kit.line(x2 + 1, y1 + 1, x2 + 1, y2 + 1, 1);
    kit.line(x1 + 1, y2 + 1, x2 + 1, y2 + 1, 1);
}

void drawTitlePanel(Program& p) {
    popBox(p, 201, 7, 314, 68);
    drawTextAt(p, 3, 28, ch(2) + "   ZARNIX", 3);
    drawTextAt(p, 4, 34, "MATH", 3);
    drawTextAt(p, 5, 33, "GAMES", 3);
    drawTextAt(p, 6, 28, "NEW", 3);
    drawTextAt(p, 7, 28, "PLAYER!  " + ch(1), 3);
    p.kit.box(212, 13, 298, 58, 3);
    p.kit.line(213, 59, 299, 59, 1);
    p.kit.line(299, 14, 299, 59, 1);
}

void drawRosterPanel(Program& p) {
    popBox(p, 7, 7, 194, 181);
    for (int k = 1; k <= 10; ++k) {
        // Shadow, frame and inside are painted over each other in this order; each later fill
        // leaves only an edge of the one before.
        p.kit.fillBox(14, 16 * k - 2, 146, 16 * k + 11, 1);
        p.kit.fillBox(13, 16 * k - 3, 145, 16 * k + 10, 3);
        p.kit.fillBox(14, 16 * k - 2, 144, 16 * k + 9, 0);
        // Slot 1 is drawn as the selected one, matching the slot a new RosterScreen starts with.
        drawSlot(p, k, k == 1 ? 3 : 1);
    }
}

void drawHelpPanel(Program& p) {
    popBox(p, 201, 74, 307, 193);
    shadowedBox(p.kit, 204, 77, 299, 129);
    const char* const choose[] = {"CHOOSE    ", "YOUR      ", "NAME,     ",
                                  "THEN      ", "PRESS     ", "RETURN!   "};
    for (int i = 0; i < 6; ++i) {
        drawTextAt(p, 11 + i, 27, choose[i] + ch(243), 1);
    }
    p.kit.box(204, 133, 299, 153, 3);
    p.kit.line(205, 154, 300, 154, 1);
    p.kit.line(300, 154, 300, 134, 1);
    drawTextAt(p, 18, 27, "USE " + ch(24) + " " + ch(26) + " " + ch(25) + " " + ch(27), 3);
    drawTextAt(p, 19, 27, "TO MOVE!", 3);
    shadowedBox(p.kit, 204, 157, 299, 185);
    const char* const type[] = {" TYPE IN", " YOUR NAME", " ANYWHERE!"};
    for (int i = 0; i < 3; ++i) {
        drawTextAt(p, 21 + i, 27, ch(242) + type[i], 1);
    }
}

void drawArrows(Program& p, int tick) {
    // Each row is the one before it turned left by one place, which makes the arrows seem to
    // travel.
    static constexpr int orders[4][4] = {
        {24, 26, 25, 27}, {26, 25, 27, 24}, {25, 27, 24, 26}, {27, 24, 26, 25}};
    // Ticks 1, 6, 11 and 16 give rows 0 to 3. A tick of 21 would give 4, past the table, so the
    // caller passes only those four.
    const int* order = orders[(tick - 1) / 5];
    drawTextAt(p, 18, 31,
               ch(order[0]) + " " + ch(order[1]) + " " + ch(order[2]) + " " + ch(order[3]), 3);
}

std::string waitForKey(Program& p, RosterScreen& screen) {
    std::string key;
    while (key.empty()) {
        int s = screen.slot;
        int c = screen.column;
        // Underlines the character at the cursor. Names start at text column 3, so column 1 begins
        // at x = 16, and for slot 1 the line lies at y = 24, just under the text.
        p.kit.line(8 * c + 8, 16 * s + 8, 8 * c + 14, 16 * s + 8, 2);
        key = p.kit.readKey();
        p.kit.putImage(152, 16 * s - 4, pointerSprite, PutMode::Pset);
        screen.frame = screen.frame % 3 + 1;
        p.kit.putImage(157, 16 * s, stripeFrame(screen.frame), PutMode::Pset);
        // Runs through 1..21. The arrows change every five passes, except that the last order
        // stays for six, from 16 to 21.
        screen.tick = screen.tick % 21 + 1;
        if (screen.tick == 1 || screen.tick == 6 || screen.tick == 11 || screen.tick == 16) {
            drawArrows(p, screen.tick);
        }
        // A key that has arrived is acted on without the delay.
        if (key.empty()) {
            pause(p, 5, site::rosterWait);
        }
        // Wiped on every pass, also the one that got a key, so no underline stays behind when the
        // key moves the cursor.
        p.kit.line(8 * c + 8, 16 * s + 8, 8 * c + 14, 16 * s + 8, 0);
    }
    return key;
}

// The old slot must be redrawn in the plain colour before screen.slot changes, or two names would
// look selected.
void moveToSlot(Program& p, RosterScreen& screen, int slot) {
    drawSlot(p, screen.slot, 1);
    screen.slot = slot;
    screen.column = 1;
    drawSlot(p, screen.slot, 3);
}

// Overwrites in place and never inserts; it relies on the name being 16 characters long and the
// column being within 1..16.
void putCharacter(Program& p, RosterScreen& screen, char c) {
    slotName(p.records, screen.slot)[static_cast<std::size_t>(screen.column - 1)] = c;
    drawTextAt(p, 2 * screen.slot + 1, screen.column + 2, std::string(1, c), 3);
}

void refuse(Program& p) {
    playEffect(p, Effect::thud);
}

// Acts on one key; returns true when the screen is left.
bool actOnKey(Program& p, RosterScreen& screen, const std::string& key) {
    if (key == keys::esc) {
        // Without a current player there is nobody to go back to, so Esc is refused.
        if (p.records.playerName.empty()) {
            refuse(p);
            return false;
        }
        return true;
    }
    if (key == keys::enter) {
        // A blank slot empties playerName and keeps the screen open; Esc is then refused as well,
        // until a slot with a name is chosen.
        p.records.playerName = trimmed(slotName(p.records, screen.slot));
        if (p.records.playerName.empty()) {
            return false;
        }
        playEffect(p, Effect::octavesDown);
        return true;
    }
    // Takes the codes 32 to 122. The lower bound matters beyond the screen: parseScoreFile rejects
    // a whole file when a roster character is below 32.
    if (key.size() == 1 && key[0] >= ' ' && key[0] <= 'z') {
        markEdited(screen);
        putCharacter(p, screen, key[0]);
        // At column 16 the cursor stays, and further typing replaces the last character.
        if (screen.column < 16) {
            ++screen.column;
        }
        return false;
    }
    if (key == keys::backspace) {
        markEdited(screen);
        // Steps back first, then blanks that place: after "AB" the cursor is at 3, so B at 2 goes.
        // At column 1 the first character is blanked.
        if (screen.column > 1) {
            --screen.column;
        }
        putCharacter(p, screen, ' ');
        return false;
    }
    if (key == keys::down) {
        playEffect(p, Effect::chordUp);
        // Goes round at the ends: 9 gives 10, and 10 gives 1.
        moveToSlot(p, screen, screen.slot % 10 + 1);
    } else if (key == keys::up) {
        playEffect(p, Effect::chordDown);
        moveToSlot(p, screen, screen.slot == 1 ? 10 : screen.slot - 1);
    } else if (key == keys::left) {
        screen.column = std::max(1, screen.column - 1);
    } else if (key == keys::right) {
        screen.column = std::min(16, screen.column + 1);
    } else if (key == keys::home) {
        screen.column = 1;
    } else if (key == keys::end) {
        screen.column = 16;
    } else if (key == keys::pageUp || key == keys::pageDown) {
        int target = key == keys::pageUp ? 1 : 10;
        if (screen.slot == target) {
            refuse(p);
        } else {
            playEffect(p, Effect::octavesDown);
            moveToSlot(p, screen, target);
        }
    } else if (key == keys::altD) {
        markEdited(screen);
        playEffect(p, Effect::sweep);
        // Sixteen blanks rather than an empty string, since putCharacter writes by index.
        slotName(p.records, screen.slot) = std::string(16, ' ');
        drawSlot(p, screen.slot, 3);
        screen.column = 1;
        flushKeys(p);
    } else {
        refuse(p);
    }
    return false;
}

} // namespace

void choosePlayer(Program& p) {
    RosterScreen screen;
    // Brings each name to exactly 16 characters before anything is drawn or typed, because
    // putCharacter indexes up to the last of them.
    for (int slot = 1; slot <= 10; ++slot) {
        slotName(p.records, slot).resize(16, ' ');
    }
    playEffect(p, Effect::popUp);
    p.kit.fillBox(1, 1, 318, 198, 0);
    fillWithChecks(p.kit);
    drawTitlePanel(p);
    drawRosterPanel(p);
    drawHelpPanel(p);
    flushKeys(p);
    for (;;) {
        std::string key = waitForKey(p, screen);
        // Removes the pointer and stripes beside the slots; the next waitForKey draws them at the
        // slot then selected.
        p.kit.fillBox(149, 9, 188, 175, 0);
        if (actOnKey(p, screen, key)) {
            break;
        }
    }
    const auto& slots = screen.change.rosterSlots;
    // Merely choosing a name leaves the score file alone.
    if (std::find(slots.begin(), slots.end(), true) != slots.end()) {
        saveScoreChange(p, screen.change);
    }
}

} // namespace zarnix
