// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/helpers.h"
#include "platform/pictures.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "core/call_sites.h"
#include "core/program.h"
#include "platform/backend.h"

namespace zarnix {

namespace {

// Puts text, boxes and transitions on the screen, plays sounds and reads keys through the kit held
// by a Program. Kit statuses handed to checkKit either pass or end the run: a negative one shows
// an error page, waits for the spacebar and throws ProgramExit. The sound calls share
// config.soundOn, which toggleSound flips, and the key calls share keys.currentKey. saveScreen
// must come before restoreScreen or resumeScreen, since they read back the one area it fills.
constexpr int saveAreaBuffer = picture::mainMenu; // its lower half
constexpr int flushReads = 20;
constexpr std::string_view checkTile = "\x88\x22";

int textColour(Program& p, int colour) {
    return colour == 0 ? p.random.below(3, 1) : colour;
}

void wait(Program& p, int hundredths) {
    pause(p, hundredths, site::helperDelay);
}

// A string made only of settings (tempo, length, octave, modes) sounds
// nothing, so it is played whatever soundOn says.
bool onlySettings(std::string_view music) {
    // The scan stops at the first character that could sound: "T255L64MFMN" passes to the end,
    // while "O3C" fails at C. An M counts only together with its mode letter, so a trailing M
    // fails. An empty string passes.
    for (size_t i = 0; i < music.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(music[i])));
        if (c == ' ') {
            continue;
        }
        if (c == 'M') {
            if (i + 1 >= music.size()) {
                return false;
            }
            const char mode =
                static_cast<char>(std::toupper(static_cast<unsigned char>(music[++i])));
            if (std::string_view("NLSFB").find(mode) == std::string_view::npos) {
                return false;
            }
            continue;
        }
        if (c != 'T' && c != 'L' && c != 'O' && !std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

void reportKitError(Kit& kit, int status, int callSite) {
    // The status is widened before it is negated, so the lowest int does not overflow where long
    // is wider.
    const std::string lines[] = {
        "  Error >>> " + std::to_string(-static_cast<long>(status)),
        "",
        "Address >>> " + std::to_string(callSite),
        "",
        "You need 512K and CGA to run this program!",
        "",
        "Check ZARNIX.DOC for more information!",
        "",
        "Press Spacebar To Continue",
    };
    // These kit calls bypass checkKit, which would come back here if one of them failed.
    kit.beep();
    kit.setGraphicsMode(0);
    kit.textClear();
    kit.textColour(7, 0);
    int row = 1;
    for (const std::string& line : lines) {
        kit.textLocate(row++, 1);
        kit.textPrint(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
    while (kit.readKey() != " ") {
    }
}

} // namespace

void saveScreen(Program& p) {
    // There is a single save area, so a second save before the restore replaces the first picture.
    checkKit(p, p.kit.copyScreenToBuffer(0, 0, 319, 199, saveAreaBuffer, 0, 200), site::saveScreen);
}

void restoreScreen(Program& p) {
    checkKit(p, p.kit.copyBufferToScreen(saveAreaBuffer, 0, 200, 0, 0, 319, 199),
             site::restoreScreen);
}

void resumeScreen(Program& p) {
    restoreScreen(p);
    if (p.keys.inGameMarker) {
        playEffect(p, Effect::backToGame);
        // With the sound off playEffect returns at once, so this wait alone leaves a gap before
        // play goes on.
        if (!p.config.soundOn) {
            wait(p, 100);
        }
    }
    // Keys typed meanwhile are dropped only outside a game. The marker is cleared last because
    // both tests read it, and it serves for one resume.
    if (!p.keys.inGameMarker) {
        flushKeys(p);
    }
    p.keys.inGameMarker = false;
}

void selectFont(Program& p, int n) {
    // Any other number leaves the current font in place.
    if (n >= 1 && n <= 3) {
        checkKit(p, p.kit.useFont(n), site::useFont);
    }
}

void drawCenteredText(Program& p, int row, std::string_view text, int colour) {
    selectFont(p, 1);
    checkKit(p, p.kit.setTextJustify(2, 4), site::centredJustify);
    checkKit(p, p.kit.setTextColours(textColour(p, colour), 0), site::centredColours);
    // The anchor is the middle of the text row: row 5 covers y 32 to 39 and gives y 36.
    checkKit(p, p.kit.drawText(text, 160, 8 * row - 4), site::centredText);
}

void drawTextAt(Program& p, int row, int column, std::string_view text, int colour) {
    selectFont(p, 1);
    checkKit(p, p.kit.setTextJustify(1, 8), site::textAtJustify);
    checkKit(p, p.kit.setTextColours(textColour(p, colour), 0), site::textAtColours);
    // Rows and columns count from 1, so row 23, column 1 starts at pixel (0, 176).
    checkKit(p, p.kit.drawText(text, 8 * (column - 1), 8 * (row - 1)), site::textAtText);
}

void drawNumberAt(Program& p, int row, int column, std::string_view pattern, long n) {
    // Negating as unsigned keeps the lowest long in range. The sign is dropped: only the magnitude
    // is drawn.
    const unsigned long magnitude =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    std::string digits = std::to_string(magnitude);
    // The pattern gives a least width and, by its first character, the padding: "000" turns 7 into
    // "007". A longer number is drawn whole.
    if (!pattern.empty() && digits.size() < pattern.size()) {
        digits.insert(0, pattern.size() - digits.size(), pattern.front());
    }
    drawTextAt(p, row, column, digits, 0);
}

void flashText(Program& p, int row, int column, std::string_view text) {
    if (column == 0) {
        // Column 0 asks for centring: 26 characters give 21 - 13 = 8, so the text fills columns 8
        // to 33 of 40.
        column = cint(21.0 - static_cast<double>(text.size()) / 2.0);
    }
    const std::string blanks(text.size(), ' ');
    for (int colour = 1; colour <= 3; ++colour) {
        drawTextAt(p, row, column, blanks, colour);
        wait(p, 20);
        drawTextAt(p, row, column, text, colour);
        playEffect(p, Effect::chime);
        wait(p, 60);
        // Each pass polls one key, so S works during the flashing. Another key stays in currentKey
        // only until the next pass reads again.
        toggleSound(p);
    }
    wait(p, 100);
}

void stretchTextRow(Program& p, int row) {
    const int a = 8 * row;
    ImageStore& store = p.scratch.image;
    // Each pass moves a nine-line strip down by one, which doubles line y. After eight passes the
    // row's 8 lines fill 16, covering the row below. Writing reaches y = a + 15, so the row after
    // that is disturbed too.
    for (int y = a - 8; y <= a + 6; y += 2) {
        p.kit.getImage(40, y, 279, y + 8, store);
        p.kit.putImage(40, y + 1, store, PutMode::Pset);
    }
}

// The result refers to the shared scratch string, so the next call overwrites it.
const std::string& makeRandomText(Program& p, int n) {
    std::string& text = p.scratch.randomText;
    text.clear();
    for (int i = 0; i < n; ++i) {
        text.push_back(static_cast<char>(p.random.below(255)));
    }
    return text;
}

void popBox(Program& p, int x1, int y1, int x2, int y2) {
    p.kit.fillBox(x1, y1, x2, y2, 1);
    playEffect(p, Effect::highScaleDown);
    wait(p, 2);
    // Shifting by two leaves the first box showing as a two-pixel shadow at right and bottom. The
    // last fill then leaves a two-pixel frame of colour 3. The frame starts two pixels left of and
    // above (x1, y1).
    p.kit.fillBox(x1 - 2, y1 - 2, x2 - 2, y2 - 2, 3);
    playEffect(p, Effect::highScaleDown);
    wait(p, 2);
    p.kit.fillBox(x1, y1, x2 - 4, y2 - 4, 0);
    playEffect(p, Effect::highScaleDown);
    wait(p, 2);
}

void fadeBox(Program& p, int x1, int y1, int x2, int y2) {
    for (int colour = 3; colour >= 0; --colour) {
        p.kit.fillBox(x1, y1, x2, y2, colour);
        playEffect(p, Effect::octavesUpOnG);
        wait(p, 5);
    }
}

// The keyboard holds at most 15 keys, so reading until it is empty drops
// everything the 20 reads would.
void flushKeys(Program& p) {
    for (int i = 0; i < flushReads && !p.kit.readKey().empty(); ++i) {
    }
    p.keys.currentKey.clear();
}

void toggleSound(Program& p) {
    // This replaces currentKey even when no key is waiting. Keys other than S remain there for the
    // caller.
    p.keys.currentKey = readKeyUpper(p.kit);
    if (p.keys.currentKey == "S") {
        p.config.soundOn = !p.config.soundOn;
        p.keys.currentKey.clear();
    }
}

void checkKit(Program& p, int status, int callSite) {
    if (status >= 0) {
        return;
    }
    reportKitError(p.kit, status, callSite);
    // Throwing means callers never go on after a failure, and unwinding still runs destructors
    // such as AwayKey's.
    throw ProgramExit{1};
}

void pause(Program& p, int hundredths, int site) {
    checkKit(p, p.kit.delay(hundredths), site);
}

void revealWithEffect(Program& p, const Reveal& reveal, const RevealSites& sites) {
    Kit& kit = p.kit;
    // Delay, kind and grain are set before the show call that uses them, each with its own site so
    // an error page tells them apart.
    checkKit(p, kit.setEffectDelay(reveal.delay), sites.delay);
    checkKit(p, kit.setEffectKind(reveal.kind), sites.kind);
    checkKit(p, kit.setEffectGrain(reveal.grain), sites.grain);
    checkKit(p, kit.showWithEffect(reveal.buffer, reveal.x, reveal.y, reveal.direction),
             sites.show);
}

void fillWithChecks(Kit& kit) {
    kit.tileFill(1, 1, checkTile, 3);
}

namespace {

// The effect's tune, empty for a number without one.
std::string_view tuneOf(Effect effect) {
    for (const EffectTune& tune : standardEffectTunes()) {
        if (tune.effect == effect) {
            return tune.string;
        }
    }
    return "";
}

} // namespace

void playEffect(Program& p, Effect effect) {
    if (!p.config.soundOn) {
        return;
    }
    const int n = effectNumber(effect);
    p.kit.logEffect(n);
    // Resets tempo, length and modes, so settings left by earlier music do not alter the effect.
    p.kit.playMusic("T255L64MFMN");
    if (n >= firstEffectNumber && n <= lastEffectNumber) {
        p.kit.playMusic(tuneOf(effect));
    }
}

void playMusic(Program& p, std::string_view musicString) {
    // Settings go through even when silent, so they are in place once the sound returns.
    if (p.config.soundOn || onlySettings(musicString)) {
        p.kit.playMusic(musicString);
    }
}

void playTone(Program& p, double frequency, double clockTicks) {
    if (p.config.soundOn) {
        p.kit.playTone(frequency, clockTicks);
    }
}

void randomTone(Program& p, double spread, double base, double clockTicks) {
    // playTone tests soundOn too, but its argument would already have drawn a random number by
    // then.
    if (p.config.soundOn) {
        playTone(p, cint(p.random.rnd() * spread + base), clockTicks);
    }
}

std::string readKeyUpper(Kit& kit) {
    std::string key = kit.readKey();
    // The length test leaves the two-character extended keys unchanged.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') {
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    }
    return key;
}

// The old key is read before the body replaces it, so nested objects restore in reverse order.
AwayKey::AwayKey(Program& p, std::string key) : p_(p), before_(p.kit.awayKey()) {
    p_.kit.setAwayKey(std::move(key));
}

AwayKey::~AwayKey() {
    p_.kit.setAwayKey(before_);
}

} // namespace zarnix
